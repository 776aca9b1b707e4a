#include <cstring>

#include "platform/heap.h"
#include "text/display_map.h"

DisplayBuffer SharedDisplayBuffer = {nullptr, 0};

namespace {

// Four bytes per character: room for two 16-bit units each, plus the terminator.
char16_t* AllocateUnits(int32_t count) {
  return static_cast<char16_t*>(PlatAlloc(4 * (static_cast<size_t>(count) + 1)));
}

// Growing discards the old contents, so earlier results in this buffer become invalid.
char16_t* OutputFor(DisplayBuffer* buffer, int32_t count) {
  if (!buffer) return AllocateUnits(count);
  if (!buffer->units || buffer->capacity < count) {
    char16_t* fresh = AllocateUnits(count);
    PlatFree(buffer->units);
    buffer->units = fresh;
    buffer->capacity = count;
  }
  return buffer->units;
}

// Where the Windows-1255 letter table keeps the first Hebrew letter.
constexpr uint8_t FirstWindowsLetter = 224;

// The loop of MapToDisplay, made once with the points kept and once without, so
// that neither tests the setting at every character.
template <bool KeepPoints>
char16_t* MapCodes(const BookCode* text, DisplayBuffer* buffer, int32_t count, int32_t* extra,
                   int32_t base, bool reverse) {
  if (extra) *extra = 0;
  if (count < 0) count = 0;
  char16_t* out = OutputFor(buffer, count);
  if (!out) return nullptr;

  int32_t added = 0;
  char16_t* write = out;
  for (int32_t i = 0; i < count && text[i] != 0; ++i) {
    const BookCode b = KeepPoints ? text[i] : BareLetter(text[i]);
    if (b == 0) {
      --added;
    } else if (b < FirstTableCode || b > LastTableCode) {
      *write++ = b;
    } else if (base == CodeBaseUnicode) {
      const UnicodePair& pair = UnicodeFor(b);
      *write++ = pair.first;
      if (pair.second != 0) {
        *write++ = pair.second;
        ++added;
      }
    } else if (uint8_t letter = LetterFor(b)) {
      *write++ = letter;
    } else {
      --added;
    }
  }
  *write = 0;
  if (extra) *extra = added;

  if (count > 0 && reverse) {
    ReverseForDisplay(out, static_cast<int32_t>(write - out));
  }
  return out;
}

}  // namespace

char16_t* MapToDisplay(Reading reading, const BookCode* text, DisplayBuffer* buffer,
                       int32_t count, int32_t* extra) {
  const bool reverse = ReversesUnits(reading);
  if (reading.points == PointsShown::Yes) {
    return MapCodes<true>(text, buffer, count, extra, reading.codeBase, reverse);
  }
  return MapCodes<false>(text, buffer, count, extra, reading.codeBase, reverse);
}

// Goes through LetterTable and shifts back to book codes: a table byte of 226 gives 97 + 2 = 99.
BookCode BareLetter(BookCode code) {
  if (code < FirstTableCode || code > LastTableCode) return code;
  const uint8_t letter = LetterFor(code);
  if (letter >= FirstWindowsLetter) return BookCode(FirstLetterCode + (letter - FirstWindowsLetter));
  return letter;  // ASCII as it is; 0 for a vowel point
}
