// Backward matching of one pattern within one record's text.
//
// The anchor (the pattern's last character) is looked for from the highest
// position down; from each anchor the rest of the pattern is matched leftwards.
// A "*" hands the part before it to a nested match at the highest position
// below, so every star spans as little text as it can. A leading "*" has an
// empty part before it and so spans nothing: the match is that of the rest.

#include <cstddef>
#include <cstring>

#include "search/find_pattern.h"
#include "search/search_fold.h"

namespace {

bool IsIgnorable(BookCode code) { return SearchFold(code) == 0; }

// The pattern is p[0] .. p[n - 1]; it is never written, so nothing needs putting
// back after a star.
const BookCode* MatchPart(const BookCode* begin, const BookCode* p, size_t n,
                          const BookCode* position, int32_t* length) {
  if (n == 0) return nullptr;
  const uint16_t anchor = SearchFold(p[n - 1]);
  for (const BookCode* x = position; x >= begin; --x) {
    if (SearchFold(*x) != anchor) continue;
    std::ptrdiff_t i = std::ptrdiff_t(n) - 2;
    const BookCode* y = x - 1;
    bool matched = true;
    while (i >= 0) {
      if (i == 0 && p[0] == PatternAnyRun) break;
      if (y < begin) {
        matched = false;
        break;
      }
      const uint16_t fold = SearchFold(*y);
      if (fold == 0) {
        --y;
        continue;
      }
      const BookCode q = p[i];
      if (q == PatternAnyRun) {
        int32_t prefixLength = 0;
        const BookCode* prefixEnd = MatchPart(begin, p, size_t(i), y, &prefixLength);
        // A prefix that cannot end at or below y cannot end below a lower anchor.
        if (!prefixEnd) return nullptr;
        if (length) *length = prefixLength + int32_t(x - prefixEnd);
        return x;
      }
      if (q != PatternAnyOne && SearchFold(q) != fold) {
        matched = false;
        break;
      }
      --i;
      --y;
    }
    if (!matched) continue;
    while (y >= begin && IsIgnorable(*y)) --y;
    if (length) *length = int32_t(x - y);
    return x;
  }
  return nullptr;
}

}  // namespace

const BookCode* MatchBackward(const BookCode* begin, const BookCode* pattern,
                              const BookCode* position, int32_t* length) {
  return MatchPart(begin, pattern, std::strlen(reinterpret_cast<const char*>(pattern)),
                   position, length);
}
