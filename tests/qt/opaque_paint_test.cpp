// The reader's surfaces keep the top byte of a pixel 0. Drawn into pixels with
// an alpha channel (Wayland's buffers, a grab there, a tool bar icon) they must
// still come out opaque, or the window shows through as empty.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/platform.h"
#include "platform/qt/mirror_common.h"
#include "platform/raster/surface.h"

namespace {

constexpr uint32_t kColour = 0x336699;

TEST(OpaquePaint, ASurfaceDrawnIntoPixelsWithAlphaIsOpaque) {
  PlatSurface surface = RasterCreateSurface(8, 8);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) RasterSurfacePixelsToWrite(surface)[y * RasterSurfaceStride(surface) + x] = kColour;
  }
  for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGB32}) {
    SCOPED_TRACE(int(format));
    QImage target(8, 8, format);
    target.fill(Qt::transparent);
    {
      QPainter p(&target);
      PaintSurfaceArea(p, surface, QRect(2, 2, 4, 4));
    }
    EXPECT_EQ(target.pixel(3, 3), 0xFF000000u | kColour);
    EXPECT_EQ(target.pixel(5, 5), 0xFF000000u | kColour);
  }
  PlatDeleteSurface(surface);
}

TEST(OpaquePaint, ToolBarImagesAreOpaque) {
  PlatBitmap bitmap = PlatLoadBitmap(nullptr, 114);  // the tool bar strip
  ASSERT_NE(bitmap, nullptr);
  QImage image = ImageOfBitmap(bitmap);
  PlatDeleteBitmap(bitmap);
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.depth(), 32);
  // The stored bytes, not pixel(), which calls any pixel of an RGB32 image opaque:
  // an icon made of them is drawn with its stored top byte.
  int transparent = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) transparent += (row[x] >> 24) != 0xFF;
  }
  EXPECT_EQ(transparent, 0);
}

}  // namespace
