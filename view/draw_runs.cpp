// Drawing runs of BookCode text, rectangles and frames.

#include <algorithm>

#include "platform/drawing.h"
#include "text/display_map.h"
#include "view/paint.h"

namespace {

constexpr char16_t HolamPoint = 0x05B9;
constexpr BookCode HolamCode = 31;

// `count` bounded by the text's terminating 0.
int32_t RunLength(const BookCode* text, int32_t count) {
  int32_t n = 0;
  while (n < count && text[n] != 0) ++n;
  return n;
}

void DrawUnit(PlatSurface dc, char16_t unit, const PlatRect& box) {
  PlatDrawTextCentred(dc, &unit, 1, &box);
}

// The Hebrew points and accents: marks of no advance.
bool IsHebrewMark(char16_t u) {
  return (u >= 0x0591 && u <= 0x05BD) || u == 0x05BF || u == 0x05C1 || u == 0x05C2 ||
         u == 0x05C4 || u == 0x05C5 || u == 0x05C7;
}

// A point stands before its letter in BookCode (and in a pair), while the
// platform draws a mark over the glyph before it: move each group of marks
// after the letter that follows it.
void PutMarksAfterTheirLetters(char16_t* units, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (!IsHebrewMark(units[i])) continue;
    int32_t letter = i;
    while (letter < count && IsHebrewMark(units[letter])) ++letter;
    if (letter == count) break;
    std::rotate(units + i, units + letter, units + letter + 1);
    i = letter;
  }
}

// The units of a shown character, its letter first: a pair that puts its point
// first (a final kaf with qamats, a lamed with holam) is turned round.
int32_t UnitsOf(BookCode c, char16_t* units) {
  if (c < FirstTableCode || c > LastTableCode) {
    units[0] = c;
    return 1;
  }
  const UnicodePair& pair = UnicodeFor(c);
  if (pair.second == 0) {
    units[0] = pair.first;
    return 1;
  }
  const bool pointFirst = IsHebrewMark(pair.first);
  units[0] = pointFirst ? pair.second : pair.first;
  units[1] = pointFirst ? pair.first : pair.second;
  return 2;
}

// The run from its right edge leftwards, each letter drawn in one call with the
// points that stand before it in the text, centred in the box of its table
// width and clipped to the run: the font places the points on the letter.
void DrawLettersWithTheirPoints(TextView* view, const BookCode* text, int32_t count,
                                const PlatRect& rect) {
  constexpr int32_t MostPoints = 6;
  int32_t right = rect.right;
  for (int32_t i = count - 1; i >= 0; --i) {
    const BookCode c = ShownLetter(text[i], view->Letters.points);
    if (c == 0) continue;  // a point, hidden
    char16_t units[2 + MostPoints];
    int32_t n = UnitsOf(c, units);
    int32_t first = i;  // the first of the points before the letter
    while (first > 0 && IsVowelPoint(text[first - 1])) --first;
    for (int32_t j = i - 1; j >= first; --j) {
      const BookCode point = ShownLetter(text[j], view->Letters.points);
      if (point != 0 && n < 2 + MostPoints) n += UnitsOf(point, units + n);
    }
    i = first;
    const int32_t w = (c >= FirstWidthCode && c <= LastWidthCode && view->WidthTable)
                          ? view->WidthTable[c - FirstWidthCode]
                          : 0;
    const PlatRect box = {right - w, rect.top, right, rect.bottom};
    // Clipped to the run: a point may reach past its letter's box (a holam
    // at its left edge, a dot over its right).
    PlatDrawTextCentredClipped(view->Dc, units, n, &box, &rect);
    right -= w;
  }
}

}  // namespace

int32_t WordLength(const BookCode* text) {
  int32_t n = 0;
  while (text[n] != 0 && text[n] != 0x20) ++n;
  return n;
}

