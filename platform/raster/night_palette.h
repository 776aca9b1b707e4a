#pragma once
// The night palette: one fixed affine map of RGB that turns the day's white
// background dark and its black text light, and keeps the reader's other
// colours apart (blue titles light blue, red rules light red, the yellow
// highlight a dark amber under light blue text). Being affine, it maps an
// anti-aliased edge between two colours to the edge between their images.
//
//   RasterNightPixels(row, width);            // in place, 0x??RRGGBB words
//   uint32_t dark = RasterNightPixel(0xFFFFFF);

#include <cstddef>
#include <cstdint>

// The image of one pixel; the top byte (alpha, or 0) is kept.
uint32_t RasterNightPixel(uint32_t pixel);
void RasterNightPixels(uint32_t* pixels, size_t count);
