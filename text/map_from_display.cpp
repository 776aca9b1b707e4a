#include <cstddef>

#include "state/app_state.h"
#include "text/display_map.h"

void MapFromDisplay(const char16_t* typed) {
  const int32_t base = AppState.ReadingFont.CodeBase;
  const size_t limit = sizeof AppState.SearchString - 1;
  size_t n = 0;
  for (const char16_t* u = typed; *u != 0 && n < limit; ++u) {
    if (*u >= base && *u < base + HebrewLetterCount) {
      AppState.SearchString[n++] = static_cast<uint8_t>(FirstLetterCode + (*u - base));
    } else if (*u == u' ') {
      if (u[1] != u' ') AppState.SearchString[n++] = ' ';
    } else {
      AppState.SearchString[n++] = static_cast<uint8_t>(*u & 0xFF);
    }
  }
  AppState.SearchString[n] = 0;
}
