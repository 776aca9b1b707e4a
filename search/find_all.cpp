#include "search/find_all.h"

#include "platform/heap.h"
#include "search/find_pattern.h"
#include "search/record_span.h"
#include "text/display_map.h"

namespace {

// Unicode letters with their points, turned from the stored display order
// into reading order.
constexpr Reading ReadingOrderText = {CodeBaseUnicode, ReadingOrder::Reversed, PointsShown::Yes};

std::u16string InReadingOrder(const BookCode* codes, int32_t count) {
  if (count <= 0) return {};
  char16_t* units = MapToDisplay(ReadingOrderText, codes, nullptr, count, nullptr);
  std::u16string text = units ? std::u16string(units) : std::u16string();
  PlatFree(units);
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

std::vector<LessonHit> FindAllInLesson(const LessonText* text, const SearchPattern& pattern,
                                       const SearchOptions& options) {
  std::vector<LessonHit> hits;
  if (!text || pattern.IsEmpty()) return hits;
  uint16_t start = 0;
  // Every hit moves on in reading order, and offsets are 16-bit: the hits are
  // fewer than 65536.
  while (hits.size() < 65536) {
    int32_t length = 0;
    const uint16_t last = FindPattern(text, start, pattern, &length, options);
    if (!last) break;
    hits.push_back({last, length});
    const BookCode* begin = nullptr;
    const BookCode* end = nullptr;
    if (!RecordAround(text, last, &begin, &end)) break;
    const BookCode* lowest = text + last - length + 1;
    // Below the hit in its record, else on from the next record's header.
    const uint16_t next = lowest > begin ? uint16_t(lowest - 1 - text) : uint16_t(end + 1 - text);
    start = next;
  }
  return hits;
}

std::u16string HitContext(const LessonText* text, const LessonHit& hit, int32_t around) {
  const BookCode* begin = nullptr;
  const BookCode* end = nullptr;
  if (!text || !RecordAround(text, hit.last, &begin, &end)) return {};
  const BookCode* low = text + hit.last - hit.length + 1;
  const BookCode* high = text + hit.last + 1;  // one past the hit
  // Before the hit in reading order is above it in the record, after it below.
  const BookCode* beforeEnd = high + around < end ? high + around : end;
  const BookCode* afterStart = low - around > begin ? low - around : begin;
  // Cut at a space, so that no word is shown in part.
  while (beforeEnd < end && beforeEnd > high && *beforeEnd != ' ') --beforeEnd;
  while (afterStart > begin && afterStart < low && *(afterStart - 1) != ' ') ++afterStart;
  std::u16string row;
  if (beforeEnd < end) row += u"...";
  row += InReadingOrder(high, int32_t(beforeEnd - high));
  row += u"[" + InReadingOrder(low, hit.length) + u"]";
  row += InReadingOrder(afterStart, int32_t(low - afterStart));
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
