// The day colours of a night surface's last glyphs, and the blend that uses them.
//
// A glyph drawn over its table's paper leaves day colours that its coverage
// tells (the table's day blend), so a kept glyph refers to its coverage in its
// face (faces stay open while kept glyphs refer to them: see
// RasterForgetInkEverywhere); only the pixels it blended over anything else
// keep their day colour apart.

#include "platform/raster/night_ink.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

#include "platform/raster/font.h"
#include "platform/raster/night_palette.h"
#include "platform/raster/records.h"
#include "platform/raster/surface.h"

namespace {

// Glyphs whose day colours are kept: a letter and the points over it, with
// room for the glyphs before.
constexpr int kGlyphsKept = 8;
// Larger glyphs (a heading at a large zoom) are not kept.
constexpr size_t kMostPixelsKept = 128 * 128;
// What a kept pixel's own day colour says when it is not known (a guess was
// drawn there), and when its coverage tells it.
constexpr uint32_t kUnknown = 0xFF000000u;
constexpr uint32_t kFromCoverage = 0xFE000000u;

std::atomic<size_t> g_guesses{0};

}  // namespace

// One glyph's area, its coverage there and the colours it was drawn in.
struct RasterKeptGlyph {
  PlatRect box{0, 0, 0, 0};  // empty: nothing kept
  uint32_t dayColour = 0, dayBase = 0;
  const RasterFace* face = nullptr;
  RasterGlyph glyph{};   // its ink box and where its coverage is in the face
  int32_t x = 0, y = 0;  // where the ink box stood
  // The day colour of each pixel not drawn over the paper (kFromCoverage for
  // the others); empty when every pixel was.
  std::vector<uint32_t> day;
  bool ownDays = false;
};

struct RasterInkMemory {
  RasterKeptGlyph glyphs[kGlyphsKept];
  int next = 0;  // the entry the next glyph takes
};

