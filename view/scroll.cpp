#include "view/scroll.h"

#include "view/line_layout.h"
#include "view/paint.h"

namespace {

int UnitsOf(const LineEntry& entry) { return HasBlankLineAfter(entry.style) ? 2 : 1; }

}  // namespace

ScrollResult ScrollTextView(TextView* view, int32_t delta, ScrollStop stop) {
  if (!view) return ScrollResult::NoView;
  const int32_t from = view->TopLine;
  int32_t to = from + delta;
  if (to < 0) {
    to = 0;
  } else if (stop == ScrollStop::AtLastPage || to > view->TotalLines) {
    // At or past the end the top line moves no further down.
    if (to >= from && from >= view->MaxTopLine) return ScrollResult::Unchanged;
    if (to > view->TotalLines) to = view->MaxTopLine;
  }
  view->TopLine = uint16_t(to);
  return to != from ? ScrollResult::Moved : ScrollResult::Unchanged;
}

std::optional<uint16_t> TopLineFor(const TextView* view, uint16_t offset) {
  if (!view || !view->Lines) return std::nullopt;
  int k = 0;
  for (const LineEntry* entry = view->Lines; entry->style != 0; ++entry) {
    if (entry->offset <= offset && offset <= entry->offset + entry->length) {
      return uint16_t(k <= view->MaxTopLine ? k : view->MaxTopLine);
    }
    k += UnitsOf(*entry);
  }
  return std::nullopt;
}

std::optional<uint16_t> TopLineForRecord(const TextView* view, uint16_t recordOffset) {
  if (!view || !view->Lines) return std::nullopt;
  int k = 0;
  // The lines come in the order drawn, record after record: the first one at
  // or past the record's start is its first line, however it is stored.
  for (const LineEntry* entry = view->Lines; entry->style != 0; ++entry) {
    if (entry->offset >= recordOffset) return uint16_t(k <= view->MaxTopLine ? k : view->MaxTopLine);
    k += UnitsOf(*entry);
  }
  return std::nullopt;
}

int ScrollToOffset(TextView* view, uint16_t offset) {
  const std::optional<uint16_t> line = TopLineFor(view, offset);
  if (!line) return 0;
  view->TopLine = *line;
  return 1;
}

uint16_t TopLineOffset(const TextView* view) {
  if (!view || !view->Lines) return 0;
  const LineEntry* entry = view->Lines;
  int k = 0;
  // The first entry drawn: on a blank line, the entry after it.
  while (entry->style != 0 && k < view->TopLine) {
    k += UnitsOf(*entry);
    ++entry;
  }
  return entry->style != 0 ? entry->offset : 0;
}

int SetViewSize(TextView* view, int32_t width, int32_t height) {
  if (!view) return LayoutNoView;
  if (width <= 0 || height <= 0) return LayoutBadSize;
  view->Width = width;
  view->Height = height;
  return LayoutLesson(view, view->Text, TakeText::No);
}

int SetViewFont(TextView* view, const FontSpec* font, Reading reading) {
  if (!view) return -1;
  if (!font) {
    ReleaseViewFonts(view);
    return 0;
  }
  view->Font = *font;
  view->Letters = reading;
  RemakeViewFonts(view);
  if (LayoutLesson(view, view->Text, TakeText::No) != LayoutOk) return 1;
  return PaintTextView(view, Erase::Yes);
}

void SetViewReading(TextView* view, Reading reading) {
  if (!view || view->Letters == reading) return;
  const bool newWidths =
      view->Letters.codeBase != reading.codeBase || view->Letters.points != reading.points;
  view->Letters = reading;
  if (!newWidths) return;
  RemakeViewFonts(view);
  LayoutLesson(view, view->Text, TakeText::No);
}

uint16_t SearchStartOffsetIn(const TextView* view) {
  if (!view || !view->Lines) return 0xFFFF;
  // The entry at the top line: the first whose first unit is not below it.
  const LineEntry* entry = view->Lines;
  int k = 0;
  while (entry->style != 0 && k < view->TopLine) {
    k += UnitsOf(*entry);
    ++entry;
  }
  const bool atEnd = entry->style == 0;
  const int d = atEnd ? 0 : entry->offset;
  const int e = atEnd ? 0 : entry->length;
  const int end = view->HighlightEnd;
  if ((end < d || end > d + e) && view->TopLine < view->MaxTopLine) return uint16_t(d + e - 1);
  if (view->HighlightStart == d) {
    // Past the last line there is no line after it: nothing is left to search.
    if (atEnd) return 0xFFFF;
    const LineEntry& next = entry[1];
    return uint16_t(next.offset + next.length);
  }
  return uint16_t(view->HighlightStart - 1);
}
