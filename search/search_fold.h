#pragma once
// The fold through which the matcher compares BookCode characters: pointed
// letters fold onto their plain letter, ASCII onto itself, vowel points to 0.
//
//   if (SearchFold(text[x]) == SearchFold(pattern[i])) ...   // same letter
//   if (SearchFold(text[x]) == 0) ...                          // ignorable
//
// Codes outside the letter table keep distinct folds that never equal a letter's:
// 1..15 fold to themselves, 128..255 to 256 + code. A typed U+00E9 arrives in the
// pattern as 233, which is also the fold of the letter 106; folding it above 255
// keeps it from matching that letter.

#include <array>
#include <cstdint>

#include "text/book_code.h"

extern const std::array<uint16_t, 256> SearchFoldTable;

inline uint16_t SearchFold(BookCode code) { return SearchFoldTable[code]; }
