#include "view/line_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "view/paint.h"

namespace {

constexpr BookCode Space = 0x20;

LessonRecord RecordOfLine(const TextView* view, const LineEntry& entry) {
  LessonRecord record = {};
  RecordAtOffset(view->Text, entry.offset, &record);
  return record;
}

}  // namespace

StoredExtent StoredExtentOf(const TextView* view, const LineEntry& entry) {
  const uint32_t start = entry.offset;
  if (IsRuleStyle(entry.style) || entry.hang == 0) return {start, start + entry.length};
  if (entry.style & KeyStoredReversed) {
    // The hanging word follows the run and runs to the record's end.
    const BookCode* word = HangingWordAfterRun(view->Text, entry);
    return {start, uint32_t(word - view->Text) + uint32_t(TextLength(word))};
  }
  // The hanging word first, then its spaces, then the run.
  const BookCode* after = view->Text + start + WordLength(view->Text + start);
  while (*after == Space) ++after;
  return {start, uint32_t(after - view->Text) + entry.length};
}

LineExtent LineExtentOf(const TextView* view, const LineEntry& entry) {
  const LessonRecord record = RecordOfLine(view, entry);
  const StoredExtent stored = StoredExtentOf(view, entry);
  const uint32_t a = MirrorWithin(record, stored.begin), b = MirrorWithin(record, stored.end);
  return {std::min(a, b), std::max(a, b)};
}

int LineHolding(const TextView* view, uint32_t offset) {
  int holding = 0;
  for (int i = 0; i < int(view->LineCount) && view->Lines[i].style != 0; ++i) {
    const LineExtent extent = LineExtentOf(view, view->Lines[i]);
    if (extent.begin > offset) break;
    holding = i;
    if (offset <= extent.end) break;
  }
  return holding;
}

const LineEntry* VisibleLineAt(TextView* view, int32_t y) {
  const VisibleStart start = FindFirstVisibleLine(view);
  const LineEntry* last = nullptr;
  int32_t top = start.y;
  int32_t room = start.room;
  for (const LineEntry* entry = start.entry; entry->style != 0; ++entry) {
    if (room < entry->height) break;
    const int32_t height = (HasBlankLineAfter(entry->style) ? 2 : 1) * entry->height;
    if (y < top + height) return entry;
    last = entry;
    top += height;
    room -= height;
  }
  return last;
}

uint32_t ReadingOffsetAtX(TextView* view, const LineEntry& entry, int32_t x) {
  const LessonRecord record = RecordOfLine(view, entry);
  if (IsRuleStyle(entry.style)) return entry.offset;
  const StoredExtent stored = StoredExtentOf(view, entry);
  const bool reversed = (entry.style & KeyStoredReversed) != 0;
  // Beside the run, in the hanging area: the word there as a whole.
  if (entry.hang != 0 && reversed && x >= entry.x + entry.width)
    return MirrorWithin(record, stored.end);
  if (entry.hang != 0 && !reversed && x < entry.x) return MirrorWithin(record, stored.begin);
  const uint32_t runStart = reversed ? entry.offset : stored.end - entry.length;

  PlatFont kept = SelectStyleFont(view, entry.style);
  // Stored characters run left to right across the line.
  uint32_t best = runStart;
  int32_t bestDistance = std::abs(x - entry.x);
  int32_t edge = entry.x;
  for (uint32_t i = 0; i < entry.length; ++i) {
    const BookCode code = view->Text[runStart + i];
    edge += view->FitTable ? int32_t(view->FitTable[code] & 0xFFFF) : 0;
    const int32_t distance = std::abs(x - edge);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = runStart + i + 1;
    }
  }
  PlatSelectFont(view->Dc, kept);
  return MirrorWithin(record, best);
}
