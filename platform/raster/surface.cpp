// Memory surfaces: their pixels, size, state and the copy between them.

#include "platform/raster/surface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/raster/large_pages.h"
#include "platform/raster/records.h"

namespace {

// Surfaces above this many pixels are refused rather than attempted.
constexpr int64_t kMaxPixels = int64_t(1) << 26;

PlatSurfaceRec* g_liveSurfaces = nullptr;

uint32_t* NewWhitePixels(int32_t width, int32_t height) {
  size_t count = size_t(width) * size_t(height);
  uint32_t* pixels = new (std::nothrow) uint32_t[count ? count : 1];
  if (pixels) RasterPreferLargePages(pixels, count * sizeof *pixels);
  if (pixels) std::fill(pixels, pixels + count, 0x00FFFFFFu);
  return pixels;
}

bool SizeAcceptable(int32_t width, int32_t height) {
  return width >= 0 && height >= 0 && int64_t(width) * height <= kMaxPixels;
}

// What a surface left without pixels points at: drawing is clipped to 0 x 0.
uint32_t g_noPixels = 0;

void FreePixels(PlatSurfaceRec* s) {
  if (!s->borrowed && s->pixels != &g_noPixels) delete[] s->pixels;
  s->borrowed = false;
}

}  // namespace

PlatSurface RasterCreateSurface(int32_t width, int32_t height) {
  if (!SizeAcceptable(width, height)) return nullptr;
  uint32_t* pixels = NewWhitePixels(width, height);
  if (!pixels) return nullptr;
  PlatSurfaceRec* s = new (std::nothrow) PlatSurfaceRec{};
  if (!s) {
    delete[] pixels;
    return nullptr;
  }
  s->pixels = pixels;
  s->width = width;
  s->height = height;
  s->stride = width;
  s->lastFill = 0xFFFFFF;
  s->font = nullptr;
  s->pen = RasterDefaultPen();
  s->brush = RasterDefaultBrush();
  s->textColour = PlatRgb(0, 0, 0);
  s->backColour = PlatRgb(255, 255, 255);
  s->backMode = PlatOpaque;
  s->changed = {0, 0, width, height};
  RasterResetCells(&s->cells, width, height, true);
  s->nextLive = g_liveSurfaces;
  s->prevLive = nullptr;
  if (g_liveSurfaces) g_liveSurfaces->prevLive = s;
  g_liveSurfaces = s;
  return s;
}

bool RasterResizeSurface(PlatSurface s, int32_t width, int32_t height) {
  if (!s || !SizeAcceptable(width, height)) return false;
  uint32_t* pixels = NewWhitePixels(width, height);
  if (!pixels) return false;
  int32_t w = std::min(width, s->width), h = std::min(height, s->height);
  for (int32_t y = 0; y < h; ++y) {
    std::memcpy(pixels + size_t(y) * width, s->pixels + size_t(y) * s->stride,
                size_t(w) * sizeof(uint32_t));
  }
  FreePixels(s);
  s->pixels = pixels;
  s->width = width;
  s->height = height;
  s->stride = width;
  s->changed = {0, 0, width, height};
  RasterResetCells(&s->cells, width, height, false);
  return true;
}

void RasterBorrowPixels(PlatSurface s, uint32_t* pixels, int32_t stride) {
  if (!s || !pixels || stride < s->width || s->pixels == pixels) return;
  for (int32_t y = 0; y < s->height; ++y) {
    std::memcpy(pixels + size_t(y) * stride, s->pixels + size_t(y) * s->stride,
                size_t(s->width) * sizeof(uint32_t));
  }
  FreePixels(s);
  s->pixels = pixels;
  s->stride = stride;
  s->borrowed = true;
  // The lender may write there too (its widgets over the surface).
  RasterResetCells(&s->cells, s->width, s->height, false);
}

void RasterLenderWrote(PlatSurface s, const PlatRect& r) {
  if (s && s->borrowed) RasterForgetCells(s, RasterClip(s, r));
}

