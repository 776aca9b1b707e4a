/*
 * Draws filled and outlined rectangles on a small white surface and reads the pixels back, as rows
 * of text or as counts. The fixture gives each test a new 12 x 8 surface, so 96 is the count when
 * one colour covers it all. Right and bottom edges are exclusive throughout.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "tests/raster/raster_test_util.h"

namespace {

struct ShapesTest : testing::Test {
  PlatSurface s = RasterCreateSurface(12, 8);
  ~ShapesTest() override { PlatDeleteSurface(s); }
};

TEST_F(ShapesTest, FillExcludesRightAndBottomAndClips) {
  PlatRect r{2, 1, 5, 3};
  PlatFillRect(s, &r, PlatStockBrush(PlatBlackBrush));
  EXPECT_EQ(Row(s, 0, 0, 6), "......");
  EXPECT_EQ(Row(s, 1, 0, 6), "..###.");
  EXPECT_EQ(Row(s, 2, 0, 6), "..###.");
  EXPECT_EQ(Row(s, 3, 0, 6), "......");
  PlatRect past{-5, -5, 100, 100};
  PlatFillRect(s, &past, PlatStockBrush(PlatBlackBrush));
  EXPECT_EQ(CountPixels(s, 0, 0, 0, 12, 8), 96);
  // The surface is all black by now, so a single pixel painted white here would lower the count.
  PlatRect reversed{5, 5, 2, 2};  // nothing
  PlatFillRect(s, &reversed, PlatStockBrush(PlatWhiteBrush));
  EXPECT_EQ(CountPixels(s, 0, 0, 0, 12, 8), 96);
  PlatFillRect(s, &r, nullptr);
  EXPECT_EQ(PlatStockBrush(7), nullptr);
}

TEST_F(ShapesTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  PlatPen red = PlatCreatePen(PlatRgb(255, 0, 0));
  PlatBrush blue = PlatCreateSolidBrush(PlatRgb(0, 0, 255));
  PlatPen pen0 = PlatSelectPen(s, red);
  PlatBrush brush0 = PlatSelectBrush(s, blue);
  // Covers 4 x 3 = 12 pixels: the inside is 2 x 1, which leaves 10 for the outline.
  PlatRectangle(s, 1, 1, 5, 4);
  EXPECT_EQ(RasterPixel(s, 1, 1), 0xFF0000u);
  EXPECT_EQ(RasterPixel(s, 4, 1), 0xFF0000u);   // right column is right - 1
  EXPECT_EQ(RasterPixel(s, 5, 1), 0xFFFFFFu);
  EXPECT_EQ(RasterPixel(s, 1, 3), 0xFF0000u);   // bottom row is bottom - 1
  EXPECT_EQ(RasterPixel(s, 1, 4), 0xFFFFFFu);
  EXPECT_EQ(RasterPixel(s, 2, 2), 0x0000FFu);
  EXPECT_EQ(RasterPixel(s, 3, 2), 0x0000FFu);
  EXPECT_EQ(CountPixels(s, 0x0000FF, 0, 0, 12, 8), 2);
  EXPECT_EQ(CountPixels(s, 0xFF0000, 0, 0, 12, 8), 10);
  // The old pen and brush go back first, so that the surface doesn't hold deleted ones.
  PlatSelectPen(s, pen0);
  PlatSelectBrush(s, brush0);
  PlatDeletePen(red);
  PlatDeleteBrush(blue);
}

TEST_F(ShapesTest, RectangleOnePixelHighIsALine) {
  // How the reader draws a rule: a rectangle one pixel high across the line.
  PlatBrush old = PlatSelectBrush(s, PlatStockBrush(PlatBlackBrush));
  PlatRectangle(s, 0, 7 / 2, 10, 7 / 2 + 1);
  EXPECT_EQ(Row(s, 3, 0, 12), "##########..");
  EXPECT_EQ(CountPixels(s, 0, 0, 0, 12, 8), 10);
  PlatSelectBrush(s, old);
}

TEST_F(ShapesTest, RectangleWithReversedCornersAndPastTheEdges) {
  PlatRectangle(s, 5, 4, 1, 1);  // put in order: same as (1, 1, 5, 4)
  EXPECT_EQ(Row(s, 1, 0, 6), ".####.");
  EXPECT_EQ(Row(s, 2, 0, 6), ".#..#.");
  // The outline falls outside the surface, so only the default white fill lands on it and wipes
  // out the black outline drawn above.
  PlatRectangle(s, -3, -3, 100, 100);  // only the inside shows
  EXPECT_EQ(CountPixels(s, 0xFFFFFF, 0, 0, 12, 8), 96);
}

}  // namespace
