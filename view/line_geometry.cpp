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

namespace {

// A stretch of stored characters drawn from `left` rightwards, as the line
// shows them: where it starts in the text, how many are drawn, and how many
// it has in all (a hanging word can be cut short).
struct DrawnStretch {
  uint32_t start;
  uint32_t drawn;
  uint32_t length;
  int32_t left;
};

// The boundary between the stretch's characters nearest x, as a stored
// offset; past the last drawn one, the stretch's end.
uint32_t NearestBoundary(const TextView* view, const DrawnStretch& stretch, int32_t x) {
  uint32_t best = stretch.start;
  int32_t bestDistance = std::abs(x - stretch.left);
  int32_t edge = stretch.left;
  for (uint32_t i = 0; i < stretch.drawn; ++i) {
    const BookCode code = view->Text[stretch.start + i];
    edge += view->FitTable ? int32_t(view->FitTable[code] & 0xFFFF) : 0;
    const int32_t distance = std::abs(x - edge);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = stretch.start + i + 1;
    }
  }
  if (best == stretch.start + stretch.drawn) return stretch.start + stretch.length;
  return best;
}

// The hanging word of a hanging line as it is drawn in the margin beside the
// run: after the run in a record stored reversed (right of it, ending at the
// hanging area's right edge), else the run's first word (left of it, from
// the hanging area's left edge).
DrawnStretch HangingWordDrawn(const TextView* view, const LineEntry& entry) {
  int32_t w = entry.hang;
  if (entry.style & KeyStoredReversed) {
    const BookCode* word = HangingWordAfterRun(view->Text, entry);
    const int32_t length = TextLength(word);
    int32_t count = length;
    FitByWidthTable(view->FitTable, word, &w, &count);
    return {uint32_t(word - view->Text), uint32_t(count), uint32_t(length), entry.x + entry.width + entry.hang - w};
  }
  const BookCode* word = view->Text + entry.offset;
  const int32_t length = WordLength(word);
  int32_t count = length;
  FitByWidthTable(view->FitTable, word, &w, &count);
  return {entry.offset, uint32_t(count), uint32_t(length), entry.x - entry.hang};
}

}  // namespace

uint32_t ReadingOffsetAtX(TextView* view, const LineEntry& entry, int32_t x) {
  const LessonRecord record = RecordOfLine(view, entry);
  if (IsRuleStyle(entry.style)) return entry.offset;
  const StoredExtent stored = StoredExtentOf(view, entry);
  const bool reversed = (entry.style & KeyStoredReversed) != 0;
  const uint32_t runStart = reversed ? entry.offset : stored.end - entry.length;
  // Beside the run, in the hanging area: a boundary inside the word there.
  const bool inHangingArea =
      entry.hang != 0 && (reversed ? x >= entry.x + entry.width : x < entry.x);

  PlatFont kept = SelectStyleFont(view, entry.style);
  const DrawnStretch stretch = inHangingArea ? HangingWordDrawn(view, entry)
                                             : DrawnStretch{runStart, uint32_t(entry.length),
                                                            uint32_t(entry.length), entry.x};
  const uint32_t best = NearestBoundary(view, stretch, x);
  PlatSelectFont(view->Dc, kept);
  return MirrorWithin(record, best);
}
