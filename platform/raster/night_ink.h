#pragma once
// Ink on a night surface, equal pixel for pixel to the day's ink mapped by the
// night palette. Mapping a blend is not blending the maps (each rounds), so
// a blend is worked out from the day colour under the ink: over the table's
// paper and over a recent fill that colour is known; over the edge of a glyph
// drawn just before (a point over its letter) the day colours that glyph left
// are kept, for the last few glyphs, until something else is drawn over them.
// Only a pixel under none of these is blended in night colours, and counted.
//
//   RasterBlendNightInk(surface, face, glyph, x, y, clippedArea, table);
//   RasterForgetInk(surface, filled);   // every other write over the pixels
//   RasterForgetInkEverywhere();        // before a face is closed

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "platform/raster/ink_blend.h"

struct RasterFace;
struct RasterGlyph;

// Blends the glyph of `face`, its ink box at device (x, y), over the already
// clipped device area of a night surface.
void RasterBlendNightInk(PlatSurface surface, const RasterFace* face, const RasterGlyph& glyph, int32_t x,
                         int32_t y, const PlatRect& area, const RasterInkTable& ink);
// The kept day colours under a written rectangle (already clipped), or all of
// them, are no longer true.
void RasterForgetInk(PlatSurface surface, const PlatRect& written);
void RasterForgetAllInk(PlatSurface surface);
// Every surface forgets its recent glyphs: their face is about to close.
void RasterForgetInkEverywhere();
// Frees what a surface keeps of its recent glyphs.
void RasterFreeInk(PlatSurface surface);
