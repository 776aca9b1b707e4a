// Pens, brushes, filled rectangles and outlined rectangles.

#include <algorithm>
#include <new>

#include "platform/raster/records.h"
#include "platform/raster/surface.h"

namespace {
PlatBrushRec g_whiteBrush{PlatRgb(255, 255, 255), true};
PlatBrushRec g_blackBrush{PlatRgb(0, 0, 0), true};
PlatPenRec g_blackPen{PlatRgb(0, 0, 0), true};
}  // namespace

PlatPen RasterDefaultPen() { return &g_blackPen; }
PlatBrush RasterDefaultBrush() { return &g_whiteBrush; }

PlatBrush PlatStockBrush(int kind) {
  if (kind == PlatWhiteBrush) return &g_whiteBrush;
  if (kind == PlatBlackBrush) return &g_blackBrush;
  return nullptr;
}

PlatBrush PlatCreateSolidBrush(PlatColour colour) {
  return new (std::nothrow) PlatBrushRec{colour & 0x00FFFFFFu, false};
}

void PlatDeleteBrush(PlatBrush brush) {
  if (!brush || brush->stock) return;
  RasterForgetBrush(brush);
  delete brush;
}

PlatPen PlatCreatePen(PlatColour colour) {
  return new (std::nothrow) PlatPenRec{colour & 0x00FFFFFFu, false};
}

void PlatDeletePen(PlatPen pen) {
  if (!pen || pen->stock) return;
  RasterForgetPen(pen);
  delete pen;
}

void PlatFillRect(PlatSurface surface, const PlatRect* rect, PlatBrush brush) {
  if (!surface || !rect || !brush) return;
  RasterFillClipped(surface, RasterClip(surface, RasterToDevice(surface, *rect)),
                    RasterPixelFromColour(brush->colour));
}

// The outline takes the outermost ring of logical pixels of [left, right) x
// [top, bottom) (its device pixels at a larger scale); the brush fills what
// lies inside it. Reversed corners are put in order first.
void PlatRectangle(PlatSurface surface, int32_t left, int32_t top, int32_t right,
                   int32_t bottom) {
  if (!surface) return;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right == left || bottom == top) return;
  // Edges far outside the surface are brought in to just outside it: what shows
  // is the same, and the arithmetic below cannot overflow.
  auto near = [](int32_t v, int32_t size) { return std::clamp(v, -2, size + 2); };
  left = near(left, surface->logicalWidth);
  right = near(right, surface->logicalWidth);
  top = near(top, surface->logicalHeight);
  bottom = near(bottom, surface->logicalHeight);
  uint32_t pen = RasterPixelFromColour(surface->pen->colour);
  uint32_t brush = RasterPixelFromColour(surface->brush->colour);
  auto fill = [&](int32_t l, int32_t t, int32_t r, int32_t b, uint32_t pixel) {
    RasterFillClipped(surface, RasterClip(surface, RasterToDevice(surface, PlatRect{l, t, r, b})), pixel);
  };
  fill(left + 1, top + 1, right - 1, bottom - 1, brush);
  fill(left, top, right, top + 1, pen);
  fill(left, bottom - 1, right, bottom, pen);
  fill(left, top, left + 1, bottom, pen);
  fill(right - 1, top, right, bottom, pen);
}
