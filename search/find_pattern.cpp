#include "search/find_pattern.h"

#include <cstring>

#include "search/record_span.h"

uint16_t FindPattern(const LessonText* text, uint16_t start, const SearchPattern& stored,
                     int32_t* length, const SearchOptions& options) {
  // A copy ended at the capacity, whatever the last byte of the one given holds.
  BookCode pattern[SearchPatternCapacity + 1];
  const size_t n = stored.Length();
  if (n == 0) return 0;
  std::memcpy(pattern, stored.codes, n);
  pattern[n] = 0;

  const BookCode* s = text + start;
  RecordSpan* first = BuildRecordList(text);
  const BookCode* found = nullptr;
  for (RecordSpan* node = first; node && !found; node = node->next) {
    if (node->terminator < s) continue;
    const BookCode* begin = node->recordStart + 2;
    const BookCode* position = s >= begin ? s : node->terminator - 1;
    found = MatchBackward(begin, pattern, position, length, options);
  }
  FreeRecordList(first);
  return found ? uint16_t(found - text) : 0;
}
