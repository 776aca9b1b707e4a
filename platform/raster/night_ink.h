#pragma once
// Ink on a night surface, equal pixel for pixel to the day's ink mapped by the
// night palette. Mapping a blend is not blending the maps (each rounds), so
// a blend is worked out from the day colour under the ink: over the table's
// paper and over a recent fill that colour is known; over the edge of a glyph
// drawn just before (a point over its letter) the day colours that glyph left
// are kept, for the last few glyphs, until something else is drawn over them.
// Only a pixel under none of these is blended in night colours, and counted.
//
//   const RasterNightGlyph kept = RasterKeepNightGlyph(surface, face, glyph, x, y, area, table);
//   ... the table over its paper, RasterNightInkOffPaper(surface, x, y, d, a, table) elsewhere
//   if (kept == RasterNightGlyph::TooLarge) RasterForgetInk(surface, area);
//   RasterForgetInk(surface, filled);   // every other write over the pixels
//   RasterForgetInkEverywhere();        // before a face is closed

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "platform/raster/ink_blend.h"

struct RasterFace;
struct RasterGlyph;

// Whether a glyph about to be drawn is kept.
enum class RasterNightGlyph {
  Kept,
  TooLarge,  // not kept: RasterForgetInk its area once drawn
};
// Keeps the glyph of `face`, its ink box at device (x, y), about to be drawn
// over the already clipped device area of a night surface: drawn with the
// table over its paper and RasterNightInkOffPaper elsewhere.
[[nodiscard]] RasterNightGlyph RasterKeepNightGlyph(PlatSurface surface, const RasterFace* face,
                                                    const RasterGlyph& glyph, int32_t x, int32_t y,
                                                    const PlatRect& area, const RasterInkTable& ink);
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
