// Cells of a surface known to hold one colour, and the fill that skips them.

#include "platform/raster/known_cells.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/raster/records.h"

namespace {

// The code of a known colour, taken on its first fill while there is room;
// 0 once all are taken, and cells of that colour are then not known.
uint8_t ColourCode(RasterKnownCells* cells, uint32_t pixel) {
  for (int i = 0; i < cells->colourCount; ++i) {
    if (cells->colours[i] == pixel) return uint8_t(i + 1);
  }
  if (cells->colourCount == RasterKnownColours) return 0;
  cells->colours[cells->colourCount++] = pixel;
  return uint8_t(cells->colourCount);
}

uint64_t EightBytes(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

void RasterResetCells(RasterKnownCells* cells, int32_t width, int32_t height, bool white) {
  const bool off = cells->off;
  RasterFreeCells(cells);
  cells->off = off;
  if (off || width <= 0 || height <= 0) return;
  cells->perRow = (width + (1 << RasterCellShift) - 1) >> RasterCellShift;
  cells->rows = height;
  const size_t count = size_t(cells->perRow) * size_t(height);
  cells->cell = new (std::nothrow) uint8_t[count];
  if (!cells->cell) return;
  cells->colourCount = 0;
  std::memset(cells->cell, white ? ColourCode(cells, 0x00FFFFFFu) : 0, count);
}

void RasterFreeCells(RasterKnownCells* cells) {
  delete[] cells->cell;
  *cells = RasterKnownCells{};
}

void RasterForgetCells(PlatSurface s, const PlatRect& r) {
  RasterKnownCells& cells = s->cells;
  if (!cells.cell || RasterEmpty(r)) return;
  const int32_t first = r.left >> RasterCellShift, last = (r.right - 1) >> RasterCellShift;
  // Mostly a glyph's rows, a cell or two wide: stored directly, as a call to
  // memset for each row would cost more than the stores.
  uint8_t* known = cells.cell + size_t(r.top) * size_t(cells.perRow);
  for (int32_t y = r.top; y < r.bottom; ++y, known += cells.perRow) {
    known[first] = 0;
    known[last] = 0;
    if (last - first > 1) std::memset(known + first + 1, 0, size_t(last - first - 1));
  }
}

void RasterStopKnowingCells(PlatSurface s) {
  RasterFreeCells(&s->cells);
  s->cells.off = true;
}

void RasterFillKnown(PlatSurface s, const PlatRect& r, uint32_t pixel) {
  if (RasterEmpty(r)) return;
  RasterKnownCells& cells = s->cells;
  const uint32_t written = pixel | s->topByte;
  if (!cells.cell) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
      uint32_t* row = s->pixels + size_t(y) * s->stride;
      std::fill(row + r.left, row + r.right, written);
    }
    return;
  }
  const uint8_t code = ColourCode(&cells, pixel);
  const int32_t first = r.left >> RasterCellShift, last = (r.right - 1) >> RasterCellShift;
  // The last cell of a row ends at the surface's edge.
  const int32_t edge = s->width;
  auto holds = [code](uint8_t known) { return code != 0 && known == code; };
  // Most of a row is usually known: eight cells are tested at once.
  const uint64_t eight = code * 0x0101010101010101ull;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint8_t* known = cells.cell + size_t(y) * size_t(cells.perRow);
    uint32_t* row = s->pixels + size_t(y) * s->stride;
    int32_t c = first;
    while (c <= last) {
      if (code != 0 && c + 8 <= last + 1 && EightBytes(known + c) == eight) {
        c += 8;
        continue;
      }
      if (holds(known[c])) {
        ++c;
        continue;
      }
      // A run of cells to write, as one fill.
      int32_t end = c + 1;
      while (end <= last && !holds(known[end])) ++end;
      const int32_t from = std::max(r.left, c << RasterCellShift);
      const int32_t to = std::min(r.right, end << RasterCellShift);
      std::fill(row + from, row + to, written);
      std::memset(known + c, code, size_t(end - c));
      // A cell the fill covers only in part now holds two colours.
      if (from > (c << RasterCellShift)) known[c] = 0;
      if (to < std::min(end << RasterCellShift, edge)) known[end - 1] = 0;
      c = end;
    }
  }
}
