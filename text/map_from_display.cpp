#include "text/display_map.h"

SearchPattern MapFromDisplay(const char16_t* typed, int32_t codeBase) {
  SearchPattern pattern{};
  size_t n = 0;
  for (const char16_t* u = typed; *u != 0 && n < SearchPatternCapacity; ++u) {
    if (*u >= codeBase && *u < codeBase + HebrewLetterCount) {
      pattern.codes[n++] = static_cast<BookCode>(FirstLetterCode + (*u - codeBase));
    } else if (*u == u' ') {
      if (u[1] != u' ') pattern.codes[n++] = ' ';
    } else {
      pattern.codes[n++] = static_cast<BookCode>(*u & 0xFF);
    }
  }
  pattern.codes[n] = 0;
  return pattern;
}
