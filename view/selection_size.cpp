#include "view/selection_size.h"

#include <algorithm>

#include "view/line_geometry.h"
#include "view/selection.h"

namespace {

constexpr BookCode Space = 0x20;

// The words of the record that lie, in part or whole, in the span: the
// spaces between them are the same stored either way round.
uint32_t WordsOfRecord(const LessonRecord& record, ReadingSpan span) {
  const uint32_t begin = std::max(span.begin, record.textOffset);
  const uint32_t end = std::min(span.end, TextEndOf(record));
  if (record.isRule || begin >= end) return 0;
  const uint32_t a = MirrorWithin(record, begin), b = MirrorWithin(record, end);
  uint32_t words = 0;
  bool inWord = false;
  for (uint32_t at = std::min(a, b); at < std::max(a, b); ++at) {
    const bool letter = record.text[at - record.textOffset] != Space;
    if (letter && !inWord) ++words;
    inWord = letter;
  }
  return words;
}

}  // namespace

SelectionSize SizeOfSelection(const TextView* view) {
  SelectionSize size = {0, 0};
  if (!HasSelection(view)) return size;
  const ReadingSpan span = SelectedSpan(view);
  if (view->Lines) {
    for (const LineEntry* entry = view->Lines; entry->style != 0; ++entry) {
      if (IsRuleStyle(entry->style)) {
        // Copied as a line of dashes when the selection holds its place.
        if (span.begin <= entry->offset && entry->offset < span.end) ++size.lines;
        continue;
      }
      const LineExtent extent = LineExtentOf(view, *entry);
      if (extent.begin < span.end && span.begin < extent.end) ++size.lines;
    }
  }
  uint32_t at = 0;
  LessonRecord record;
  while (NextLessonRecord(view->Text, &at, &record)) size.words += WordsOfRecord(record, span);
  return size;
}
