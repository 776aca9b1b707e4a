// The day colours of a night surface's last glyphs, and the blend that uses them.

#include "platform/raster/night_ink.h"

#include <atomic>
#include <new>
#include <vector>

#include "platform/raster/night_palette.h"
#include "platform/raster/records.h"
#include "platform/raster/surface.h"

namespace {

// Glyphs whose day colours are kept: a letter and the points over it, with
// room for the letter before.
constexpr int kGlyphsKept = 8;
// Larger glyphs (a heading at a large zoom) are not kept.
constexpr int64_t kMostPixelsKept = 128 * 128;
// A kept entry that says nothing: look at older glyphs.
constexpr uint32_t kUnknown = 0xFF000000u;

std::atomic<size_t> g_guesses{0};

}  // namespace

// One glyph's area and the day colour it left at each of its pixels.
struct RasterKeptGlyph {
  PlatRect box{0, 0, 0, 0};
  std::vector<uint32_t> day;
};

struct RasterInkMemory {
  RasterKeptGlyph glyphs[kGlyphsKept];
  int next = 0;  // the entry the next glyph takes
};

namespace {

bool Contains(const PlatRect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The glyphs kept under `area`, newest first, leaving out the one being drawn.
int KeptUnder(const RasterInkMemory& memory, int drawing, const PlatRect& area, const RasterKeptGlyph** out) {
  int n = 0;
  for (int k = 1; k < kGlyphsKept; ++k) {
    const RasterKeptGlyph& g = memory.glyphs[(drawing - k + kGlyphsKept) % kGlyphsKept];
    if (!RasterEmpty(RasterIntersect(g.box, area))) out[n++] = &g;
  }
  return n;
}

// The day colour of the held pixel `held` at (x, y), when known.
bool DayUnder(const PlatSurfaceRec* s, const RasterKeptGlyph* const* under, int count, int32_t x, int32_t y,
              uint32_t held, const RasterInkTable& ink, uint32_t* day) {
  for (int k = 0; k < count; ++k) {
    const RasterKeptGlyph& g = *under[k];
    if (!Contains(g.box, x, y)) continue;
    const uint32_t kept = g.day[size_t(y - g.box.top) * size_t(g.box.right - g.box.left) + size_t(x - g.box.left)];
    if (kept == kUnknown) continue;
    // Still what that glyph left there.
    if (RasterNightPixel(kept) != held) break;
    *day = kept;
    return true;
  }
  if (held == ink.base) {
    *day = ink.dayBase;
    return true;
  }
  return RasterPaperByDay(s, held, day);
}

RasterKeptGlyph* TakeEntry(PlatSurfaceRec* s, const PlatRect& area, int* drawing) {
  if (!s->ink) s->ink = new (std::nothrow) RasterInkMemory;
  if (!s->ink) return nullptr;
  *drawing = s->ink->next;
  RasterKeptGlyph& g = s->ink->glyphs[s->ink->next];
  s->ink->next = (s->ink->next + 1) % kGlyphsKept;
  g.box = {0, 0, 0, 0};
  const int64_t pixels = int64_t(area.right - area.left) * (area.bottom - area.top);
  if (pixels > kMostPixelsKept) return nullptr;
  g.day.resize(size_t(pixels));
  g.box = area;
  return &g;
}

}  // namespace

void RasterBlendNightInk(PlatSurface s, const uint8_t* src, size_t srcStep, const PlatRect& area,
                         const RasterInkTable& ink) {
  int drawing = 0;
  RasterKeptGlyph* kept = TakeEntry(s, area, &drawing);
  const RasterKeptGlyph* under[kGlyphsKept];
  const int underCount = s->ink ? KeptUnder(*s->ink, drawing, area, under) : 0;
  const int32_t w = area.right - area.left;
  uint32_t* out = kept ? kept->day.data() : nullptr;
  size_t guesses = 0;
  for (int32_t y = area.top; y < area.bottom; ++y, src += srcStep) {
    uint32_t* dst = s->pixels + size_t(y) * size_t(s->stride) + size_t(area.left);
    for (int32_t i = 0; i < w; ++i) {
      const uint32_t d = dst[i], held = d & 0x00FFFFFFu, a = src[i];
      uint32_t day = kUnknown;
      if (underCount == 0 && held == ink.base) {
        // The usual case: the paper of the table, no glyph kept under it.
        dst[i] = ink.pixel[a];
        day = ink.dayPixel[a];
      } else if (DayUnder(s, under, underCount, area.left + i, y, held, ink, &day)) {
        day = RasterInkOver(day, ink.dayColour, a);
        if (a) dst[i] = RasterNightPixel(day);
      } else if (a == 255) {
        dst[i] = ink.colour;
        day = ink.dayColour;
      } else if (a) {
        dst[i] = RasterBlend(d, ink.colour, a);
        ++guesses;
      }
      if (out) *out++ = day;
    }
  }
  if (guesses) g_guesses += guesses;
  // A glyph too large to keep was drawn over what the others keep.
  if (!kept) RasterForgetInk(s, area);
}

void RasterForgetInk(PlatSurface s, const PlatRect& written) {
  if (!s || !s->ink) return;
  for (RasterKeptGlyph& g : s->ink->glyphs) {
    if (!RasterEmpty(RasterIntersect(g.box, written))) g.box = {0, 0, 0, 0};
  }
}

void RasterForgetAllInk(PlatSurface s) {
  if (!s || !s->ink) return;
  for (RasterKeptGlyph& g : s->ink->glyphs) g.box = {0, 0, 0, 0};
}

void RasterFreeInk(PlatSurface s) {
  if (!s) return;
  delete s->ink;
  s->ink = nullptr;
}

size_t RasterNightInkGuesses() { return g_guesses.load(); }
