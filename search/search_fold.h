#pragma once
// The folds through which the matcher compares BookCode characters: pointed
// letters fold onto their plain letter, ASCII onto itself, vowel points to 0.
// A second table also folds each final letter onto its normal form.
//
//   const SearchFoldTable& fold = SearchFoldFor(options);
//   if (fold[text[x]] == fold[pattern[i]]) ...   // same letter
//   if (fold[text[x]] == 0) ...                  // ignorable
//
// Codes outside the letter table keep distinct folds that never equal a letter's:
// 1..15 fold to themselves, 128..255 to 256 + code. A typed U+00E9 arrives in the
// pattern as 233, which is also the fold of the letter 106; folding it above 255
// keeps it from matching that letter.

#include <array>
#include <cstdint>

#include "search/search_options.h"
#include "text/book_code.h"

using SearchFoldTable = std::array<uint16_t, 256>;

extern const SearchFoldTable PlainSearchFold;
extern const SearchFoldTable FinalsAsNormalSearchFold;

inline const SearchFoldTable& SearchFoldFor(const SearchOptions& options) {
  return options.finals == FinalLetters::MatchNormal ? FinalsAsNormalSearchFold : PlainSearchFold;
}

inline uint16_t SearchFold(BookCode code) { return PlainSearchFold[code]; }

// The folds of the letters a full spelling adds inside a word: vav and yod.
constexpr uint16_t VavFold = 229, YodFold = 233;
inline bool IsMaterLectionis(uint16_t fold) { return fold == VavFold || fold == YodFold; }
// Whether a fold is a Hebrew letter's (Windows-1255 224..250).
inline bool IsLetterFold(uint16_t fold) { return fold >= 224 && fold <= 250; }
