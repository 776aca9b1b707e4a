#include "search/search_fold.h"

namespace {

SearchFoldTable MakePlainFold() {
  SearchFoldTable fold{};
  for (int code = 1; code < FirstTableCode; ++code) fold[code] = uint16_t(code);
  for (int code = FirstTableCode; code < 128; ++code) fold[code] = LetterFor(BookCode(code));
  for (int code = 128; code < 256; ++code) fold[code] = uint16_t(256 + code);
  return fold;
}

// Each final letter's fold (Windows-1255) is one below its normal form's.
SearchFoldTable MakeFinalsAsNormalFold() {
  constexpr uint16_t Finals[] = {234, 237, 239, 243, 245};  // ך ם ן ף ץ
  SearchFoldTable fold = MakePlainFold();
  for (uint16_t& f : fold) {
    for (uint16_t final : Finals) {
      if (f == final) f = uint16_t(final + 1);
    }
  }
  return fold;
}

}  // namespace

// LetterTable is constant-initialised, so it is complete before these run.
const SearchFoldTable PlainSearchFold = MakePlainFold();
const SearchFoldTable FinalsAsNormalSearchFold = MakeFinalsAsNormalFold();