int32_t TextLength(const BookCode* text) {
  int32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

void DrawTextRun(PlatSurface dc, Reading reading, const BookCode* text, int32_t count,
                 int32_t x, int32_t y, int32_t width, int32_t height) {
  count = RunLength(text, count);
  int32_t extra = 0;
  char16_t* units = MapToDisplay(reading, text, &SharedDisplayBuffer, count, &extra);
  if (!units) return;
  // Reverse mode has already put every letter before its points.
  const bool reversed = count > 0 && reading.order == ReadingOrder::Reversed;
  if (reading.codeBase == CodeBaseUnicode && !reversed) {
    PutMarksAfterTheirLetters(units, count + extra);
  }
  const PlatRect box = {x, y, x + width, y + height};
  PlatDrawTextCentred(dc, units, count + extra, &box);
}

void DrawViewRun(TextView* view, const BookCode* text, int32_t count, int32_t x, int32_t y,
                 int32_t width, int32_t height) {
  if (view->Letters.codeBase == CodeBaseUnicode) {
    DrawGlyphRun(view, text, count, PlatRect{x, y, x + width, y + height});
  } else {
    DrawTextRun(view->Dc, view->Letters, text, count, x, y, width, height);
  }
}

void DrawGlyphRun(TextView* view, const BookCode* text, int32_t count, const PlatRect& rect) {
  PlatSetBackMode(view->Dc, PlatTransparent);
  count = RunLength(text, count);
  // Points at the run's end belong to a letter outside it: not drawn.
  while (count > 0 && IsVowelPoint(text[count - 1])) --count;
  if (PlatGetPointPlacing(view->Dc) == PlatPointsByFont) {
    DrawLettersWithTheirPoints(view, text, count, rect);
    return;
  }
  PlatRect box = rect;
  int32_t advance = 0;
  for (int32_t i = count - 1; i >= 0; --i) {
    const BookCode c = ShownLetter(text[i], view->Letters.points);
    if (c == 0) continue;  // a point, hidden
    if (IsVowelPoint(c)) {
      // No room of its own: over the glyph drawn just before (the letter that
      // follows it in the text); the holam in 3 pixels at that letter's left.
      if (c == HolamCode) {
        advance = 3;
        box.right = box.left + 3;
      } else {
        box.right = box.right + advance;
      }
    } else {
      const int32_t w = (c >= FirstWidthCode && c <= LastWidthCode && view->WidthTable)
                            ? view->WidthTable[c - FirstWidthCode]
                            : 0;
      advance = w;
      box.left = box.right - w;
    }

    char16_t first = c;
    char16_t second = 0;
    if (c >= FirstTableCode && c <= LastTableCode) {
      first = UnicodeFor(c).first;
      second = UnicodeFor(c).second;
      if (second != 0 && first == HolamPoint) {
        first = second;
        second = HolamPoint;
      }
    }
    DrawUnit(view->Dc, first, box);
    if (second != 0) {
      if (second == HolamPoint) {
        // Straddling its letter's left edge: one pixel inside, two outside.
        box.right = box.left + 1;
        box.left -= 2;
        advance = 3;
        DrawUnit(view->Dc, second, box);
        box.left += 2;
      } else {
        DrawUnit(view->Dc, second, box);
      }
    }
    box.right = box.left;
  }
}

void DrawColouredRun(PlatSurface dc, Reading reading, const BookCode* text, int32_t count,
                     int32_t x, int32_t y, int32_t width, int32_t height, PlatColour textColour,
                     PlatColour backColour) {
  const int mode = PlatSetBackMode(dc, PlatOpaque);
  const PlatColour oldText = PlatSetTextColour(dc, textColour);
  const PlatColour oldBack = PlatSetBackColour(dc, backColour);
  DrawTextRun(dc, reading, text, count, x, y, width, height);
  PlatSetBackMode(dc, mode);
  PlatSetTextColour(dc, oldText);
  PlatSetBackColour(dc, oldBack);
}

void FillWithStockBrush(PlatSurface dc, int32_t x, int32_t y, int32_t width, int32_t height,
                        int brushKind) {
  const PlatRect rect = {x, y, x + width, y + height};
  PlatFillRect(dc, &rect, PlatStockBrush(brushKind));
}

void DrawFrame(PlatSurface dc, PlatRect* rect, PlatColour colour, int count) {
  PlatPen pen = PlatCreatePen(colour);
  PlatPen previous = PlatSelectPen(dc, pen);
  for (int i = 0; i < count; ++i) {
    if (pen) PlatRectangle(dc, rect->left, rect->top, rect->right, rect->bottom);
    ++rect->left;
    ++rect->top;
    --rect->right;
    --rect->bottom;
  }
  PlatSelectPen(dc, previous);
  if (pen) PlatDeletePen(pen);
}