namespace {

bool Contains(const PlatRect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

size_t IndexIn(const PlatRect& box, int32_t x, int32_t y) {
  return size_t(y - box.top) * size_t(box.right - box.left) + size_t(x - box.left);
}

// The day colour a kept glyph left at (x, y) of its box.
uint32_t KeptDay(const RasterKeptGlyph& g, int32_t x, int32_t y) {
  if (g.ownDays) {
    const uint32_t own = g.day[IndexIn(g.box, x, y)];
    if (own != kFromCoverage) return own;
  }
  const uint8_t* coverage = RasterGlyphCoverage(g.face, g.glyph);
  const uint8_t a = coverage[size_t(y - g.y) * size_t(g.glyph.inkWidth) + size_t(x - g.x)];
  return RasterInkOver(g.dayBase, g.dayColour, a);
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
    const uint32_t kept = KeptDay(g, x, y);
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

// What one glyph's drawing needs besides its pixels.
struct Drawing {
  const PlatSurfaceRec* surface;
  const RasterInkTable& ink;
  RasterKeptGlyph* kept;  // none: too large to keep
  const RasterKeptGlyph* under[kGlyphsKept];
  int underCount = 0;
  size_t guesses = 0;
};

// A pixel off the table's paper, or under a kept glyph: the pixel to hold.
[[gnu::noinline]] uint32_t BlendOther(Drawing& g, int32_t x, int32_t y, uint32_t d, uint32_t a) {
  uint32_t day = kUnknown, held;
  if (DayUnder(g.surface, g.under, g.underCount, x, y, d & 0x00FFFFFFu, g.ink, &day)) {
    day = RasterInkOver(day, g.ink.dayColour, a);
    held = a ? RasterNightPixel(day) : d;
  } else if (a == 255) {
    day = g.ink.dayColour;
    held = g.ink.colour;
  } else if (a) {
    ++g.guesses;
    held = RasterBlend(d, g.ink.colour, a);
  } else {
    held = d;
  }
  if (RasterKeptGlyph* k = g.kept) {
    if (!k->ownDays) {
      k->day.assign(size_t(k->box.right - k->box.left) * size_t(k->box.bottom - k->box.top), kFromCoverage);
      k->ownDays = true;
    }
    k->day[IndexIn(k->box, x, y)] = day;
  }
  return held;
}

// Pixels [from, to) of a row: the table over its paper, else BlendOther.
inline void BlendRow(Drawing& g, uint32_t* dst, const uint8_t* src, int32_t from, int32_t to, int32_t x0,
                     int32_t y) {
  const uint32_t base = g.ink.base;
  const uint32_t* const table = g.ink.pixel;
  for (int32_t i = from; i < to; ++i) {
    const uint32_t d = dst[i], a = src[i];
    dst[i] = (d & 0x00FFFFFFu) == base ? table[a] : BlendOther(g, x0 + i, y, d, a);
  }
}

// Pixels [from, to) of a row under kept glyphs: BlendOther for each.
void BlendRowUnder(Drawing& g, uint32_t* dst, const uint8_t* src, int32_t from, int32_t to, int32_t x0, int32_t y) {
  for (int32_t i = from; i < to; ++i) dst[i] = BlendOther(g, x0 + i, y, dst[i], src[i]);
}

// The columns [*left, *right) of row y that the kept glyphs under the area
// cover; false when they leave the row alone.
bool ColumnsUnder(const Drawing& g, int32_t y, int32_t* left, int32_t* right) {
  bool any = false;
  for (int k = 0; k < g.underCount; ++k) {
    const PlatRect& b = g.under[k]->box;
    if (y < b.top || y >= b.bottom) continue;
    *left = any ? std::min(*left, b.left) : b.left;
    *right = any ? std::max(*right, b.right) : b.right;
    any = true;
  }
  return any;
}

// The entry of the glyph about to be drawn over `area`, or none when it is
// too large to keep (the entry it would take is emptied all the same).
RasterKeptGlyph* TakeEntry(RasterInkMemory* memory, const RasterFace* face, const RasterGlyph& glyph, int32_t x,
                           int32_t y, const PlatRect& area, const RasterInkTable& ink, int* drawing) {
  *drawing = memory->next;
  RasterKeptGlyph& g = memory->glyphs[memory->next];
  memory->next = (memory->next + 1) % kGlyphsKept;
  g.box = {0, 0, 0, 0};
  g.ownDays = false;
  const size_t pixels = size_t(area.right - area.left) * size_t(area.bottom - area.top);
  if (pixels > kMostPixelsKept) return nullptr;
  g.box = area;
  g.dayColour = ink.dayColour;
  g.dayBase = ink.dayBase;
  g.face = face;
  g.glyph = glyph;
  g.x = x;
  g.y = y;
  return &g;
}

}  // namespace

void RasterBlendNightInk(PlatSurface s, const RasterFace* face, const RasterGlyph& glyph, int32_t x, int32_t y0,
                         const PlatRect& area, const RasterInkTable& ink) {
  if (!s->ink) s->ink = new (std::nothrow) RasterInkMemory;
  if (!s->ink) return;
  int drawing = 0;
  Drawing g{s, ink, TakeEntry(s->ink, face, glyph, x, y0, area, ink, &drawing), {}, 0, 0};
  g.underCount = KeptUnder(*s->ink, drawing, area, g.under);
  const int32_t w = area.right - area.left;
  const size_t srcStep = size_t(glyph.inkWidth);
  const uint8_t* src = RasterGlyphCoverage(face, glyph) + size_t(area.top - y0) * srcStep + size_t(area.left - x);
  for (int32_t y = area.top; y < area.bottom; ++y, src += srcStep) {
    uint32_t* dst = s->pixels + size_t(y) * size_t(s->stride) + size_t(area.left);
    int32_t left = 0, right = 0;
    if (g.underCount && ColumnsUnder(g, y, &left, &right)) {
      left = std::clamp(left - area.left, 0, w);
      right = std::clamp(right - area.left, 0, w);
      BlendRow(g, dst, src, 0, left, area.left, y);
      BlendRowUnder(g, dst, src, left, right, area.left, y);
      BlendRow(g, dst, src, right, w, area.left, y);
    } else {
      BlendRow(g, dst, src, 0, w, area.left, y);
    }
  }
  if (g.guesses) g_guesses += g.guesses;
  // A glyph too large to keep was drawn over what the others keep.
  if (!g.kept) RasterForgetInk(s, area);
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

void RasterForgetInkEverywhere() {
  for (PlatSurface s = RasterFirstLiveSurface(); s; s = s->nextLive) RasterForgetAllInk(s);
}

void RasterFreeInk(PlatSurface s) {
  if (!s) return;
  delete s->ink;
  s->ink = nullptr;
}

size_t RasterNightInkGuesses() { return g_guesses.load(); }
