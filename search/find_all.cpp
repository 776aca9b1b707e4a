#include "search/find_all.h"

#include <cstring>

#include "platform/heap.h"
#include "search/find_pattern.h"
#include "search/record_span.h"
#include "text/display_map.h"

namespace {

// Unicode letters with their points, turned from the stored display order
// into reading order.
constexpr Reading ReadingOrderText = {CodeBaseUnicode, ReadingOrder::Reversed, PointsShown::Yes};

// Appends the characters in reading order; the shared buffer is the mapping's
// own, used and left at once, as measuring and drawing use it.
void AppendInReadingOrder(std::u16string& out, const BookCode* codes, int32_t count) {
  if (count <= 0) return;
  int32_t extra = 0;
  const char16_t* units = MapToDisplay(ReadingOrderText, codes, &SharedDisplayBuffer, count, &extra);
  if (units) out.append(units, size_t(count + extra));
}

std::u16string InReadingOrder(const BookCode* codes, int32_t count) {
  std::u16string text;
  AppendInReadingOrder(text, codes, count);
  return text;
}

// The record holding `offset`: its first text byte and its terminator.
bool RecordAround(const LessonText* text, uint16_t offset, const BookCode** begin, const BookCode** end) {
  RecordSpan* first = BuildRecordList(text);
  bool found = false;
  for (RecordSpan* node = first; node && !found; node = node->next) {
    const BookCode* b = node->recordStart + 2;
    if (text + offset >= b && text + offset < node->terminator) {
      *begin = b;
      *end = node->terminator;
      found = true;
    }
  }
  FreeRecordList(first);
  return found;
}

}  // namespace

std::vector<LessonHit> FindAllInLesson(const LessonText* text, const SearchPattern& stored,
                                       const SearchOptions& options) {
  std::vector<LessonHit> hits;
  const size_t n = stored.Length();
  if (!text || n == 0) return hits;
  // A copy ended at the capacity, whatever the last byte of the one given holds.
  BookCode pattern[SearchPatternCapacity + 1];
  std::memcpy(pattern, stored.codes, n);
  pattern[n] = 0;
  RecordSpan* first = BuildRecordList(text);
  for (RecordSpan* node = first; node; node = node->next) {
    const BookCode* begin = node->recordStart + 2;
    // From the record's highest character down, each hit below the one before.
    for (const BookCode* position = node->terminator - 1; position >= begin;) {
      int32_t length = 0;
      const BookCode* found = MatchBackward(begin, pattern, position, &length, options);
      if (!found) break;
      hits.push_back({uint16_t(found - text), length, uint16_t(begin - text), uint16_t(node->terminator - text)});
      position = found - length;
    }
  }
  FreeRecordList(first);
  return hits;
}

std::u16string HitContext(const LessonText* text, const LessonHit& hit, int32_t around) {
  const BookCode* begin = text + hit.recordBegin;
  const BookCode* end = text + hit.recordEnd;
  if (!text || (hit.recordEnd == 0 && !RecordAround(text, hit.last, &begin, &end))) return {};
  const BookCode* low = text + hit.last - hit.length + 1;
  const BookCode* high = text + hit.last + 1;  // one past the hit
  // Before the hit in reading order is above it in the record, after it below.
  const BookCode* beforeEnd = high + around < end ? high + around : end;
  const BookCode* afterStart = low - around > begin ? low - around : begin;
  // Cut at a space, so that no word is shown in part.
  while (beforeEnd < end && beforeEnd > high && *beforeEnd != ' ') --beforeEnd;
  while (afterStart > begin && afterStart < low && *(afterStart - 1) != ' ') ++afterStart;
  std::u16string row;
  row.reserve(size_t(2 * around + hit.length) * 2 + 8);
  if (beforeEnd < end) row += u"...";
  AppendInReadingOrder(row, high, int32_t(beforeEnd - high));
  row += u'[';
  AppendInReadingOrder(row, low, hit.length);
  row += u']';
  AppendInReadingOrder(row, afterStart, int32_t(low - afterStart));
  if (afterStart > begin) row += u"...";
  return row;
}

std::u16string LessonTitle(const LessonText* text) {
  if (!text) return {};
  RecordSpan* first = BuildRecordList(text);
  std::u16string title;
  if (first) title = InReadingOrder(first->recordStart + 2, int32_t(first->terminator - first->recordStart - 2));
  FreeRecordList(first);
  return title;
}
