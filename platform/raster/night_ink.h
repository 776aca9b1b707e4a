#pragma once
// Ink on a night surface, equal pixel for pixel to the day's ink mapped by the
// night palette. Mapping a blend is not blending the maps (each rounds), so
// a blend is worked out from the day colour under the ink: over the table's
// paper and over a recent fill that colour is known; over the edge of a glyph
// drawn just before (a point over its letter) the day colours that glyph left
// are kept, for the last few glyphs, until something else is drawn over them.
// Only a pixel under none of these is blended in night colours, and counted.
//
//   const RasterNightGlyph kept =
//       RasterKeepNightGlyph(RasterMakeInkMemory(surface), face, glyph, x, y, area, table);
//   ... the table over its paper, RasterNightInkOffPaper(surface, x, y, d, a, table) elsewhere
//   if (kept == RasterNightGlyph::TooLarge) RasterForgetInk(surface, area);
//   RasterForgetInk(surface, filled);   // every other write over the pixels
//   RasterForgetInkEverywhere();        // before a face is closed

#include <cstddef>
#include <cstdint>

#include <vector>

#include "platform/platform.h"
#include "platform/raster/font.h"
#include "platform/raster/ink_blend.h"


// Glyphs whose day colours are kept: a letter and the points over it, with
// room for the glyphs before.
constexpr unsigned kRasterGlyphsKept = 8;
// Larger glyphs (a heading at a large zoom) are not kept.
constexpr size_t kRasterMostPixelsKept = 128 * 128;

// One glyph's area, its coverage there and the colours it was drawn in.
struct RasterKeptGlyph {
  PlatRect box{0, 0, 0, 0};  // empty: nothing kept
  uint32_t dayColour = 0, dayBase = 0;
  const RasterFace* face = nullptr;
  uint32_t coverage = 0;  // where the glyph's coverage is in the face
  int32_t inkWidth = 0;   // its rows' length there
  int32_t x = 0, y = 0;   // where its ink box stood
  // The day colour of each pixel not drawn over the paper (see night_ink.cpp);
  // empty when every pixel was.
  std::vector<uint32_t> day;
  bool ownDays = false;
};

// A night surface's last glyphs.
struct RasterInkMemory {
  RasterKeptGlyph glyphs[kRasterGlyphsKept];
  unsigned drawing = 0;  // the entry of the glyph drawn last (or being drawn)
};

// The surface's memory of its last glyphs, made at its first night glyph;
// none when out of memory.
RasterInkMemory* RasterMakeInkMemory(PlatSurface surface);

// Whether a glyph about to be drawn is kept.
enum class RasterNightGlyph {
  Kept,
  TooLarge,  // not kept: RasterForgetInk its area once drawn
};
// Keeps the glyph of `face`, its ink box at device (x, y), about to be drawn
// over the already clipped device area of a night surface: drawn with the
// table over its paper and RasterNightInkOffPaper elsewhere. Inline: every
// glyph of a night page passes here.
[[nodiscard]] inline RasterNightGlyph RasterKeepNightGlyph(RasterInkMemory* memory, const RasterFace* face,
                                                           const RasterGlyph& glyph, int32_t x, int32_t y,
                                                           const PlatRect& area, const RasterInkTable& ink) {
  if (!memory) return RasterNightGlyph::Kept;
  memory->drawing = (memory->drawing + 1) % kRasterGlyphsKept;
  RasterKeptGlyph& g = memory->glyphs[memory->drawing];
  g.ownDays = false;
  const size_t pixels = size_t(area.right - area.left) * size_t(area.bottom - area.top);
  if (pixels > kRasterMostPixelsKept) {
    g.box = {0, 0, 0, 0};
    return RasterNightGlyph::TooLarge;
  }
  g.box = area;
  g.dayColour = ink.dayColour;
  g.dayBase = ink.dayBase;
  g.face = face;
  g.coverage = glyph.coverage;
  g.inkWidth = glyph.inkWidth;
  g.x = x;
  g.y = y;
  return RasterNightGlyph::Kept;
}
// The pixel to hold for coverage `a` over the held pixel d at device (x, y),
// off the table's paper, for the glyph kept last.
[[gnu::noinline]] uint32_t RasterNightInkOffPaper(PlatSurface surface, int32_t x, int32_t y, uint32_t d, uint32_t a,
                                                  const RasterInkTable& ink);
// The kept day colours under a written rectangle (already clipped), or all of
// them, are no longer true.
void RasterForgetInk(PlatSurface surface, const PlatRect& written);
void RasterForgetAllInk(PlatSurface surface);
// Every surface forgets its recent glyphs: their face is about to close.
void RasterForgetInkEverywhere();
// Frees what a surface keeps of its recent glyphs.
void RasterFreeInk(PlatSurface surface);
