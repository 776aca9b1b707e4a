// Memory surfaces: their pixels, size, state and the copy between them.

#include "platform/raster/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/raster/large_pages.h"
#include "platform/raster/night_ink.h"
#include "platform/raster/records.h"

namespace {

// Surfaces above this many pixels are refused rather than attempted.
constexpr int64_t kMaxPixels = int64_t(1) << 26;

// Head of a doubly linked list: RasterCreateSurface pushes new records at the front,
// PlatDeleteSurface unlinks them, and the RasterForget functions walk it to reach surfaces that
// still have a deleted pen, brush or font selected.
PlatSurfaceRec* g_liveSurfaces = nullptr;

// The device pixel ratios a surface is made for.
constexpr double kMinScale = 1.0, kMaxScale = 8.0;

constexpr uint32_t kWhite = 0x00FFFFFFu;

// Pixels not yet written.
uint32_t* NewPixels(int32_t width, int32_t height) {
  size_t count = size_t(width) * size_t(height);
  uint32_t* pixels = new (std::nothrow) uint32_t[count ? count : 1];
  if (pixels) RasterPreferLargePages(pixels, count * sizeof *pixels);
  return pixels;
}

// New pixels of one colour: white paper as the surface holds it.
uint32_t* NewPaperPixels(int32_t width, int32_t height, uint32_t paper) {
  uint32_t* pixels = NewPixels(width, height);
  if (pixels) std::fill(pixels, pixels + size_t(width) * size_t(height), paper);
  return pixels;
}

bool SizeAcceptable(int32_t width, int32_t height) {
  // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. A side of
  // 0 is accepted, and 8192 x 8192 is exactly the limit.
  return width >= 0 && height >= 0 && int64_t(width) * height <= kMaxPixels;
}

// What a surface left without pixels points at: drawing is clipped to 0 x 0.
uint32_t g_noPixels = 0;

void FreePixels(PlatSurfaceRec* s) {
  if (!s->borrowed && s->pixels != &g_noPixels) delete[] s->pixels;
  s->borrowed = false;
  s->topByte = 0;
}

// A row of pixels with their top byte cleared, as a surface's own hold them.
void CopyClear(uint32_t* __restrict to, const uint32_t* __restrict from, int32_t count) {
  for (int32_t x = 0; x < count; ++x) to[x] = from[x] & 0x00FFFFFFu;
}

// A row of pixels with `top` as their top byte; the rows may overlap (a
// surface copied onto itself), the target then at or before the source.
void CopyWithTop(uint32_t* to, const uint32_t* from, int64_t count, uint32_t top) {
  for (int64_t x = 0; x < count; ++x) to[x] = (from[x] & 0x00FFFFFFu) | top;
}

}  // namespace

