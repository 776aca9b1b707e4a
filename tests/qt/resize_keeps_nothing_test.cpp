// Resizing the main window on Qt's offscreen platform, many times: what each
// size needed (the surfaces' pixels, the reader's own blocks, Qt's widgets) is
// given back with it, so nothing the reader holds grows with the number of
// resizes, and the window still draws straight into Qt's store afterwards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/platform.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "platform/raster/surface.h"
#include "platform/testing.h"
#include "tests/qt/offscreen_reader.h"

namespace {

struct Held {
  size_t surfaces, pixelBytes;
  long blocks;
  qsizetype widgets;
  bool operator==(const Held&) const = default;
};

Held HeldNow() {
  return {RasterLiveSurfaces(), RasterOwnPixelBytes(), PlatTestLiveAllocations(), QApplication::allWidgets().size()};
}

std::ostream& operator<<(std::ostream& out, const Held& h) {
  return out << h.surfaces << " surfaces holding " << h.pixelBytes << " bytes of pixels, " << h.blocks
             << " blocks, " << h.widgets << " widgets";
}

// Resizes through `count` sizes from small to large, each painted, then back.
void ResizeMany(QWidget* top, int count) {
  for (int i = 0; i < count; ++i) {
    top->resize(300 + (i * 37) % 1100, 260 + (i * 23) % 700);
    QtTestSettle();
  }
  top->resize(900, 640);
  QtTestSettle();
}

}  // namespace

using QtResize = OffscreenReader;

TEST_F(QtResize, ManyResizesKeepNoMoreThanAFew) {
  PlatWindow main = StartReader("resize");
  ASSERT_NE(main, nullptr);
  QWidget* top = TopWidget(main);
  PlatPostMessage(main, PlatWmKeyDown, PlatVkNext, 0);
  // A few resizes first: what the first one sets up for good is counted here.
  ResizeMany(top, 3);
  const Held afterFew = HeldNow();
  EXPECT_TRUE(QtTestDrawsIntoStore(main));

  ResizeMany(top, 60);
  EXPECT_EQ(HeldNow(), afterFew);
  // The window's surface draws into Qt's store again, holding no pixels of its own.
  EXPECT_TRUE(QtTestDrawsIntoStore(main));
}
