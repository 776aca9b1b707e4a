// How many leading characters of a text fit a width: by the width table, or as
// the platform measures them.

#include <algorithm>

#include "text/display_map.h"
#include "view/text_view.h"

namespace {

// Display units MapForReading writes for one character under `base`.
int UnitsOf(BookCode b, int32_t base) {
  b = ShownLetter(b);
  if (b == 0) return 0;
  if (b < FirstTableCode || b > LastTableCode) return 1;
  if (base == CodeBaseUnicode) return UnicodeFor(b).second ? 2 : 1;
  return LetterFor(b) ? 1 : 0;
}

bool MappingReverses(int32_t count) {
  return count > 0 && AppState.ReadingFont.CodeBase != CodeBaseLatin &&
         (AppState.Flags & FlagReverse);
}

// Characters are mapped and measured a chunk at a time, so that a line costs
// about its own length and not that of the rest of its paragraph. Advances add
// up with no kerning, so measuring in chunks gives the same widths.
constexpr int32_t FitChunk = 24;

struct ChunkFit {
  int32_t characters;  // whole characters of the chunk that fit
  int32_t width;       // their width
  bool all;            // every character of the chunk fit
};

ChunkFit FitChunkOf(PlatSurface dc, const BookCode* text, int32_t count, int32_t maxWidth) {
  ChunkFit fit = {0, 0, false};
  int32_t extra = 0;
  char16_t* units = MapForReading(text, &SharedDisplayBuffer, count, &extra);
  if (!units) return fit;
  const int32_t unitCount = count + extra;
  // Reverse mode writes the units of the last characters first; put them back
  // in the characters' order (mirrored brackets stay mirrored, as drawn).
  if (MappingReverses(count)) std::reverse(units, units + unitCount);

  int32_t fitUnits = 0;
  int32_t allWidth = 0;
  if (!PlatTextExtent(dc, units, unitCount, maxWidth, &fitUnits, &allWidth)) return fit;
  if (fitUnits >= unitCount) {
    fit = {count, allWidth, true};
    return fit;
  }
  // Back from units to whole characters: a character counts only when all its
  // units fit.
  const int32_t base = AppState.ReadingFont.CodeBase;
  int32_t taken = 0;
  int32_t takenUnits = 0;
  while (taken < count) {
    const int own = UnitsOf(text[taken], base);
    if (takenUnits + own > fitUnits) break;
    takenUnits += own;
    ++taken;
  }
  fit.characters = taken;
  if (takenUnits > 0) PlatTextExtent(dc, units, takenUnits, maxWidth, nullptr, &fit.width);
  return fit;
}

// The width a character adds through the width table, without branches on the
// character: vowel points come and go at random in real text, and a branch on
// them is mispredicted often enough to cost three times the loop. Codes
// outside 16..127 and the vowel points (0 in a built table, skipped for any
// other) add nothing; the clamp keeps the read inside the table for them.
inline uint32_t TableWidth(const uint16_t* table, BookCode code) {
  const uint32_t b = code;
  const uint32_t index = b - uint32_t(FirstWidthCode);
  const bool inTable = index < uint32_t(WidthTableSize);
  const bool point =
      b - uint32_t(FirstVowelPointCode) <= uint32_t(LastVowelPointCode - FirstVowelPointCode);
  const uint32_t counts = 0u - uint32_t(inTable & !point);
  return table[std::min(index, uint32_t(WidthTableSize - 1))] & counts;
}

}  // namespace

void FitByWidthTable(const uint16_t* table, const BookCode* text, int32_t* width,
                     int32_t* count) {
  if (!table) {
    *width = 0;
    return;
  }
  // A negative maximum would, compared unsigned, let every character fit.
  const uint32_t maxWidth = uint32_t(std::max<int32_t>(*width, 0));
  const int32_t most = *count;
  uint32_t taken = 0;
  int32_t n = 0;
  for (; n < most && text[n] != 0; ++n) {
    const uint32_t sum = taken + TableWidth(table, text[n]);
    if (sum > maxWidth) break;
    taken = sum;
  }
  *width = int32_t(taken);
  *count = n;
}

void MeasureFit(PlatSurface dc, const BookCode* text, int32_t* width, int32_t* count) {
  int32_t left = std::max<int32_t>(*width, 0);
  int32_t available = std::max<int32_t>(*count, 0);
  int32_t fitted = 0;
  int32_t fittedWidth = 0;
  while (available > 0 && text[fitted] != 0) {
    int32_t chunk = 0;
    while (chunk < std::min(available, FitChunk) && text[fitted + chunk] != 0) ++chunk;
    const ChunkFit fit = FitChunkOf(dc, text + fitted, chunk, left);
    fitted += fit.characters;
    fittedWidth += fit.width;
    if (!fit.all) break;
    left -= fit.width;
    available -= chunk;
  }
  *width = fittedWidth;
  *count = fitted;
}
