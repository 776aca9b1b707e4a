/*
 * Reverses a code sequence in one forward pass over the input, filling an equally long output from
 * its back and copying each number as a block so its digits keep their order.
 */
#include "tools/bookc/storage_order.h"

namespace bookc {
namespace {

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

bool IsNumberSeparator(uint8_t c) {
  return c == '.' || c == ',' || c == ':' || c == '/' || c == '-';
}

uint8_t Mirrored(uint8_t c) {
  switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '<': return '>';
    case '>': return '<';
    default: return c;
  }
}

// The end of the digit run starting at `at`: digits, and separators that
// stand between two digits.
size_t EndOfNumber(const std::vector<uint8_t>& codes, size_t at) {
  size_t end = at;
  while (end < codes.size()) {
    if (IsDigit(codes[end])) {
      // A separator joins the run only when a digit follows, so "3.5" is one run, while in "3."
      // the run ends before the point.
      ++end;
    } else if (IsNumberSeparator(codes[end]) && end + 1 < codes.size() && IsDigit(codes[end + 1])) {
      ++end;
    } else {
      break;
    }
  }
  return end;
}

}  // namespace

std::vector<uint8_t> ToStorageOrder(const std::vector<uint8_t>& codes) {
  std::vector<uint8_t> out(codes.size());
  size_t write = codes.size();  // fills from the back
  size_t i = 0;
  while (i < codes.size()) {
    if (IsDigit(codes[i])) {
      const size_t end = EndOfNumber(codes, i);
      // Steps back by the whole run, then copies it forwards: for "a12", 'a' lands in out[2],
      // write drops from 2 to 0, and the result is "12a".
      write -= end - i;
      for (size_t k = i; k < end; ++k) out[write + (k - i)] = codes[k];
      i = end;
    } else {
      out[--write] = Mirrored(codes[i]);
      ++i;
    }
  }
  return out;
}

}  // namespace bookc
