// The width-table fit itself, inline, for the layout pass to fit each line
// without a call: FitByTable<false>(table, text, &width, &count) fits from
// text[0] on, FitByTable<true>(table, end, &width, &count) from end[-1] back.
// Everyone else calls FitByWidthTable or FitBackByWidthTable (text_view.h).

#pragma once

#include <algorithm>
#include <cstdint>

#include "view/text_view.h"

namespace fit_detail {

// Characters added up before one test against the room left: their loads do
// not wait on each other, and a line's test is mispredicted once, not once
// per character. A block that passes the room is fitted again a character at
// a time. Blocks of 4 and 16 measured slower.
constexpr int32_t FitBlock = 8;

// Widths add up in 64 bits, so that FitStop seen several times in a block
// still passes any maximum.
inline uint64_t BlockWidth(const uint32_t* fitTable, const BookCode* t) {
  uint64_t sum = 0;
  for (int32_t i = 0; i < FitBlock; ++i) sum += fitTable[t[i]];
  return sum;
}

}  // namespace fit_detail

// Vowel points come and go at random in real text, and a branch on them would
// be mispredicted often enough to cost more than the loop: they are taken
// through the table with no width. The text's end passes any maximum through
// FitStop, so it needs no test of its own. `Back` reads the characters from
// text[-1] down; a block's width is the same read either way.
template <bool Back>
inline void FitByTable(const uint32_t* fitTable, const BookCode* text, int32_t* width,
                       int32_t* count) {
  using fit_detail::FitBlock;
  if (!fitTable) {
    *width = 0;
    return;
  }
  // A negative maximum would, compared unsigned, let every character fit.
  const uint64_t maxWidth = uint64_t(std::max<int32_t>(*width, 0));
  const int32_t most = *count;
  uint64_t taken = 0;
  int32_t n = 0;
  for (; most - n >= FitBlock; n += FitBlock) {
    const BookCode* block = Back ? text - n - FitBlock : text + n;
    const uint64_t sum = taken + fit_detail::BlockWidth(fitTable, block);
    if (sum > maxWidth) break;
    taken = sum;
  }
  for (; n < most; ++n) {
    const uint64_t sum = taken + fitTable[Back ? text[-1 - n] : text[n]];
    if (sum > maxWidth) break;
    taken = sum;
  }
  *width = int32_t(taken);
  *count = n;
}
