#pragma once
// A search pattern: at most 33 BookCode characters ("*" any run, "?" one
// character), ended by a 0. Made from the typed field by MapFromDisplay
// (text/display_map.h), matched by FindPattern (search/find_pattern.h).
//
//   const SearchPattern pattern = MapFromDisplay(u"\u05D0*", CodeBaseUnicode);
//   if (!pattern.IsEmpty()) FindPattern(text, start, pattern, &length);

#include <cstddef>

#include "text/book_code.h"

constexpr size_t SearchPatternCapacity = 33;

struct SearchPattern {
  BookCode codes[SearchPatternCapacity + 1];  // 0-terminated; the last is always 0

  bool IsEmpty() const { return codes[0] == 0; }
  // Characters before the 0 (never more than the capacity).
  size_t Length() const {
    size_t n = 0;
    while (n < SearchPatternCapacity && codes[n] != 0) ++n;
    return n;
  }
};
