// A surface drawing into pixels a front end lent it: it carries its pixels
// over both ways, never frees the lent buffer, never keeps a pointer into it
// after giving it back, and a fill never skips what the lender wrote itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/surface.h"

namespace {

constexpr int32_t kWidth = 40, kHeight = 6, kStride = 48;  // the lender's rows are wider

struct LentPixels : testing::Test {
  PlatSurface s = RasterCreateSurface(kWidth, kHeight);
  // Heap memory of its own, so that the sanitizers report a free of it or a
  // write after it went.
  std::unique_ptr<std::vector<uint32_t>> lent =
      std::make_unique<std::vector<uint32_t>>(size_t(kStride) * kHeight, 0xFF000000u);
  PlatBrush red = PlatCreateSolidBrush(PlatRgb(255, 0, 0));
  PlatBrush white = PlatStockBrush(PlatWhiteBrush);
  ~LentPixels() override {
    PlatDeleteSurface(s);
    PlatDeleteBrush(red);
  }
  uint32_t Lent(int x, int y) const { return (*lent)[size_t(y) * kStride + x]; }
  void Fill(PlatBrush brush, int32_t left, int32_t right) {
    PlatRect r{left, 0, right, kHeight};
    PlatFillRect(s, &r, brush);
  }
};

TEST_F(LentPixels, CarriesThePixelsOverBothWays) {
  Fill(red, 0, 10);
  RasterBorrowPixels(s, lent->data(), kStride);
  ASSERT_TRUE(RasterDrawsInto(s, lent->data()));
  EXPECT_EQ(RasterSurfaceStride(s), kStride);
  EXPECT_EQ(Lent(5, 3), 0x00FF0000u) << "what the surface held, copied into the lent rows";
  EXPECT_EQ(Lent(20, 3), 0x00FFFFFFu);
  EXPECT_EQ(Lent(kWidth + 2, 3), 0xFF000000u) << "past the surface's width the lender's pixels stay";
  Fill(red, 10, 20);
  EXPECT_EQ(Lent(15, 3), 0x00FF0000u) << "drawing lands in the lent rows";
  (*lent)[3 * kStride + 25] |= 0xFF000000u;  // the lender sets the alpha byte
  EXPECT_EQ(RasterPixel(s, 25, 3), 0x00FFFFFFu) << "a pixel reads without the lender's top byte";
  ASSERT_TRUE(RasterUseOwnPixels(s));
  EXPECT_FALSE(RasterDrawsInto(s, lent->data()));
  lent.reset();  // the lender frees its buffer: the surface must not touch it again
  Fill(red, 30, 40);
  EXPECT_EQ(RasterPixel(s, 15, 3), 0x00FF0000u);
  EXPECT_EQ(RasterPixel(s, 25, 3), 0x00FFFFFFu);
  EXPECT_EQ(RasterSurfacePixels(s)[3 * RasterSurfaceStride(s) + 25], 0x00FFFFFFu)
      << "own pixels come back with the top byte clear";
}

TEST_F(LentPixels, ResizingOrDeletingNeverFreesTheLentBuffer) {
  RasterBorrowPixels(s, lent->data(), kStride);
  ASSERT_TRUE(RasterResizeSurface(s, kWidth + 4, kHeight + 1));
  EXPECT_FALSE(RasterDrawsInto(s, lent->data())) << "a resized surface has pixels of its own";
  PlatSurface other = RasterCreateSurface(kWidth, kHeight);
  RasterBorrowPixels(other, lent->data(), kStride);
  PlatDeleteSurface(other);  // a delete[] of the vector's data would be reported
  EXPECT_EQ(lent->size(), size_t(kStride) * kHeight);
}

TEST_F(LentPixels, ALostBufferIsNotReadAndTheSurfaceComesBackWhite) {
  Fill(red, 0, kWidth);
  RasterBorrowPixels(s, lent->data(), kStride);
  RasterTakeChanged(s, nullptr);
  lent.reset();  // the lender lost its buffer before taking it back
  ASSERT_TRUE(RasterUseOwnPixels(s, false));
  EXPECT_EQ(RasterPixel(s, 5, 3), 0x00FFFFFFu);
  PlatRect changed;
  ASSERT_TRUE(RasterTakeChanged(s, &changed));
  EXPECT_EQ(changed.right, kWidth) << "the whole surface is to be painted again";
  EXPECT_EQ(changed.bottom, kHeight);
}

TEST_F(LentPixels, AFillDoesNotSkipWhatTheLenderWrote) {
  RasterBorrowPixels(s, lent->data(), kStride);
  Fill(white, 0, kWidth);  // known white now: the next white fill may skip it
  for (int y = 0; y < kHeight; ++y) (*lent)[size_t(y) * kStride + 18] = 0xFF123456u;  // a child widget's pixels
  RasterLenderWrote(s, PlatRect{16, 0, 20, kHeight});
  Fill(white, 0, kWidth);
  EXPECT_EQ(RasterPixel(s, 18, 2), 0x00FFFFFFu);
}

}  // namespace
