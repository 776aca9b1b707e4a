#pragma once
// How a glyph's ink lands on a pixel: its coverage a (0 .. 255) of the ink's
// colour over what the pixel held, per channel with rounding, and the table
// of that blend for every coverage over one background colour. Shared by the
// files of platform/raster that draw text.
//
//   uint32_t out = RasterInkOver(paper, ink, coverage);   // 0x00RRGGBB

#include <cstdint>

#include "platform/raster/surface.h"

// c * a + d * (255 - a) per channel, divided by 255 with rounding; red and blue
// share one multiplication (each lane stays below 2^16).
inline uint32_t RasterBlend(uint32_t d, uint32_t c, uint32_t a) {
  uint32_t na = 255 - a;
  uint32_t rb = (c & 0xFF00FFu) * a + (d & 0xFF00FFu) * na + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  uint32_t g = (c & 0xFF00u) * a + (d & 0xFF00u) * na + 0x8000u;
  g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
  return rb | g;
}

// Ink of coverage `a` in `colour` over the pixel `d`.
inline uint32_t RasterInkOver(uint32_t d, uint32_t colour, uint32_t a) {
  if (a == 255) return colour;
  return a ? RasterBlend(d, colour, a) : d;
}

// RasterInkOver of one ink colour for every coverage over one background
// colour (the base), by day and as the surface holds it (at night its image).
struct RasterInkTable {
  uint32_t dayColour = 0, dayBase = 0;
  RasterColours colours = RasterColours::Day;
  bool made = false;
  uint32_t colour = 0, base = 0;  // as held
  uint32_t pixel[256];            // as held
  uint32_t dayPixel[256];
};
