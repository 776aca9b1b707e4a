// A surface drawing into pixels a front end lent it: it carries its pixels
// over both ways, never frees the lent buffer, never keeps a pointer into it
// after giving it back, and a fill never skips what the lender wrote itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "tests/raster/raster_test_util.h"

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

// Lent with LentTopByte::Opaque (Qt's backing store, shown as it is), every
// pixel the surface writes carries the alpha byte of an opaque pixel, so that
// the lender need not set it over the painted area after each paint; the
// colours are those of a surface lent with the top byte left.
struct OpaqueLent : testing::Test {
  static constexpr int32_t kW = 64, kH = 30, kRowStride = 70;
  PlatSurface left = RasterCreateSurface(kW, kH);
  PlatSurface opaque = RasterCreateSurface(kW, kH);
  std::vector<uint32_t> leftPixels = std::vector<uint32_t>(size_t(kRowStride) * kH, 0);
  std::vector<uint32_t> opaquePixels = std::vector<uint32_t>(size_t(kRowStride) * kH, 0);
  PlatSurface picture = RasterCreateSurface(20, 12);   // own pixels, copied from
  PlatSurface doubled = RasterCreateSurface(20, 12);   // at 2 device pixels a pixel
  PlatFont font = TestFont(14);

  OpaqueLent() {
    RasterSetSurfaceScale(doubled, 2.0);
    for (PlatSurface from : {picture, doubled}) {
      uint32_t* p = RasterSurfacePixelsToWrite(from);
      int32_t w = 0, h = 0;
      RasterSurfaceDeviceSize(from, &w, &h);
      for (int32_t i = 0; i < w * h; ++i) p[i] = i % 3 ? 0x123456u : 0x00FF00u;
    }
    PlatBrush yellow = PlatCreateSolidBrush(PlatRgb(255, 255, 0));
    PlatRect half{0, 0, kW / 2, kH};
    PlatFillRect(opaque, &half, yellow);  // drawn before the loan: carried over
    PlatFillRect(left, &half, yellow);
    PlatDeleteBrush(yellow);
    RasterBorrowPixels(left, leftPixels.data(), kRowStride, LentTopByte::Left);
    RasterBorrowPixels(opaque, opaquePixels.data(), kRowStride, LentTopByte::Opaque);
  }
  ~OpaqueLent() override {
    for (PlatSurface s : {left, opaque, picture, doubled}) PlatDeleteSurface(s);
    PlatDeleteFont(font);
  }
  // Pixels of the surface's area in the opaque buffer without 0xFF on top.
  int WithoutAlpha() const {
    int without = 0;
    for (int32_t y = 0; y < kH; ++y) {
      for (int32_t x = 0; x < kW; ++x) without += (opaquePixels[size_t(y) * kRowStride + x] >> 24) != 0xFF;
    }
    return without;
  }
  int DifferentColours() const {
    int different = 0;
    for (int32_t y = 0; y < kH; ++y) {
      for (int32_t x = 0; x < kW; ++x) different += RasterPixel(left, x, y) != RasterPixel(opaque, x, y);
    }
    return different;
  }
};

TEST_F(OpaqueLent, EveryWayOfWritingPixelsSetsTheAlphaByteAndKeepsTheColours) {
  EXPECT_EQ(WithoutAlpha(), 0) << "the pixels carried over when lent";
  EXPECT_EQ(DifferentColours(), 0);
  const std::u16string text = u"\u05D1\u05B8\u05E8 Ab";
  struct Case {
    const char* what;
    std::function<void(OpaqueLent&, PlatSurface)> draw;
  } cases[] = {
      {"a fill across both colours",
       [](OpaqueLent&, PlatSurface s) {
         PlatRect r{5, 3, 50, 9};
         PlatFillRect(s, &r, PlatStockBrush(PlatBlackBrush));
       }},
      {"an outlined rectangle in a pen and a brush",
       [](OpaqueLent&, PlatSurface s) {
         PlatPen pen = PlatCreatePen(PlatRgb(200, 0, 0));
         PlatPen oldPen = PlatSelectPen(s, pen);
         PlatRectangle(s, 20, 10, 60, 28);
         PlatSelectPen(s, oldPen);
         PlatDeletePen(pen);
       }},
      {"transparent text: ink blended over white, over yellow and over black",
       [&text](OpaqueLent& f, PlatSurface s) {
         PlatSelectFont(s, f.font);
         PlatSetBackMode(s, PlatTransparent);
         PlatSetTextColour(s, PlatRgb(0, 0, 160));
         for (int32_t x : {2, 24, 40}) PlatDrawTextAt(s, x, 2, nullptr, text.data(), int32_t(text.size()));
       }},
      {"opaque text in another colour",
       [&text](OpaqueLent& f, PlatSurface s) {
         PlatSelectFont(s, f.font);
         PlatSetBackMode(s, PlatOpaque);
         PlatSetTextColour(s, PlatRgb(255, 255, 255));
         PlatSetBackColour(s, PlatRgb(0, 128, 0));
         PlatDrawTextAt(s, 10, 14, nullptr, text.data(), int32_t(text.size()));
       }},
      {"a copy from a surface of its own pixels",
       [](OpaqueLent& f, PlatSurface s) { PlatCopySurface(s, 30, 4, 20, 12, f.picture, 0, 0); }},
      {"a copy from a surface of another scale, resampled",
       [](OpaqueLent& f, PlatSurface s) { PlatCopySurface(s, 2, 16, 20, 12, f.doubled, 0, 0); }},
      {"the surface copied onto itself, as a pane scrolls",
       [](OpaqueLent&, PlatSurface s) { PlatCopySurface(s, 0, -5, kW, kH, s, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.draw(*this, left);
    c.draw(*this, opaque);
    EXPECT_EQ(WithoutAlpha(), 0);
    EXPECT_EQ(DifferentColours(), 0);
  }
  // Taken back, and resized while lent: own pixels keep their top byte clear.
  PlatSurface resized = RasterCreateSurface(kW, kH);
  std::vector<uint32_t> more(size_t(kRowStride) * kH, 0);
  RasterBorrowPixels(resized, more.data(), kRowStride, LentTopByte::Opaque);
  ASSERT_TRUE(RasterResizeSurface(resized, kW + 3, kH));
  ASSERT_TRUE(RasterUseOwnPixels(opaque));
  for (PlatSurface own : {opaque, resized}) {
    const uint32_t* p = RasterSurfacePixels(own);
    int set = 0;
    for (int32_t y = 0; y < kH; ++y) {
      for (int32_t x = 0; x < kW; ++x) set += (p[size_t(y) * RasterSurfaceStride(own) + x] >> 24) != 0;
    }
    EXPECT_EQ(set, 0);
  }
  PlatDeleteSurface(resized);
  EXPECT_EQ(DifferentColours(), 0) << "the colours come back with the pixels";
}

}  // namespace
