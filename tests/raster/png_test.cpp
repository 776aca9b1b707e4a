/*
 * Encodes a small picture to PNG, in memory or in a file, decodes it into a second surface and
 * compares pixels, then loads bitmap resources from the same kind of bytes. One fixed byte array
 * checks the decoder without the encoder's help. Input that can't be decoded must give null.
 * Surfaces that Picture or the decoder returns belong to the test, which deletes them at its end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "platform/testing.h"
#include "tests/raster/raster_test_util.h"

namespace {

// A 3 x 2 picture with distinct pixels.
PlatSurface Picture() {
  PlatSurface s = RasterCreateSurface(3, 2);
  uint32_t* p = RasterSurfacePixelsToWrite(s);
  const uint32_t values[6] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFEDCBA};
  // Written as one run, which needs the new surface's stride to equal its width: row 1 starts at
  // index 3, so values[4] is pixel (1, 1).
  for (int i = 0; i < 6; ++i) p[i] = values[i];
  return s;
}

TEST(Png, RoundTripKeepsEveryPixel) {
  PlatSurface s = Picture();
  std::vector<uint8_t> png;
  ASSERT_TRUE(RasterEncodePng(s, nullptr, &png));
  PlatSurface back = RasterDecodePng(png.data(), png.size());
  ASSERT_NE(back, nullptr);
  int32_t w, h;
  PlatSurfaceSize(back, &w, &h);
  ASSERT_EQ(w, 3);
  ASSERT_EQ(h, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(RasterPixel(back, x, y), RasterPixel(s, x, y));
  PlatDeleteSurface(back);
  PlatDeleteSurface(s);
}

TEST(Png, RectangleIsClippedToTheSurface) {
  PlatSurface s = Picture();
  std::vector<uint8_t> png;
  // Cut to the 3 x 2 surface, this leaves columns 1 and 2 of row 1: a 2 x 1 picture that starts
  // with values[4].
  PlatRect r{1, 1, 9, 9};
  ASSERT_TRUE(RasterEncodePng(s, &r, &png));
  PlatSurface back = RasterDecodePng(png.data(), png.size());
  ASSERT_NE(back, nullptr);
  int32_t w, h;
  PlatSurfaceSize(back, &w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(RasterPixel(back, 0, 0), 0x123456u);
  EXPECT_EQ(RasterPixel(back, 1, 0), 0xFEDCBAu);
  PlatRect outside{5, 5, 8, 8};
  EXPECT_FALSE(RasterEncodePng(s, &outside, &png));
  PlatDeleteSurface(back);
  PlatDeleteSurface(s);
}

TEST(Png, WritesAFile) {
  PlatSurface s = Picture();
  std::string path = testing::TempDir() + "raster_png_test.png";
  ASSERT_TRUE(RasterWritePngFile(s, nullptr, path));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PlatSurface back = RasterDecodePng(bytes.data(), bytes.size());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(RasterPixel(back, 1, 0), 0xFF0000u);
  EXPECT_FALSE(RasterWritePngFile(s, nullptr, "/nonexistent-dir/x.png"));
  std::remove(path.c_str());
  PlatDeleteSurface(back);
  PlatDeleteSurface(s);
}

TEST(Png, RefusesDamagedAndTruncatedBytes) {
  PlatSurface s = Picture();
  std::vector<uint8_t> png;
  ASSERT_TRUE(RasterEncodePng(s, nullptr, &png));
  EXPECT_EQ(RasterDecodePng(png.data(), 0), nullptr);
  EXPECT_EQ(RasterDecodePng(nullptr, 10), nullptr);
  // A PNG has an 8-byte signature and then a 25-byte header chunk, so the first four cuts fall
  // inside the signature, right after it, inside the header and right after that.
  for (size_t cut : {size_t(4), size_t(8), size_t(20), size_t(33), png.size() / 2}) {
    EXPECT_EQ(RasterDecodePng(png.data(), cut), nullptr) << cut;
  }
  std::vector<uint8_t> damaged = png;
  damaged[1] = 'X';  // the signature
  EXPECT_EQ(RasterDecodePng(damaged.data(), damaged.size()), nullptr);
  const char text[] = "not a picture at all";
  EXPECT_EQ(RasterDecodePng(text, sizeof text), nullptr);
  PlatDeleteSurface(s);
}

// A 2 x 1 grey+alpha PNG: black fully transparent, then black half covered.
const uint8_t kTransparentPixels[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x04, 0x00, 0x00,
    0x00, 0x5E, 0x2B, 0xB7, 0x01, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9C, 0x63, 0x60, 0x60, 0x60, 0x68, 0x00, 0x00, 0x00, 0x85, 0x00, 0x81, 0x9A, 0x94,
    0x93, 0x87, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(Png, TransparencyIsComposedOverWhite) {
  PlatSurface s = RasterDecodePng(kTransparentPixels, sizeof kTransparentPixels);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(RasterPixel(s, 0, 0), 0xFFFFFFu);
  uint32_t half = RasterPixel(s, 1, 0);
  // The bounds are wide so that the test doesn't depend on the exact blend, and the equal red and
  // blue below show that grey stays grey.
  EXPECT_GT(half & 0xFF, 0x60u);  // between black and white
  EXPECT_LT(half & 0xFF, 0xE0u);
  EXPECT_EQ(half & 0xFF, (half >> 16) & 0xFF);
  PlatDeleteSurface(s);
}

TEST(Bitmap, LoadsABitmapResourceAndDrawsIt) {
  PlatSurface picture = Picture();
  std::vector<uint8_t> png;
  ASSERT_TRUE(RasterEncodePng(picture, nullptr, &png));
  PlatTestSetResource(PlatResBitmap, 9001, png.data(), uint32_t(png.size()));
  PlatBitmap bitmap = PlatLoadBitmap(nullptr, 9001);
  ASSERT_NE(bitmap, nullptr);
  int32_t w, h;
  PlatBitmapSize(bitmap, &w, &h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  PlatSurface target = RasterCreateSurface(5, 5);
  // The last two arguments are the offset into the bitmap: target (3, 3) shows its pixel (1, 0),
  // and target (4, 4) its pixel (2, 1), the last of the six values.
  PlatDrawBitmap(target, 3, 3, 2, 2, bitmap, 1, 0);  // clipped at the corner
  EXPECT_EQ(RasterPixel(target, 3, 3), 0xFF0000u);
  EXPECT_EQ(RasterPixel(target, 4, 4), 0xFEDCBAu);
  EXPECT_EQ(RasterPixel(target, 2, 3), 0xFFFFFFu);
  PlatDeleteBitmap(bitmap);
  PlatDeleteSurface(target);
  PlatDeleteSurface(picture);
}

TEST(Bitmap, MissingOrBrokenResourcesGiveNone) {
  EXPECT_EQ(PlatLoadBitmap(nullptr, 9002), nullptr);
  const char junk[] = "junk";
  PlatTestSetResource(PlatResBitmap, 9003, junk, sizeof junk);
  EXPECT_EQ(PlatLoadBitmap(nullptr, 9003), nullptr);
  // These bytes decode well in TransparencyIsComposedOverWhite, so it is the final false that
  // makes the load fail, not the picture.
  PlatTestSetResource(PlatResBitmap, 9004, kTransparentPixels, sizeof kTransparentPixels, false);
  EXPECT_EQ(PlatLoadBitmap(nullptr, 9004), nullptr);
  PlatDeleteBitmap(nullptr);
}

}  // namespace