bool RasterDrawsInto(PlatSurface s, const uint32_t* pixels) {
  return s && s->borrowed && s->pixels == pixels;
}

bool RasterUseOwnPixels(PlatSurface s, bool keep) {
  if (!s || !s->borrowed) return true;
  uint32_t* pixels = NewWhitePixels(s->width, s->height);
  if (!pixels) {
    s->pixels = &g_noPixels;
    s->borrowed = false;
    s->width = s->height = s->stride = 0;
    s->changed = {0, 0, 0, 0};
    RasterResetCells(&s->cells, 0, 0, false);
    return false;
  }
  for (int32_t y = 0; keep && y < s->height; ++y) {
    const uint32_t* from = s->pixels + size_t(y) * s->stride;
    uint32_t* to = pixels + size_t(y) * s->width;
    for (int32_t x = 0; x < s->width; ++x) to[x] = from[x] & 0x00FFFFFFu;
  }
  s->pixels = pixels;
  s->borrowed = false;
  s->stride = s->width;
  if (!keep) s->changed = {0, 0, s->width, s->height};
  // What the lender's widgets left in the pixels is not known.
  RasterResetCells(&s->cells, s->width, s->height, false);
  return true;
}

PlatSurface PlatCreateMemorySurface(PlatSurface, int32_t width, int32_t height) {
  return RasterCreateSurface(width, height);
}

void PlatDeleteSurface(PlatSurface s) {
  if (!s) return;
  if (s->prevLive) s->prevLive->nextLive = s->nextLive;
  else g_liveSurfaces = s->nextLive;
  if (s->nextLive) s->nextLive->prevLive = s->prevLive;
  FreePixels(s);
  RasterFreeCells(&s->cells);
  delete s;
}

void PlatSurfaceSize(PlatSurface s, int32_t* width, int32_t* height) {
  if (width) *width = s ? s->width : 0;
  if (height) *height = s ? s->height : 0;
}

const uint32_t* RasterSurfacePixels(PlatSurface s) { return s ? s->pixels : nullptr; }

uint32_t* RasterSurfacePixelsToWrite(PlatSurface s) {
  if (!s) return nullptr;
  RasterForgetCells(s, {0, 0, s->width, s->height});
  return s->pixels;
}
int32_t RasterSurfaceStride(PlatSurface s) { return s ? s->stride : 0; }

uint32_t RasterPixel(PlatSurface s, int32_t x, int32_t y) {
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
  return s->pixels[size_t(y) * s->stride + x] & 0x00FFFFFFu;
}

PlatRect RasterClip(PlatSurface s, const PlatRect& r) {
  return RasterIntersect(r, PlatRect{0, 0, s->width, s->height});
}

namespace {

void GrowChanged(PlatSurface s, const PlatRect& r) {
  PlatRect& c = s->changed;
  if (RasterEmpty(c)) {
    c = r;
    return;
  }
  c = {std::min(c.left, r.left), std::min(c.top, r.top), std::max(c.right, r.right),
       std::max(c.bottom, r.bottom)};
}

}  // namespace

void RasterMarkChanged(PlatSurface s, const PlatRect& r) {
  if (RasterEmpty(r)) return;
  GrowChanged(s, r);
  RasterForgetCells(s, r);
}

bool RasterTakeChanged(PlatSurface s, PlatRect* changed) {
  PlatRect taken = s ? RasterClip(s, s->changed) : PlatRect{0, 0, 0, 0};
  if (s) s->changed = {0, 0, 0, 0};
  const bool any = !RasterEmpty(taken);
  if (changed) *changed = any ? taken : PlatRect{0, 0, 0, 0};
  return any;
}

