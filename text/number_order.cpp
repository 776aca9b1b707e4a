/*
 * Finds each number in text that has already been reversed and reverses it once more in place,
 * stepping over all other units.
 */
#include "text/number_order.h"

#include <algorithm>

namespace {

bool IsDigit(char16_t u) { return u >= u'0' && u <= u'9'; }

bool IsNumberSeparator(char16_t u) {
  return u == u'.' || u == u',' || u == u':' || u == u'/' || u == u'-';
}

// A separator joins the number only when a digit follows: from "12.3." the run is "12.3" and the
// last dot stays outside.
int32_t EndOfNumber(const char16_t* units, int32_t count, int32_t at) {
  int32_t end = at;
  while (end < count) {
    if (IsDigit(units[end])) {
      ++end;
    } else if (IsNumberSeparator(units[end]) && end + 1 < count && IsDigit(units[end + 1])) {
      ++end;
    } else {
      break;
    }
  }
  return end;
}

}  // namespace

void KeepNumbersInReadingOrder(char16_t* units, int32_t count) {
  int32_t i = 0;
  while (i < count) {
    if (!IsDigit(units[i])) {
      ++i;
      continue;
    }
    const int32_t end = EndOfNumber(units, count, i);
    std::reverse(units + i, units + end);
    i = end;
  }
}