PlatSurface RasterCreateSurface(int32_t width, int32_t height) {
  if (!SizeAcceptable(width, height)) return nullptr;
  uint32_t* pixels = NewPaperPixels(width, height, kWhite);
  if (!pixels) return nullptr;
  PlatSurfaceRec* s = new (std::nothrow) PlatSurfaceRec{};
  if (!s) {
    delete[] pixels;
    return nullptr;
  }
  s->pixels = pixels;
  s->width = s->logicalWidth = width;
  s->height = s->logicalHeight = height;
  s->stride = width;
  s->scale = 1.0;
  s->colours = RasterColours::Day;
  s->lastFill = s->lastFillDay = kWhite;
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

namespace {

// New pixels of `deviceWidth` x `deviceHeight`, keeping the area both sizes
// share when `keep`.
bool Reallocate(PlatSurface s, int32_t deviceWidth, int32_t deviceHeight, bool keep) {
  if (!SizeAcceptable(deviceWidth, deviceHeight)) return false;
  uint32_t* pixels = NewPixels(deviceWidth, deviceHeight);
  if (!pixels) return false;
  // Each pixel is written once: copied where both sizes share it, else white.
  const int32_t w = keep ? std::min(deviceWidth, s->width) : 0, h = keep ? std::min(deviceHeight, s->height) : 0;
  for (int32_t y = 0; y < deviceHeight; ++y) {
    uint32_t* row = pixels + size_t(y) * deviceWidth;
    const int32_t kept = y < h ? w : 0;
    if (kept) CopyClear(row, s->pixels + size_t(y) * s->stride, kept);
    std::fill(row + kept, row + deviceWidth, RasterHeld(s, kWhite));
  }
  FreePixels(s);
  RasterForgetAllInk(s);
  s->pixels = pixels;
  s->width = deviceWidth;
  s->height = deviceHeight;
  s->stride = deviceWidth;
  s->changed = {0, 0, deviceWidth, deviceHeight};
  RasterResetCells(&s->cells, deviceWidth, deviceHeight, false);
  return true;
}

}  // namespace

bool RasterResizeSurface(PlatSurface s, int32_t width, int32_t height) {
  if (!s || width < 0 || height < 0) return false;
  if (!Reallocate(s, int32_t(RasterToDevice(s, width)), int32_t(RasterToDevice(s, height)), true)) return false;
  s->logicalWidth = width;
  s->logicalHeight = height;
  return true;
}

bool RasterSetSurfaceScale(PlatSurface s, double scale) {
  if (!s || !(scale >= kMinScale && scale <= kMaxScale)) return false;
  if (scale == s->scale) return true;
  const double old = s->scale;
  s->scale = scale;
  if (!Reallocate(s, int32_t(RasterToDevice(s, s->logicalWidth)), int32_t(RasterToDevice(s, s->logicalHeight)), false)) {
    s->scale = old;
    return false;
  }
  return true;
}

double RasterSurfaceScale(PlatSurface s) { return s ? s->scale : 1.0; }

void RasterSurfaceDeviceSize(PlatSurface s, int32_t* width, int32_t* height) {
  if (width) *width = s ? s->width : 0;
  if (height) *height = s ? s->height : 0;
}

void RasterBorrowPixels(PlatSurface s, uint32_t* pixels, int32_t stride, LentTopByte topByte) {
  if (!s || !pixels || stride < s->width || s->pixels == pixels) return;
  const uint32_t top = topByte == LentTopByte::Opaque ? 0xFF000000u : 0;
  for (int32_t y = 0; y < s->height; ++y) {
    CopyWithTop(pixels + size_t(y) * stride, s->pixels + size_t(y) * s->stride, s->width, top);
  }
  FreePixels(s);
  RasterForgetAllInk(s);
  s->pixels = pixels;
  s->stride = stride;
  s->borrowed = true;
  s->topByte = top;
  // The lender may write there too (its widgets over the surface).
  RasterResetCells(&s->cells, s->width, s->height, false);
}

void RasterLenderWrote(PlatSurface s, const PlatRect& r) {
  if (s && s->borrowed) {
    const PlatRect written = RasterClip(s, RasterToDevice(s, r));
    RasterForgetCells(s, written);
    RasterForgetInk(s, written);
  }
}

bool RasterDrawsInto(PlatSurface s, const uint32_t* pixels) {
  return s && s->borrowed && s->pixels == pixels;
}

bool RasterUseOwnPixels(PlatSurface s, bool keep) {
  if (!s || !s->borrowed) return true;
  RasterForgetAllInk(s);
  uint32_t* pixels = NewPaperPixels(s->width, s->height, RasterHeld(s, kWhite));
  if (!pixels) {
    s->pixels = &g_noPixels;
    s->borrowed = false;
    s->topByte = 0;
    s->width = s->height = s->stride = 0;
    s->logicalWidth = s->logicalHeight = 0;
    s->changed = {0, 0, 0, 0};
    RasterResetCells(&s->cells, 0, 0, false);
    return false;
  }
  for (int32_t y = 0; keep && y < s->height; ++y) {
    CopyClear(pixels + size_t(y) * s->width, s->pixels + size_t(y) * s->stride, s->width);
  }
  s->pixels = pixels;
  s->borrowed = false;
  s->topByte = 0;
  s->stride = s->width;
  if (!keep) s->changed = {0, 0, s->width, s->height};
  // What the lender's widgets left in the pixels is not known.
  RasterResetCells(&s->cells, s->width, s->height, false);
  return true;
}

PlatSurface PlatCreateMemorySurface(PlatSurface compatible, int32_t width, int32_t height) {
  PlatSurface s = RasterCreateSurface(width, height);
  // Drawn at the same device resolution, and in the same colours, as the
  // surface it goes to.
  if (s && compatible && !RasterSetSurfaceScale(s, compatible->scale)) {
    PlatDeleteSurface(s);
    return nullptr;
  }
  if (s && compatible) RasterSetSurfaceColours(s, compatible->colours);
  return s;
}

void PlatDeleteSurface(PlatSurface s) {
  if (!s) return;
  if (s->prevLive) s->prevLive->nextLive = s->nextLive;
  else g_liveSurfaces = s->nextLive;
  if (s->nextLive) s->nextLive->prevLive = s->prevLive;
  FreePixels(s);
  RasterFreeCells(&s->cells);
  RasterFreeInk(s);
  delete s;
}

PlatSurface RasterFirstLiveSurface() { return g_liveSurfaces; }

size_t RasterLiveSurfaces() {
  size_t count = 0;
  for (const PlatSurfaceRec* s = g_liveSurfaces; s; s = s->nextLive) ++count;
  return count;
}

size_t RasterOwnPixelBytes() {
  size_t bytes = 0;
  for (const PlatSurfaceRec* s = g_liveSurfaces; s; s = s->nextLive) {
    if (!s->borrowed && s->pixels != &g_noPixels) bytes += size_t(s->width) * size_t(s->height) * sizeof(uint32_t);
  }
  return bytes;
}

void PlatSurfaceSize(PlatSurface s, int32_t* width, int32_t* height) {
  if (width) *width = s ? s->logicalWidth : 0;
  if (height) *height = s ? s->logicalHeight : 0;
}

const uint32_t* RasterSurfacePixels(PlatSurface s) { return s ? s->pixels : nullptr; }

uint32_t* RasterSurfacePixelsToWrite(PlatSurface s) {
  if (!s) return nullptr;
  RasterForgetCells(s, {0, 0, s->width, s->height});
  RasterForgetAllInk(s);
  return s->pixels;
}
int32_t RasterSurfaceStride(PlatSurface s) { return s ? s->stride : 0; }

uint32_t RasterPixel(PlatSurface s, int32_t x, int32_t y) {
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
  return s->pixels[size_t(y) * s->stride + x] & 0x00FFFFFFu;
}

// A rectangle outside the surface comes back with its sides crossed, not zeroed: columns 300 to
// 310 on a width of 240 give left 300, right 240. Test the result with RasterEmpty before using
// its size.
PlatRect RasterClip(PlatSurface s, const PlatRect& r) {
  return RasterIntersect(r, PlatRect{0, 0, s->width, s->height});
}

namespace {

void GrowChanged(PlatSurface s, const PlatRect& r) {
  PlatRect& c = s->changed;
  // Empty bounds are replaced, not joined: joining {50, 60, 70, 80} to {0, 0, 0, 0} would stretch
  // the result to the origin. The callers have already turned away an empty `r`.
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

namespace {

// The logical rectangle that covers a device one.
PlatRect LogicalCover(PlatSurface s, const PlatRect& r) {
  if (s->scale == 1.0) return r;
  auto down = [&](int32_t v) { return std::max(0, int32_t(std::floor(v / s->scale))); };
  auto up = [&](int32_t v) { return int32_t(std::ceil(v / s->scale)); };
  return {down(r.left), down(r.top), std::min(s->logicalWidth, up(r.right)),
          std::min(s->logicalHeight, up(r.bottom))};
}

}  // namespace

bool RasterTakeChanged(PlatSurface s, PlatRect* changed) {
  PlatRect taken = s ? RasterClip(s, s->changed) : PlatRect{0, 0, 0, 0};
  if (s) s->changed = {0, 0, 0, 0};
  if (s && !RasterEmpty(taken)) taken = LogicalCover(s, taken);
  const bool any = !RasterEmpty(taken);
  if (changed) *changed = any ? taken : PlatRect{0, 0, 0, 0};
  return any;
}

void RasterFillClipped(PlatSurface s, const PlatRect& r, uint32_t dayPixel) {
  if (RasterEmpty(r)) return;
  GrowChanged(s, r);
  RasterForgetInk(s, r);
  const uint32_t pixel = RasterHeld(s, dayPixel);
  // Rules, outlines and underlines are a pixel or two thick and drawn after the
  // background they stand on: text that follows still lands on that background.
  const int32_t thinFill = 3 * int32_t(std::ceil(s->scale));
  if (r.right - r.left > thinFill && r.bottom - r.top > thinFill) {
    s->lastFill = pixel;
    s->lastFillDay = dayPixel;
  }
  if (s->colours == RasterColours::Night) RasterRememberPaper(s, pixel, dayPixel);
  RasterFillKnown(s, r, pixel);
}

namespace {

// A copy between surfaces of different scales (a bitmap's own pixels onto a
// surface of more device pixels): each device pixel of the target takes the
// source pixel under its centre, so that one-bit art keeps its hard edges.
void CopyResampled(PlatSurface target, int32_t x, int32_t y, int32_t w, int32_t h, PlatSurface source,
                   int32_t sx, int32_t sy) {
  const PlatRect to = RasterToDevice(target, PlatRect{x, y, int32_t(std::min<int64_t>(INT32_MAX, int64_t(x) + w)),
                                                      int32_t(std::min<int64_t>(INT32_MAX, int64_t(y) + h))});
  const PlatRect area = RasterClip(target, to);
  if (RasterEmpty(area)) return;
  RasterMarkChanged(target, area);
  RasterForgetInk(target, area);
  const double step = source->scale / target->scale;
  const double fromLeft = double(RasterToDevice(source, int64_t(sx)));
  const double fromTop = double(RasterToDevice(source, int64_t(sy)));
  const int64_t sourceRight = std::min<int64_t>(source->width, RasterToDevice(source, int64_t(sx) + w));
  const int64_t sourceBottom = std::min<int64_t>(source->height, RasterToDevice(source, int64_t(sy) + h));
  for (int32_t ty = area.top; ty < area.bottom; ++ty) {
    const int64_t fy = int64_t(std::floor(fromTop + (ty - to.top + 0.5) * step));
    if (fy < 0 || fy >= sourceBottom) continue;
    uint32_t* row = target->pixels + size_t(ty) * target->stride;
    const uint32_t* from = source->pixels + size_t(fy) * source->stride;
    for (int32_t tx = area.left; tx < area.right; ++tx) {
      const int64_t fx = int64_t(std::floor(fromLeft + (tx - to.left + 0.5) * step));
      if (fx >= 0 && fx < sourceRight) row[tx] = (from[fx] & 0x00FFFFFFu) | target->topByte;
    }
    if (RasterCopyMaps(source, target)) RasterNightPixels(row + area.left, size_t(area.right - area.left));
  }
}

}  // namespace

void PlatCopySurface(PlatSurface target, int32_t x, int32_t y, int32_t w, int32_t h,
                     PlatSurface source, int32_t sx, int32_t sy) {
  if (!target || !source || w <= 0 || h <= 0) return;
  if (target->scale != source->scale) {
    CopyResampled(target, x, y, w, h, source, sx, sy);
    return;
  }
  if (target->scale != 1.0) {
    // The same scale: the device pixels of the block, copied one for one.
    const PlatRect to = RasterToDevice(target, PlatRect{x, y, int32_t(std::min<int64_t>(INT32_MAX, int64_t(x) + w)),
                                                          int32_t(std::min<int64_t>(INT32_MAX, int64_t(y) + h))});
    const PlatRect from = RasterToDevice(source, PlatRect{sx, sy, sx, sy});
    x = to.left;
    y = to.top;
    w = to.right - to.left;
    h = to.bottom - to.top;
    sx = from.left;
    sy = from.top;
  }
  // Clip the block against both surfaces, moving both corners together.
  int64_t tx = x, ty = y, fx = sx, fy = sy, cw = w, ch = h;
  if (fx < 0) { tx -= fx; cw += fx; fx = 0; }
  if (fy < 0) { ty -= fy; ch += fy; fy = 0; }
  if (tx < 0) { fx -= tx; cw += tx; tx = 0; }
  if (ty < 0) { fy -= ty; ch += ty; ty = 0; }
  cw = std::min({cw, int64_t(source->width) - fx, int64_t(target->width) - tx});
  ch = std::min({ch, int64_t(source->height) - fy, int64_t(target->height) - ty});
  if (cw <= 0 || ch <= 0) return;
  const PlatRect written{int32_t(tx), int32_t(ty), int32_t(tx + cw), int32_t(ty + ch)};
  RasterMarkChanged(target, written);
  RasterForgetInk(target, written);
  // Rows go bottom-up when a surface is copied onto itself further down.
  bool upwards = target == source && ty > fy;
  // The top bytes are right as they are within one surface and between own pixels.
  const bool asTheyAre = target == source || target->topByte == source->topByte;
  const bool maps = RasterCopyMaps(source, target);
  for (int64_t i = 0; i < ch; ++i) {
    int64_t row = upwards ? ch - 1 - i : i;
    uint32_t* to = target->pixels + size_t(ty + row) * target->stride + tx;
    const uint32_t* from = source->pixels + size_t(fy + row) * source->stride + fx;
    if (asTheyAre) std::memmove(to, from, size_t(cw) * sizeof(uint32_t));
    else CopyWithTop(to, from, cw, target->topByte);
    if (maps) RasterNightPixels(to, size_t(cw));
  }
}

PlatFont PlatSelectFont(PlatSurface s, PlatFont font) {
  if (!s || !font) return nullptr;
  PlatFont previous = s->font ? s->font : RasterStockFont();
  s->font = font;
  return previous;
}

// Refusing null keeps s->pen set at all times, and PlatRectangle reads its colour without a check.
// The same holds for the brush.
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
  // An unknown mode leaves the current one in place and returns 0.
  if (!s || (mode != PlatOpaque && mode != PlatTransparent)) return 0;
  int previous = s->backMode;
  s->backMode = mode;
  return previous;
}

// Must run before the pen is freed, as PlatDeletePen does.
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
    // Null, unlike the pen and brush, is a valid state here: it means the default font.
    if (s->font == font) s->font = nullptr;
  }
}

int32_t PlatPixelsPerInch(PlatSurface) { return 96; }
