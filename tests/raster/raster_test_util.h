#pragma once
// Small helpers for the raster tests: a test-face font, and pixel rows as text
// ('#' black, '.' white, 'o' any other colour) so expectations read like pictures.

#include <string>

#include "platform/platform.h"
#include "platform/raster/surface.h"

inline PlatFontRequest FontRequest(const std::u16string& face, int32_t height = 0,
                                   int32_t weight = PlatWeightNormal, bool underline = false,
                                   uint8_t charSet = 0) {
  PlatFontRequest r{};
  r.height = height;
  r.weight = weight;
  r.underline = underline;
  r.charSet = charSet;
  face.copy(r.faceName, 31);
  return r;
}

inline PlatFont TestFont(int32_t height = 0, int32_t weight = PlatWeightNormal,
                         bool underline = false) {
  PlatFontRequest r = FontRequest(PLAT_TEST_FACE_NAME, height, weight, underline);
  return PlatCreateFont(&r);
}

inline std::string Row(PlatSurface s, int32_t y, int32_t x0, int32_t x1) {
  std::string row;
  for (int32_t x = x0; x < x1; ++x) {
    uint32_t p = RasterPixel(s, x, y);
    row += p == 0 ? '#' : p == 0xFFFFFF ? '.' : 'o';
  }
  return row;
}

inline std::string Column(PlatSurface s, int32_t x, int32_t y0, int32_t y1) {
  std::string column;
  for (int32_t y = y0; y < y1; ++y) {
    uint32_t p = RasterPixel(s, x, y);
    column += p == 0 ? '#' : p == 0xFFFFFF ? '.' : 'o';
  }
  return column;
}

// Pixels of exactly this value inside [x0, x1) x [y0, y1).
inline int CountPixels(PlatSurface s, uint32_t pixel, int32_t x0, int32_t y0, int32_t x1,
                       int32_t y1) {
  int n = 0;
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) n += RasterPixel(s, x, y) == pixel;
  return n;
}
