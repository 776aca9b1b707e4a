// The night palette: dark paper and light ink, the reader's colours still told
// apart from each other and from the paper, and a run of pixels mapped as its
// pixels one by one.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/raster/night_palette.h"

namespace {

// Relative luminance of a 0x??RRGGBB pixel, 0 (black) .. 1 (white).
double Luminance(uint32_t pixel) {
  auto linear = [](uint32_t c) {
    const double v = double(c) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((pixel >> 16) & 0xFF) + 0.7152 * linear((pixel >> 8) & 0xFF) +
         0.0722 * linear(pixel & 0xFF);
}

double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Pairing {
  const char* what;
  uint32_t ink, paper;  // by day
  double atLeast;       // contrast at night
};

TEST(NightPalette, InkStaysReadableOnItsPaper) {
  const Pairing pairings[] = {
      {"text on the page", 0x000000, 0xFFFFFF, 7.0},
      {"a title on the page", 0x0000FF, 0xFFFFFF, 4.5},
      {"the heading box's red on the page", 0xFF0000, 0xFFFFFF, 4.5},
      {"text in the lower band", 0x000000, 0xEEFFFF, 7.0},
      {"the highlight's blue on its yellow", 0x0000FF, 0xFFFF00, 4.5},
      {"the heading box's red on its yellow", 0xFF0000, 0xFFFF00, 4.5},
      {"text on the yellow", 0x000000, 0xFFFF00, 4.5},
      {"text on the selection's band", 0x000000, 0xA0C8FF, 4.5},
      {"a title on the selection's band", 0x0000FF, 0xA0C8FF, 4.5},
  };
  for (const Pairing& p : pairings) {
    SCOPED_TRACE(p.what);
    const uint32_t ink = RasterNightPixel(p.ink), paper = RasterNightPixel(p.paper);
    EXPECT_LT(Luminance(paper), Luminance(ink)) << "dark paper, light ink";
    EXPECT_GE(Contrast(ink, paper), p.atLeast);
  }
}

// The same pairs by day, as the book has always been drawn; the heading box's
// red on yellow is the book's own and stays below 4.5:1 by day.
TEST(NightPalette, DayInkIsReadableOnItsPaperToo) {
  const Pairing pairings[] = {
      {"text on the page", 0x000000, 0xFFFFFF, 4.5},
      {"a title on the page", 0x0000FF, 0xFFFFFF, 4.5},
      {"text in the lower band", 0x000000, 0xEEFFFF, 4.5},
      {"the highlight's blue on its yellow", 0x0000FF, 0xFFFF00, 4.5},
      {"text on the yellow", 0x000000, 0xFFFF00, 4.5},
      {"the heading box's red on its yellow", 0xFF0000, 0xFFFF00, 3.7},
      {"text on the selection's band", 0x000000, 0xA0C8FF, 4.5},
      {"a title on the selection's band", 0x0000FF, 0xA0C8FF, 4.5},
  };
  for (const Pairing& p : pairings) {
    SCOPED_TRACE(p.what);
    EXPECT_GE(Contrast(p.ink, p.paper), p.atLeast);
  }
}

TEST(NightPalette, TheReadersColoursStayApart) {
  const uint32_t day[] = {0xFFFFFF, 0x000000, 0x0000FF, 0xFF0000, 0xFFFF00, 0xEEFFFF};
  for (uint32_t a : day) {
    for (uint32_t b : day) {
      if (a == b) continue;
      EXPECT_NE(RasterNightPixel(a), RasterNightPixel(b)) << std::hex << a << " " << b;
    }
  }
  EXPECT_EQ(RasterNightPixel(0xFF123456u) >> 24, 0xFFu) << "alpha is kept";
}

TEST(NightPalette, ARunIsMappedPixelByPixel) {
  std::vector<uint32_t> run = {0xFFFFFF, 0xFFFFFF, 0x000000, 0x808080, 0x808080, 0xFFFFFF, 0x0000FF, 0x123456};
  std::vector<uint32_t> mapped = run;
  RasterNightPixels(mapped.data(), mapped.size());
  for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(mapped[i], RasterNightPixel(run[i])) << i;
}

}  // namespace
