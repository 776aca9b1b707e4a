// Surfaces at a device pixel ratio: the reader draws in logical pixels, the
// surface holds device pixels, and text is drawn from the font at the device's
// pixel size, so glyph edges are rasterised at the screen's resolution rather
// than enlarged from a logical picture.

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/raster/font_list.h"
#include "platform/raster/surface.h"
#include "tests/raster/raster_test_util.h"

namespace {

PlatSurface ScaledSurface(int32_t width, int32_t height, double scale) {
  PlatSurface s = RasterCreateSurface(width, height);
  EXPECT_TRUE(RasterSetSurfaceScale(s, scale));
  return s;
}

PlatBrush Black() { return PlatStockBrush(PlatBlackBrush); }

TEST(DeviceScale, SizesStayLogicalAndPixelsAreDevicePixels) {
  struct Case {
    const char* what;
    double scale;
    int32_t width, height;              // logical
    int32_t deviceWidth, deviceHeight;  // what the pixels hold
  } cases[] = {
      {"ratio 1 is one pixel a pixel", 1.0, 240, 294, 240, 294},
      {"ratio 2 doubles both sides", 2.0, 240, 294, 480, 588},
      {"ratio 1.5 rounds a half pixel up", 1.5, 241, 295, 362, 443},
      {"ratio 1.25", 1.25, 480, 640, 600, 800},
      {"ratio 3", 3.0, 100, 50, 300, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatSurface s = ScaledSurface(c.width, c.height, c.scale);
    int32_t w = 0, h = 0, dw = 0, dh = 0;
    PlatSurfaceSize(s, &w, &h);
    RasterSurfaceDeviceSize(s, &dw, &dh);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(dw, c.deviceWidth);
    EXPECT_EQ(dh, c.deviceHeight);
    // A resize is logical too, at the same ratio.
    ASSERT_TRUE(RasterResizeSurface(s, c.width / 2, c.height / 2));
    PlatSurfaceSize(s, &w, &h);
    RasterSurfaceDeviceSize(s, &dw, &dh);
    EXPECT_EQ(w, c.width / 2);
    EXPECT_GE(dw, int32_t(c.width / 2 * c.scale));
    EXPECT_LE(dw, int32_t(c.width / 2 * c.scale) + 1);
    PlatDeleteSurface(s);
  }
}

TEST(DeviceScale, ARatioOutOfRangeIsRefusedAndChangesNothing) {
  PlatSurface s = RasterCreateSurface(10, 10);
  for (double scale : {0.0, 0.5, -2.0, 9.0}) {
    SCOPED_TRACE(scale);
    EXPECT_FALSE(RasterSetSurfaceScale(s, scale));
    EXPECT_EQ(RasterSurfaceScale(s), 1.0);
  }
  PlatDeleteSurface(s);
}

TEST(DeviceScale, FillsAndOutlinesCoverTheDevicePixelsOfTheirLogicalArea) {
  PlatSurface s = ScaledSurface(10, 6, 2.0);
  PlatRect r{1, 1, 4, 3};
  PlatFillRect(s, &r, Black());
  // Logical columns 1..3 are device columns 2..7, rows 1..2 device rows 2..5.
  EXPECT_EQ(Row(s, 1, 0, 10), "..........");
  EXPECT_EQ(Row(s, 2, 0, 10), "..######..");
  EXPECT_EQ(Row(s, 5, 0, 10), "..######..");
  EXPECT_EQ(Row(s, 6, 0, 10), "..........");
  // An outline one logical pixel thick is two device pixels thick.
  PlatSurface o = ScaledSurface(10, 10, 2.0);
  PlatRectangle(o, 2, 2, 7, 7);
  EXPECT_EQ(Row(o, 4, 0, 16), "....##########..");
  EXPECT_EQ(Row(o, 6, 0, 16), "....##......##..");
  EXPECT_EQ(Column(o, 4, 0, 16), "....##########..");
  PlatDeleteSurface(o);
  PlatDeleteSurface(s);
}

TEST(DeviceScale, WhatWasDrawnIsReportedAsTheLogicalAreaThatCoversIt) {
  PlatSurface s = ScaledSurface(100, 100, 1.5);
  PlatRect taken;
  ASSERT_TRUE(RasterTakeChanged(s, &taken));  // a new surface: all of it
  EXPECT_EQ(taken.right, 100);
  EXPECT_EQ(taken.bottom, 100);
  PlatRect r{11, 20, 13, 21};
  PlatFillRect(s, &r, Black());
  ASSERT_TRUE(RasterTakeChanged(s, &taken));
  EXPECT_LE(taken.left, 11);
  EXPECT_LE(taken.top, 20);
  EXPECT_GE(taken.right, 13);
  EXPECT_GE(taken.bottom, 21);
  EXPECT_LE(taken.right - taken.left, 4);
  PlatDeleteSurface(s);
}

// The test face's boxes scale exactly at ratio 2: the picture is the ratio-1
// one with every pixel doubled, and the text's extent is the same logical one.
TEST(DeviceScale, TextKeepsItsLogicalPlacesAndIsDrawnAtTheDeviceSize) {
  const std::u16string text = u"\u05D0\u05D1\u05B8z \u05D2";
  PlatFont font = TestFont(16);
  PlatSurface one = RasterCreateSurface(80, 20);
  PlatSurface two = ScaledSurface(80, 20, 2.0);
  PlatSelectFont(one, font);
  PlatSelectFont(two, font);
  int32_t w1 = 0, w2 = 0;
  PlatTextExtent(one, text.data(), int32_t(text.size()), 0, nullptr, &w1);
  PlatTextExtent(two, text.data(), int32_t(text.size()), 0, nullptr, &w2);
  EXPECT_EQ(w1, w2);
  PlatRect box{3, 1, 70, 19};
  PlatDrawTextCentred(one, text.data(), int32_t(text.size()), &box);
  PlatDrawTextCentred(two, text.data(), int32_t(text.size()), &box);
  PlatDrawTextAt(one, 5, 2, nullptr, u"ab", 2);
  PlatDrawTextAt(two, 5, 2, nullptr, u"ab", 2);
  int differing = 0;
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 160; ++x) differing += RasterPixel(two, x, y) != RasterPixel(one, x / 2, y / 2);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(CountPixels(two, 0, 0, 0, 160, 40), 4 * 100);
  PlatDeleteSurface(one);
  PlatDeleteSurface(two);
  PlatDeleteFont(font);
}

// The share of 2 x 2 device blocks with ink that are one colour inside.
double UniformInkBlocks(PlatSurface s, int32_t width, int32_t height) {
  int inked = 0, uniform = 0;
  for (int32_t y = 0; y + 1 < height; y += 2) {
    for (int32_t x = 0; x + 1 < width; x += 2) {
      const uint32_t a = RasterPixel(s, x, y), b = RasterPixel(s, x + 1, y), c = RasterPixel(s, x, y + 1),
                     d = RasterPixel(s, x + 1, y + 1);
      if (a == 0xFFFFFF && b == 0xFFFFFF && c == 0xFFFFFF && d == 0xFFFFFF) continue;
      ++inked;
      uniform += a == b && a == c && a == d;
    }
  }
  return inked ? double(uniform) / inked : 1.0;
}

// Regression: at ratio 2 every pixel of the panes was a 2 x 2 block.
TEST(DeviceScale, AnInstalledFontIsRasterisedAtTheDeviceSizeNotEnlarged) {
  if (!RasterFamilyInstalled(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans is not installed";
  const std::u16string text = u"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD Reading at 2x";
  PlatFontRequest r = FontRequest(u"DejaVu Sans", 16);
  PlatFont font = PlatCreateFont(&r);
  ASSERT_NE(font, nullptr);
  PlatSurface two = ScaledSurface(200, 24, 2.0);
  PlatSelectFont(two, font);
  PlatDrawTextAt(two, 2, 2, nullptr, text.data(), int32_t(text.size()));
  // An enlarged picture has every inked block uniform; glyphs rasterised at
  // the device size have edges that fall inside blocks.
  EXPECT_LT(UniformInkBlocks(two, 400, 48), 0.75);
  // The lines still measure as at ratio 1.
  PlatSurface one = RasterCreateSurface(200, 24);
  PlatSelectFont(one, font);
  int32_t w1 = 0, w2 = 0, fit1 = 0, fit2 = 0;
  PlatTextExtent(one, text.data(), int32_t(text.size()), 90, &fit1, &w1);
  PlatTextExtent(two, text.data(), int32_t(text.size()), 90, &fit2, &w2);
  EXPECT_EQ(fit1, fit2);
  EXPECT_EQ(w1, w2);
  // The ink lands where the logical drawing's does, within a device pixel or two.
  PlatDrawTextAt(one, 2, 2, nullptr, text.data(), int32_t(text.size()));
  int32_t right1 = 0, right2 = 0;
  for (int32_t x = 0; x < 200; ++x)
    for (int32_t y = 0; y < 24; ++y)
      if (RasterPixel(one, x, y) != 0xFFFFFF) right1 = x;
  for (int32_t x = 0; x < 400; ++x)
    for (int32_t y = 0; y < 48; ++y)
      if (RasterPixel(two, x, y) != 0xFFFFFF) right2 = x;
  EXPECT_NEAR(right2, 2 * right1, 4);
  PlatDeleteSurface(one);
  PlatDeleteSurface(two);
  PlatDeleteFont(font);
}

// One-bit art keeps its hard edges: every device pixel is one of the bitmap's
// own pixels, never a blend of two.
TEST(DeviceScale, ABitmapIsEnlargedWithoutSmoothing) {
  PlatSurface art = RasterCreateSurface(4, 4);  // a checker board
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x)
      if ((x + y) % 2) {
        PlatRect px{x, y, x + 1, y + 1};
        PlatFillRect(art, &px, Black());
      }
  for (double scale : {2.0, 1.5, 3.0}) {
    SCOPED_TRACE(scale);
    PlatSurface s = ScaledSurface(8, 8, scale);
    PlatCopySurface(s, 2, 2, 4, 4, art, 0, 0);
    int32_t dw = 0, dh = 0;
    RasterSurfaceDeviceSize(s, &dw, &dh);
    int blacks = 0, others = 0;
    for (int32_t y = 0; y < dh; ++y)
      for (int32_t x = 0; x < dw; ++x) {
        const uint32_t p = RasterPixel(s, x, y);
        blacks += p == 0;
        others += p != 0 && p != 0xFFFFFF;
      }
    EXPECT_EQ(others, 0);
    // Half the bitmap's area is black, at the device size.
    EXPECT_NEAR(blacks, 8 * scale * scale, 2 * scale + 1);
    // The block's corners are where the logical ones are.
    const int32_t at = int32_t(2 * scale + 0.5);
    EXPECT_EQ(RasterPixel(s, at, at), 0xFFFFFFu);
    EXPECT_EQ(RasterPixel(s, at + int32_t(scale), at), 0u);
    PlatDeleteSurface(s);
  }
  PlatDeleteSurface(art);
}

TEST(DeviceScale, CopiesBetweenSurfacesOfOneRatioMoveDevicePixels) {
  PlatSurface from = ScaledSurface(20, 20, 2.0);
  PlatSurface to = PlatCreateMemorySurface(from, 20, 20);
  EXPECT_EQ(RasterSurfaceScale(to), 2.0);
  PlatFont font = TestFont(12);
  PlatSelectFont(from, font);
  PlatDrawTextAt(from, 1, 1, nullptr, u"\u05D0", 1);
  PlatCopySurface(to, 5, 3, 10, 12, from, 0, 0);
  int differing = 0;
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 20; ++x) differing += RasterPixel(to, 10 + x, 6 + y) != RasterPixel(from, x, y);
  EXPECT_EQ(differing, 0);
  PlatDeleteSurface(to);
  PlatDeleteSurface(from);
  PlatDeleteFont(font);
}

}  // namespace
