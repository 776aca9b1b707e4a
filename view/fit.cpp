// How many leading characters of a text fit a width: by the width table, or as
// the platform measures them.

#include <algorithm>

#include "platform/drawing.h"
#include "text/display_map.h"
#include "view/fit_by_table.h"
#include "view/text_view.h"

namespace {

// Display units MapToDisplay writes for one character under `reading`.
int UnitsOf(BookCode b, Reading reading) {
  b = ShownLetter(b, reading.points);
  if (b == 0) return 0;
  if (b < FirstTableCode || b > LastTableCode) return 1;
  if (reading.codeBase == CodeBaseUnicode) return UnicodeFor(b).second ? 2 : 1;
  return LetterFor(b) ? 1 : 0;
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

ChunkFit FitChunkOf(PlatSurface dc, Reading reading, const BookCode* text, int32_t count,
                   int32_t maxWidth) {
  ChunkFit fit = {0, 0, false};
  int32_t extra = 0;
  char16_t* units = MapToDisplay(reading, text, &SharedDisplayBuffer, count, &extra);
  if (!units) return fit;
  const int32_t unitCount = count + extra;
  // Reverse mode writes the units of the last characters first; put them back
  // in the characters' order (mirrored brackets stay mirrored, as drawn).
  if (count > 0 && ReversesUnits(reading)) std::reverse(units, units + unitCount);

  int32_t fitUnits = 0;
  int32_t allWidth = 0;
  if (!PlatTextExtent(dc, units, unitCount, maxWidth, &fitUnits, &allWidth)) return fit;
  if (fitUnits >= unitCount) {
    fit = {count, allWidth, true};
    return fit;
  }
  // Back from units to whole characters: a character counts only when all its
  // units fit.
  int32_t taken = 0;
  int32_t takenUnits = 0;
  while (taken < count) {
    const int own = UnitsOf(text[taken], reading);
    if (takenUnits + own > fitUnits) break;
    takenUnits += own;
    ++taken;
  }
  fit.characters = taken;
  if (takenUnits > 0) PlatTextExtent(dc, units, takenUnits, maxWidth, nullptr, &fit.width);
  return fit;
}

}  // namespace

void MakeFitTable(const uint16_t* widths, uint32_t* fit) {
  for (int code = 0; code < FitTableSize; ++code) {
    const bool hasWidth =
        code >= FirstWidthCode && code <= LastWidthCode && !IsVowelPoint(BookCode(code));
    fit[code] = hasWidth ? widths[code - FirstWidthCode] : 0;
  }
  fit[0] = FitStop;
}

void FitByWidthTable(const uint32_t* fitTable, const BookCode* text, int32_t* width,
                     int32_t* count) {
  FitByTable<false>(fitTable, text, width, count);
}

void FitBackByWidthTable(const uint32_t* fitTable, const BookCode* end, int32_t* width,
                         int32_t* count) {
  FitByTable<true>(fitTable, end, width, count);
}

void MeasureFit(PlatSurface dc, Reading reading, const BookCode* text, int32_t* width,
                int32_t* count) {
  int32_t left = std::max<int32_t>(*width, 0);
  int32_t available = std::max<int32_t>(*count, 0);
  int32_t fitted = 0;
  int32_t fittedWidth = 0;
  while (available > 0 && text[fitted] != 0) {
    int32_t chunk = 0;
    while (chunk < std::min(available, FitChunk) && text[fitted + chunk] != 0) ++chunk;
    const ChunkFit fit = FitChunkOf(dc, reading, text + fitted, chunk, left);
    fitted += fit.characters;
    fittedWidth += fit.width;
    if (!fit.all) break;
    left -= fit.width;
    available -= chunk;
  }
  *width = fittedWidth;
  *count = fitted;
}
