#pragma once
// The index list: the entry list laid out as rows for a rectangle and a font,
// with long titles wrapped over several rows, and the shown/open state of each
// row as the user opens and closes groups.
//
//   IndexList* list = CreateIndexList(dc, &rect, font, reading, 100);
//   list->Icons = icons;                        // index/index_icons.h
//   LayoutIndex(list, MergeBookmarks(LoadLesson(IndexLessonNumber, nullptr)), ReplaceText::No);
//   RevealLesson(list, lesson);
//   int32_t hit = HitTestIndex(list, x, y);     // > 0 a lesson, < 0 a toggle
//   ...
//   uint16_t* saved = SaveExpandedSet(list);    // across a new size
//   SetIndexSize(list, width, height);
//   RestoreExpandedSet(list, saved);
//   PlatFree(saved);
//   DestroyIndexList(list, FreeRecord::Yes);
//
// Rows are in entry order; an entry's first row holds the end of its stored
// title (titles are stored in display order), each row right-aligned at the
// entry's indent. The row after the last is an end marker with every field 0.

#include <cstdint>

#include "index/index_entry.h"
#include "platform/drawing.h"
#include "state/reader_types.h"
#include "text/reading.h"
#include "view/paint.h"
#include "view/scroll.h"

struct FontCacheEntry;

struct IndexRow {
  uint16_t offset;  // in the entry list, of the row's first character (stored order)
  uint16_t length;  // characters of the row
  uint16_t x;       // left edge of the row's text, Left included
  uint16_t width;   // measured width of the row's text
  uint16_t height;  // character height of the row's font
  uint16_t id;      // the entry's id word
  uint8_t state;    // the entry's style; 0x80 shown and 0x40 open change later
};

struct IndexList {
  IndexRow* Rows;  // room for Capacity + 1 rows; owned
  PlatSurface Dc;  // not owned
  uint8_t* Text;   // the entry list; owned from the first successful layout
  int32_t PageRows;
  FontSpec Font;
  Reading Letters;  // how the titles are mapped, measured and drawn
  FontCacheEntry* FontCache;  // of each entry only next, font and key are used
  const PlatBitmap* Icons;    // IndexIconCount bitmaps, lent by the caller; none: no icons
  int32_t Left, Top;
  int32_t Width, Height;
  uint16_t TopRow;       // shown rows scrolled past the top
  uint16_t VisibleRows;  // rows with 0x80
  uint16_t RowCount;     // the end marker not counted
  uint16_t Capacity;     // the end marker's spare not counted
  uint16_t MaxTopRow;
  uint16_t HighlightedEntry;  // the keyboard's highlight: entry number from 1; 0 none
};

// Results of LayoutIndex beyond 0, -1 and 2.
constexpr int32_t IndexUnusableText = 0xFFFC;
constexpr int32_t IndexNoMemory = 0xFFFE;
// HitTestIndex: no row under the point.
constexpr int32_t IndexNoRow = INT32_MIN;
// Rows added whenever the table is full.
constexpr uint16_t RowTableGrowth = 128;
// Style with this added: SelectIndexFont also sets the text colour.
constexpr int IndexStyleWithColour = 0x100;

inline bool IsShown(const IndexRow& row) { return (row.state & EntryShown) != 0; }
// The gap between the row's right end and the list's right edge.
inline int32_t RowIndent(const IndexList* list, const IndexRow& row) {
  return list->Left + list->Width - row.x - row.width;
}

// A new list (none without a surface or memory). With `capacity` above 0 the
// row table gets room for capacity + 1 rows, the first cleared.
IndexList* CreateIndexList(PlatSurface dc, const PlatRect* rect, const FontSpec& font,
                           Reading reading, int32_t capacity);

// Whether a layout frees the list's own Text first.
enum class ReplaceText { Yes, No };

// Lays `entries` out (none: the list keeps nothing). With ReplaceText::Yes the
// list frees its own Text first. Returns 0; -1 no list; 2 no entries; 0xFFFC the first
// entry has style 0 or an empty title; 0xFFFE no memory.
int32_t LayoutIndex(IndexList* list, uint8_t* entries, ReplaceText replace);

// New Width and Height, and a new layout of the list's own Text.
int32_t SetIndexSize(IndexList* list, int32_t width, int32_t height);

// Frees Text, Rows and the fonts; with FreeRecord::Yes the list itself too.
void DestroyIndexList(IndexList* list, FreeRecord freeRecord);

// Selects the font of style AND 0x1F into Dc (made on first use); with 0x100
// added also the text colour. Returns the font selected before.
PlatFont SelectIndexFont(IndexList* list, int style);

// Makes room for 128 more rows. Returns 0, or -2 without memory (row `index`
// is then cleared).
int32_t GrowRowTable(IndexList* list, uint16_t index);

// The largest TopRow at which the last shown row is still inside the list;
// stored and returned, or -1 (nothing stored) with no table, rows or shown rows.
int32_t ComputeMaxTopRow(IndexList* list);

// (id, open bit) for each shown entry, then a single 0; none when nothing is
// shown. The caller frees it.
uint16_t* SaveExpandedSet(const IndexList* list);

// Sets the saved bits again after a new layout (never clears any). Returns 0,
// or -1 without text, table or set.
int32_t RestoreExpandedSet(IndexList* list, const uint16_t* saved);

// Shows the rows of the entry at `row` from there in the direction of `step`
// (+1 or -1); a group shown this way is shown closed.
void RevealRun(IndexList* list, int32_t row, int32_t step);

// Shows the lesson's first entry, the entry after it and the groups above it.
void RevealLesson(IndexList* list, uint16_t lesson);

// Opens or closes the group at `row`, every row of its title alike: closing
// hides everything below it that stands further in, opening shows its direct
// children. Returns -(id AND 0x3FFF). The caller repaints the list.
int32_t ToggleGroup(IndexList* list, int32_t row);

// The row under (x, y) among those drawn from TopRow, or -1.
int32_t IndexRowAt(const IndexList* list, int32_t x, int32_t y);

// What a tap at (x, y) means: a lesson number above 0; 0 nothing; a negative
// number when a group was toggled (the caller then repaints); IndexNoRow when no
// row lies under the point.
int32_t HitTestIndex(IndexList* list, int32_t x, int32_t y);

// Draws the shown rows from TopRow down, as many as fit into Height (that many
// become PageRows), on a white ground with Erase::Yes. Returns 0, or -1 without
// text or table.
int32_t PaintIndex(IndexList* list, Erase erase);

// Draws the icon of the row's entry (open or closed group, or page) to the right
// of the row's text, centred on the row drawn at `y`.
void DrawRowIcon(IndexList* list, const IndexRow& row, int32_t y);

// Moves TopRow by `count`: not below 0, and not beyond MaxTopRow when stopping
// at the last page or when the move would pass VisibleRows. Never paints: on
// Moved the caller paints the list.
ScrollResult ScrollIndex(IndexList* list, int32_t count, ScrollStop stop);
