// The day colours of a night surface's last glyphs, and the blend that uses them.
//
// A glyph drawn over its table's paper leaves day colours that its coverage
// tells (the table's day blend), so a kept glyph refers to its coverage in its
// face (faces stay open while kept glyphs refer to them: see
// RasterForgetInkEverywhere); only the pixels it blended over anything else
// keep their day colour apart.
//
// A pixel that holds the table's paper is taken for paper. An earlier glyph's
// faint edge can hold that very colour only for an ink close to the paper's
// own (none of the reader's inks on its papers: see the tests).

#include "platform/raster/night_ink.h"

#include <atomic>
#include <new>

#include "platform/raster/font.h"
#include "platform/raster/night_palette.h"
#include "platform/raster/records.h"
#include "platform/raster/surface.h"

namespace {

// What a kept pixel's own day colour says when its glyph left it alone (look
// at older glyphs) or drew a guess there, and when its coverage tells it.
constexpr uint32_t kUnknown = 0xFF000000u;
constexpr uint32_t kFromCoverage = 0xFE000000u;

std::atomic<size_t> g_guesses{0};

}  // namespace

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
  const uint8_t a = g.face->coverage[g.coverage + size_t(y - g.y) * size_t(g.inkWidth) + size_t(x - g.x)];
  return RasterInkOver(g.dayBase, g.dayColour, a);
}

// The day colour of a held pixel that is paper: the table's, a recent fill's
// or white, the paper every surface starts with and grows into.
bool PaperByDay(const PlatSurfaceRec* s, uint32_t held, const RasterInkTable& ink, uint32_t* day) {
  static const uint32_t kNightWhite = RasterNightPixel(0x00FFFFFFu);
  if (held == ink.base) {
    *day = ink.dayBase;
    return true;
  }
  if (RasterPaperByDay(s, held, day)) return true;
  if (held != kNightWhite) return false;
  *day = 0x00FFFFFFu;
  return true;
}

// The day colour of the held pixel `held` at (x, y), when known: from the
// newest kept glyph before the one being drawn that still holds it there,
// else as paper.
bool DayUnder(const PlatSurfaceRec* s, const RasterInkMemory& m, int32_t x, int32_t y, uint32_t held,
              const RasterInkTable& ink, uint32_t* day) {
  for (unsigned k = 1; k < kRasterGlyphsKept; ++k) {
    const RasterKeptGlyph& g = m.glyphs[(m.drawing - k) % kRasterGlyphsKept];
    if (!Contains(g.box, x, y)) continue;
    const uint32_t kept = KeptDay(g, x, y);
    if (kept == kUnknown) continue;
    // Still what that glyph left there.
    if (RasterNightPixel(kept) != held) break;
    *day = kept;
    return true;
  }
  return PaperByDay(s, held, ink, day);
}

}  // namespace

RasterInkMemory* RasterMakeInkMemory(PlatSurface s) {
  if (!s->ink) s->ink = new (std::nothrow) RasterInkMemory;
  return s->ink;
}

uint32_t RasterNightInkOffPaper(PlatSurface s, int32_t x, int32_t y, uint32_t d, uint32_t a,
                                const RasterInkTable& ink) {
  uint32_t day = kUnknown, held;
  const bool known = s->ink ? DayUnder(s, *s->ink, x, y, d & 0x00FFFFFFu, ink, &day)
                            : PaperByDay(s, d & 0x00FFFFFFu, ink, &day);
  if (known) {
    day = RasterInkOver(day, ink.dayColour, a);
    held = a ? RasterNightPixel(day) : d;
  } else if (a == 255) {
    day = ink.dayColour;
    held = ink.colour;
  } else if (a) {
    ++g_guesses;
    held = RasterBlend(d, ink.colour, a);
  } else {
    held = d;
  }
  RasterKeptGlyph* kept = s->ink ? &s->ink->glyphs[s->ink->drawing] : nullptr;
  if (kept && !RasterEmpty(kept->box)) {
    if (!kept->ownDays) {
      kept->day.assign(size_t(kept->box.right - kept->box.left) * size_t(kept->box.bottom - kept->box.top),
                       kFromCoverage);
      kept->ownDays = true;
    }
    // Left alone here: what the glyphs before it left stands.
    kept->day[IndexIn(kept->box, x, y)] = a ? day : kUnknown;
  }
  return held;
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
