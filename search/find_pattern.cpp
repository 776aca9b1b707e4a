/*
 * Runs one search: copies the stored pattern, lists the lesson's records, hands them in text order
 * to MatchBackward until one matches, and turns the hit into an offset.
 */
#include "search/find_pattern.h"

#include <cstring>

#include "search/record_span.h"
#include "state/app_state.h"

namespace {

// The stored pattern holds at most sizeof - 1 characters; a missing terminator
// is taken as one after the last.
size_t StoredPatternLength() {
  const void* end = std::memchr(AppState.SearchString, 0, sizeof AppState.SearchString - 1);
  return end ? size_t(static_cast<const uint8_t*>(end) - AppState.SearchString)
             : sizeof AppState.SearchString - 1;
}

}  // namespace

uint16_t FindPattern(const LessonText* text, uint16_t start, int32_t* length) {
  BookCode pattern[sizeof AppState.SearchString];
  const size_t n = StoredPatternLength();
  if (n == 0) return 0;
  std::memcpy(pattern, AppState.SearchString, n);
  pattern[n] = 0;

  const BookCode* s = text + start;
  RecordSpan* first = BuildRecordList(text);
  const BookCode* found = nullptr;
  for (RecordSpan* node = first; node && !found; node = node->next) {
    if (node->terminator < s) continue;
    const BookCode* begin = node->recordStart + 2;
    // Only the record holding start is cut off at start; later ones are tried from their last text
    // byte. An empty record gives begin - 1, so nothing is tried.
    const BookCode* position = s >= begin ? s : node->terminator - 1;
    found = MatchBackward(begin, pattern, position, length);
  }
  // The hit points into the text, not into the list, so it outlives the nodes.
  FreeRecordList(first);
  return found ? uint16_t(found - text) : 0;
}
