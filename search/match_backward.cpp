// Backward matching of one pattern within one record's text.
//
// The anchor (the pattern's last character) is looked for from the highest
// position down; from each anchor the rest of the pattern is matched leftwards.
// A "*" hands the part before it to a nested match at the highest position
// below, so every star spans as little text as it can. A leading "*" has an
// empty part before it and so spans nothing: the match is that of the rest.
//
// Texts and patterns are stored in display order: a word's first letter is its
// highest. With full or defective spelling, a vav or yod that is not the first
// letter of its word may be passed over on either side; the other ways are then
// tried too, so that the choice never loses a match.

#include <cstddef>
#include <cstring>

#include "search/find_pattern.h"
#include "search/search_fold.h"

namespace {

// Where matching the rest of the pattern leftwards came to.
struct LeftMatch {
  const BookCode* first = nullptr;  // the match's lowest position; none when it failed
  bool noLowerAnchor = false;       // a star's prefix is not found at all below
};

struct Matcher {
  const BookCode* begin;
  const BookCode* p;
  const SearchFoldTable& fold;
  bool spellingTolerant;

  uint16_t Fold(BookCode code) const { return fold[code]; }

  // The text letter at `y` begins its word: no letter stands above it (points
  // are passed over; the record's end counts as no letter).
  bool BeginsTextWord(const BookCode* y) const {
    for (const BookCode* up = y + 1; *up; ++up) {
      const uint16_t f = Fold(*up);
      if (f != 0) return !IsLetterFold(f);
    }
    return true;
  }
  // The pattern's character i begins its word.
  bool BeginsPatternWord(std::ptrdiff_t i) const {
    if (p[i + 1] == 0) return true;
    return !IsLetterFold(Fold(p[i + 1])) && p[i + 1] != PatternAnyOne;
  }

  // The whole match found: the points below its lowest letter belong to it.
  LeftMatch Done(const BookCode* y) const {
    while (y >= begin && Fold(*y) == 0) --y;
    return {y + 1, false};
  }

  // Matches p[0 .. i] leftwards, the text read from y down.
  LeftMatch Left(std::ptrdiff_t i, const BookCode* y) const;

  // The highest match of p[0 .. n - 1] whose last character stands at or below
  // `position`; writes its length.
  const BookCode* Highest(size_t n, const BookCode* position, int32_t* length) const;
};

LeftMatch Matcher::Left(std::ptrdiff_t i, const BookCode* y) const {
  for (;;) {
    if (i < 0 || (i == 0 && p[0] == PatternAnyRun)) return Done(y);
    if (y < begin) return {};
    const uint16_t fold = Fold(*y);
    if (fold == 0) {
      --y;
      continue;
    }
    const BookCode q = p[i];
    if (q == PatternAnyRun) {
      int32_t prefixLength = 0;
      const BookCode* prefixEnd = Highest(size_t(i), y, &prefixLength);
      // A prefix that cannot end at or below y cannot end below a lower anchor.
      if (!prefixEnd) return {nullptr, true};
      return {prefixEnd - prefixLength + 1, false};
    }
    const bool same = q == PatternAnyOne || Fold(q) == fold;
    if (!spellingTolerant) {
      if (!same) return {};
      --i;
      --y;
      continue;
    }
    if (same) {
      LeftMatch straight = Left(i - 1, y - 1);
      if (straight.first || straight.noLowerAnchor) return straight;
    }
    if (IsMaterLectionis(fold) && !BeginsTextWord(y)) {
      LeftMatch passed = Left(i, y - 1);
      if (passed.first || passed.noLowerAnchor) return passed;
    }
    if (q != PatternAnyOne && IsMaterLectionis(Fold(q)) && !BeginsPatternWord(i)) return Left(i - 1, y);
    return {};
  }
}

const BookCode* Matcher::Highest(size_t n, const BookCode* position, int32_t* length) const {
  if (n == 0) return nullptr;
  const uint16_t anchor = Fold(p[n - 1]);
  for (const BookCode* x = position; x >= begin; --x) {
    if (Fold(*x) != anchor) continue;
    const LeftMatch rest = Left(std::ptrdiff_t(n) - 2, x - 1);
    if (rest.noLowerAnchor) return nullptr;
    if (!rest.first) continue;
    if (length) *length = int32_t(x - rest.first + 1);
    return x;
  }
  return nullptr;
}

}  // namespace

const BookCode* MatchBackward(const BookCode* begin, const BookCode* pattern,
                              const BookCode* position, int32_t* length,
                              const SearchOptions& options) {
  const Matcher matcher{begin, pattern, SearchFoldFor(options), options.spelling == Spelling::FullOrDefective};
  return matcher.Highest(std::strlen(reinterpret_cast<const char*>(pattern)), position, length);
}
