#include "platform/raster/night_palette.h"

namespace {

// Where black goes, and what a full red, green and blue add to it (in 1/255s of
// a channel). White lands on (28, 28, 30), red on (255, 135, 125), blue on
// (180, 200, 255) and yellow on a dark amber (78, 58, 5), so that every ink of
// the reader keeps a contrast of 4.5:1 or more on every paper it is drawn on;
// every corner of the colour cube lands inside it, so no channel needs clamping.
constexpr int kBlackImage = 230;
constexpr int kMap[3][3] = {
    // from red, green, blue
    {25, -177, -50},    // to red
    {-95, -77, -30},    // to green
    {-105, -120, 25},   // to blue
};

int Channel(const int row[3], int r, int g, int b) {
  const int sum = kBlackImage * 255 + row[0] * r + row[1] * g + row[2] * b;
  return (sum + 127) / 255;
}

}  // namespace

uint32_t RasterNightPixel(uint32_t pixel) {
  const int r = int((pixel >> 16) & 0xFF), g = int((pixel >> 8) & 0xFF), b = int(pixel & 0xFF);
  return (pixel & 0xFF000000u) | uint32_t(Channel(kMap[0], r, g, b)) << 16 |
         uint32_t(Channel(kMap[1], r, g, b)) << 8 | uint32_t(Channel(kMap[2], r, g, b));
}

void RasterNightPixels(uint32_t* pixels, size_t count) {
  // A page is mostly runs of one colour (the paper, then the ink): the last
  // pixel's image is kept for the next.
  uint32_t lastIn = 0xFFFFFFFFu, lastOut = RasterNightPixel(lastIn);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t in = pixels[i];
    if (in != lastIn) {
      lastIn = in;
      lastOut = RasterNightPixel(in);
    }
    pixels[i] = lastOut;
  }
}
