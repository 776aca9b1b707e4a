#include "search/search_fold.h"

namespace {

std::array<uint16_t, 256> MakeFoldTable() {
  std::array<uint16_t, 256> fold{};
  for (int code = 1; code < FirstTableCode; ++code) fold[code] = uint16_t(code);
  for (int code = FirstTableCode; code < 128; ++code) fold[code] = LetterFor(BookCode(code));
  for (int code = 128; code < 256; ++code) fold[code] = uint16_t(256 + code);
  return fold;
}

}  // namespace

// LetterTable is constant-initialised, so it is complete before this runs.
const std::array<uint16_t, 256> SearchFoldTable = MakeFoldTable();
