#pragma once
// The view of one pane: the lesson it shows, how its letters are shown, its
// line table, its scroll position, the highlighted match and a cache of fonts,
// one per font style key, each with a table of character widths.
//
//   TextView* view = CreateTextView(surface, &rect, font, reading, 100);
//   LayoutLesson(view, LoadLesson(1, nullptr), TakeText::Yes);   // view/line_layout.h
//   PaintTextView(view, Erase::Yes);                             // view/paint.h
//   DestroyTextView(view, FreeRecord::Yes);
//
// Fitting: MeasureFit asks the platform how many characters fit a width;
// FitByWidthTable adds up the width table of the style selected last (used for
// text stored reversed, style bit 0x10, and for highlights).

#include <cstdint>

#include "content/lesson_text.h"
#include "platform/drawing.h"
#include "state/reader_types.h"
#include "text/book_code.h"
#include "text/reading.h"

// Widths of the BookCode codes 16..127, at index code - 16.
constexpr int WidthTableSize = 112;
constexpr int FirstWidthCode = 16;
constexpr int LastWidthCode = 127;
// A made or remade font leaves its widths marked as not built.
constexpr uint16_t WidthsNotBuiltFirst = 0xFFFF;
constexpr uint16_t WidthsNotBuiltSecond = 0xBAAD;

// The table FitByWidthTable reads: the width of every byte code at its own
// index, 0 for the vowel points and the codes without a width, and FitStop at
// code 0, so that the text's end stops a fit in the same test as a full line.
constexpr int FitTableSize = 256;
constexpr uint32_t FitStop = 0x80000000u;  // above any maximum width

// Added to a style for SelectStyleFont: also set the text colour.
constexpr int StyleWithColour = 0x100;

struct FontCacheEntry {
  FontCacheEntry* next;
  PlatFont font;  // none after the fonts were released
  uint8_t key;    // style AND 0x1F
  uint16_t widths[WidthTableSize];
  uint32_t fitWidths[FitTableSize];  // made from widths by MakeFitTable
};

// One laid-out line. On the first line of a record with a hanging word and
// without style bit 0x10, offset is that of the hanging word and the run starts
// after the word and its spaces; with bit 0x10 the run is always the length
// characters at offset and the hanging word follows it in the text.
struct LineEntry {
  uint16_t offset;  // text offset of the line's first character
  uint16_t length;  // characters of the run drawn at x; 0 for a rule
  uint16_t x;       // left edge of the run, the pane's Left included
  uint16_t hang;    // width of the hanging area; 0 but on a hanging line
  uint16_t width;   // width of the run; a rule's length
  uint16_t height;  // character height of the line's font
  uint8_t style;    // the record's style; bit 0x80 only on its last line
};

// Whether a pane is drawn with a thin frame just inside its edges: the pane
// the keys act on, on a desktop with both panes to choose from.
enum class FocusFrame : uint8_t { None, Shown };

struct TextView {
  LineEntry* Lines;  // room for Capacity + 1 entries, ended by a style 0 entry
  PlatSurface Dc;    // not owned
  LessonText* Text;  // owned
  int32_t PaintedLines;
  FontSpec Font;    // face name and size; the code base is that of Letters
  Reading Letters;  // how the letters are mapped, measured and drawn
  FontCacheEntry* FontCache;
  uint16_t* WidthTable;  // widths of the entry selected last
  const uint32_t* FitTable;  // its table for FitByWidthTable
  int32_t Left, Top;
  int32_t Width, Height;
  uint16_t TopLine;
  uint16_t TotalLines;
  uint16_t LineCount;
  uint16_t Capacity;
  uint16_t MaxTopLine;
  uint16_t HighlightStart;
  uint16_t HighlightEnd;  // just after the range; both 0: no highlight
  int32_t Margin;  // pixels kept free of text at the left and right; 0: none
  // Lines whose offset lies in [MarkStart, MarkEnd) carry a thin bar in the
  // right margin; both 0: none.
  uint16_t MarkStart;
  uint16_t MarkEnd;
  // The selection (view/selection.h) in reading offsets: where it was started
  // and where it was extended to; equal, nothing is selected.
  uint16_t SelectionAnchor;
  uint16_t SelectionCaret;
  FocusFrame Frame;  // drawn after the lines; None in a view made anew
};

// A new view on `dc` (none without a surface or memory). `rect` may be none.
// With capacity above 0 a line table is made; without memory for it the view
// comes without one and the first layout makes it.
TextView* CreateTextView(PlatSurface dc, const PlatRect* rect, const FontSpec& font,
                         Reading reading, int32_t capacity);

// Whether destroying a view or list frees its record as well.
enum class FreeRecord { Yes, No };

// Frees the text, the line table, the fonts and the cache; with FreeRecord::Yes
// the view itself too.
void DestroyTextView(TextView* view, FreeRecord freeRecord);

// Deletes every cached font; the entries stay, without fonts.
void ReleaseViewFonts(TextView* view);

// Makes every cached font anew from Font; their widths are measured again at
// their next selection.
void RemakeViewFonts(TextView* view);

// Selects the font of style AND 0x1F into the view's surface and makes its
// widths the current WidthTable. With StyleWithColour added, also sets the text
// colour (blue for keys with 0x04 and 0x08, else black). Returns the font that
// was selected before, for the caller to select back; none when there is no
// view, or when no cache entry could be had (the surface's font and the width
// table are then left as they were).
PlatFont SelectStyleFont(TextView* view, int style);
// The same; *selected becomes the cache entry whose font and tables are now
// selected, or none where they were not (no entry, or no font for it).
PlatFont SelectStyleFontEntry(TextView* view, int style, FontCacheEntry** selected);

// Fills `fit` (FitTableSize entries) from a width table; the vowel points get
// no width whatever `widths` holds for them.
void MakeFitTable(const uint16_t* widths, uint32_t* fit);

// How many leading characters of `text` fit *width by a table of MakeFitTable:
// *count in the most to take, out the number taken; *width in the maximum
// (below 0 taken as 0), out the width taken. A 0 ends the text, but all *count
// bytes must be readable: they are read in blocks. Characters without width
// (below 16, vowel points, 128 and up) are taken free. Without a table:
// width 0, count unchanged.
void FitByWidthTable(const uint32_t* fitTable, const BookCode* text, int32_t* width,
                     int32_t* count);

// As FitByWidthTable, for a text kept last character first and read where it
// is stored: the characters are end[-1], end[-2] and so on, *count of them
// (all readable).
void FitBackByWidthTable(const uint32_t* fitTable, const BookCode* end, int32_t* width,
                         int32_t* count);

// How many leading characters of `text` fit *width as the platform measures
// them, mapped by `reading`, in the surface's font: *count in the characters
// available, out how many fit; *width in the maximum (below 0 taken as 0), out
// the width of exactly those characters. Counts whole characters also where a
// character gives two display units (a pair), none (a dropped point), or where
// the reversed order puts the units of the last characters first.
void MeasureFit(PlatSurface dc, Reading reading, const BookCode* text, int32_t* width,
                int32_t* count);
