#pragma once
// Painting a view from its line table, and the run-drawing operations that the
// index list uses too.
//
//   PaintTextView(view, Erase::Yes);  // erase the pane, draw the lines, then
//                                     // the highlight when there is one
//   int units = view->PaintedLines;   // line units drawn: the page size
//
// Runs are drawn right to left by DrawGlyphRun under the Unicode code base (one
// letter at a time from the width table, vowel points over their letters: where
// the font's anchors put them when it has them, else centred), and in one
// piece by DrawTextRun under the other code bases.

#include <cstdint>

#include "platform/drawing.h"
#include "view/text_view.h"

// Whether a paint fills its area white first.
enum class Erase { Yes, No };

constexpr PlatColour ColourBlack = PlatRgb(0, 0, 0);
constexpr PlatColour ColourBlue = PlatRgb(0, 0, 255);
constexpr PlatColour ColourYellow = PlatRgb(255, 255, 0);
constexpr PlatColour ColourRed = PlatRgb(255, 0, 0);
constexpr PlatColour ColourWhite = PlatRgb(255, 255, 255);

// Draws the lines that fit from TopLine down (a TopLine above TotalLines is
// first set back to MaxTopLine); with Erase::Yes the pane is filled white first.
// Returns -1 without view, text or line table, else 0 or PaintHighlight's result.
int PaintTextView(TextView* view, Erase erase);

// Paints the highlighted range in blue on yellow over the visible lines.
int PaintHighlight(TextView* view);

// A marked stretch of stored offsets [start, end) and the colours it is drawn in.
struct RunMark {
  int32_t start;
  int32_t end;
  PlatColour text;
  PlatColour back;
};

// Paints the part of a run (`count` characters at `run`, inside `text`) drawn
// at x, y that lies in the mark, on a band of its back colour.
void MarkRun(TextView* view, const LessonText* text, const BookCode* run, int32_t count, int32_t x,
             int32_t y, const LineEntry& entry, const RunMark& mark);

// MarkRun with the highlighted range in blue on yellow.
void HighlightRun(TextView* view, const LessonText* text, const BookCode* run, int32_t count,
                  int32_t x, int32_t y, const LineEntry& entry);

// Maps `count` characters and draws them in one piece, centred in the box, in
// the surface's font, colours and background mode.
void DrawTextRun(PlatSurface dc, Reading reading, const BookCode* text, int32_t count,
                 int32_t x, int32_t y, int32_t width, int32_t height);

// DrawGlyphRun under the Unicode code base of the view's reading, DrawTextRun
// on the view's surface under any other.
void DrawViewRun(TextView* view, const BookCode* text, int32_t count, int32_t x, int32_t y,
                 int32_t width, int32_t height);

// Draws the run one character at a time from the rectangle's right edge
// leftwards with the widths of the view's WidthTable; leaves the background
// mode transparent. In a font that places its points (PlatPointsByFont) each
// letter is drawn in one call with the points before it in the text.
void DrawGlyphRun(TextView* view, const BookCode* text, int32_t count, const PlatRect& rect);

// DrawTextRun on an opaque background of the given colours; the mode and both
// colours are restored afterwards.
void DrawColouredRun(PlatSurface dc, Reading reading, const BookCode* text, int32_t count,
                     int32_t x, int32_t y, int32_t width, int32_t height, PlatColour textColour,
                     PlatColour backColour);

void FillWithStockBrush(PlatSurface dc, int32_t x, int32_t y, int32_t width, int32_t height,
                        int brushKind);

// Draws `count` nested one-pixel rectangles in `colour` from `rect` inwards and
// leaves `rect` shrunk by `count` on every side.
void DrawFrame(PlatSurface dc, PlatRect* rect, PlatColour colour, int count);

// Where painting starts: the entry at the top line, the y of its top and the
// room left below it. With TopLine on the blank line after an entry, drawing
// starts that entry's height lower. Sets a TopLine above TotalLines back to
// MaxTopLine.
struct VisibleStart {
  const LineEntry* entry;
  int32_t y;
  int32_t room;
};
VisibleStart FindFirstVisibleLine(TextView* view);

// The hanging word of a line of a record stored reversed: it follows the run,
// past the rest of the run's word and the spaces; when the run is empty (a
// record of one word) it starts at the run's offset. Runs to the record's end.
const BookCode* HangingWordAfterRun(const LessonText* text, const LineEntry& entry);

// Bytes of `text` before its first space or 0.
int32_t WordLength(const BookCode* text);
// Bytes of `text` before its 0.
int32_t TextLength(const BookCode* text);