void RasterFillClipped(PlatSurface s, const PlatRect& r, uint32_t pixel) {
  if (RasterEmpty(r)) return;
  GrowChanged(s, r);
  // Rules, outlines and underlines are a pixel or two thick and drawn after the
  // background they stand on: text that follows still lands on that background.
  constexpr int32_t kThinFill = 3;
  if (r.right - r.left > kThinFill && r.bottom - r.top > kThinFill) s->lastFill = pixel;
  RasterFillKnown(s, r, pixel);
}

void PlatCopySurface(PlatSurface target, int32_t x, int32_t y, int32_t w, int32_t h,
                     PlatSurface source, int32_t sx, int32_t sy) {
  if (!target || !source || w <= 0 || h <= 0) return;
  // Clip the block against both surfaces, moving both corners together.
  int64_t tx = x, ty = y, fx = sx, fy = sy, cw = w, ch = h;
  if (fx < 0) { tx -= fx; cw += fx; fx = 0; }
  if (fy < 0) { ty -= fy; ch += fy; fy = 0; }
  if (tx < 0) { fx -= tx; cw += tx; tx = 0; }
  if (ty < 0) { fy -= ty; ch += ty; ty = 0; }
  cw = std::min({cw, int64_t(source->width) - fx, int64_t(target->width) - tx});
  ch = std::min({ch, int64_t(source->height) - fy, int64_t(target->height) - ty});
  if (cw <= 0 || ch <= 0) return;
  RasterMarkChanged(target, {int32_t(tx), int32_t(ty), int32_t(tx + cw), int32_t(ty + ch)});
  // Rows go bottom-up when a surface is copied onto itself further down.
  bool upwards = target == source && ty > fy;
  for (int64_t i = 0; i < ch; ++i) {
    int64_t row = upwards ? ch - 1 - i : i;
    uint32_t* to = target->pixels + size_t(ty + row) * target->stride + tx;
    const uint32_t* from = source->pixels + size_t(fy + row) * source->stride + fx;
    std::memmove(to, from, size_t(cw) * sizeof(uint32_t));
  }
}

PlatFont PlatSelectFont(PlatSurface s, PlatFont font) {
  if (!s || !font) return nullptr;
  PlatFont previous = s->font ? s->font : RasterStockFont();
  s->font = font;
  return previous;
}

PlatPen PlatSelectPen(PlatSurface s, PlatPen pen) {
  if (!s || !pen) return nullptr;
  PlatPen previous = s->pen;
  s->pen = pen;
  return previous;
}

PlatBrush PlatSelectBrush(PlatSurface s, PlatBrush brush) {
  if (!s || !brush) return nullptr;
  PlatBrush previous = s->brush;
  s->brush = brush;
  return previous;
}

PlatColour PlatSetTextColour(PlatSurface s, PlatColour colour) {
  if (!s) return 0;
  PlatColour previous = s->textColour;
  s->textColour = colour & 0x00FFFFFFu;
  return previous;
}

PlatColour PlatSetBackColour(PlatSurface s, PlatColour colour) {
  if (!s) return 0;
  PlatColour previous = s->backColour;
  s->backColour = colour & 0x00FFFFFFu;
  return previous;
}

int PlatSetBackMode(PlatSurface s, int mode) {
  if (!s || (mode != PlatOpaque && mode != PlatTransparent)) return 0;
  int previous = s->backMode;
  s->backMode = mode;
  return previous;
}

void RasterForgetPen(PlatPen pen) {
  for (PlatSurfaceRec* s = g_liveSurfaces; s; s = s->nextLive) {
    if (s->pen == pen) s->pen = RasterDefaultPen();
  }
}

void RasterForgetBrush(PlatBrush brush) {
  for (PlatSurfaceRec* s = g_liveSurfaces; s; s = s->nextLive) {
    if (s->brush == brush) s->brush = RasterDefaultBrush();
  }
}

void RasterForgetFont(PlatFont font) {
  for (PlatSurfaceRec* s = g_liveSurfaces; s; s = s->nextLive) {
    if (s->font == font) s->font = nullptr;
  }
}

int32_t PlatPixelsPerInch(PlatSurface) { return 96; }
