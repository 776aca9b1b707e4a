// The Qt front end repaints only what the reader drew since the last refresh;
// what Qt holds on the screen must still match the reader's surface pixel for
// pixel after every kind of change, or a missed rectangle would leave stale
// text on the screen.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <string>

#include "platform/window_system/headless.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "tests/qt/offscreen_reader.h"
#include "platform/raster/surface.h"
#include "shell/reader_main.h"
#include "settings/registry_settings.h"

namespace {

// Pixels of the main window's client area, outside its child widgets (Qt draws
// those itself), where the screen differs from the reader's surface.
int StalePixels(PlatWindow main) {
  const QImage shown = QtTestScreenImage(main);
  QWidget* top = TopWidget(main);
  PlatSurface surface = PlatGetSurface(main);
  if (shown.isNull() || !top || !surface) return -1;
  int32_t width = 0, height = 0;
  PlatSurfaceSize(surface, &width, &height);
  QRegion own(0, 0, std::min<int>(width, shown.width()), std::min<int>(height, shown.height()));
  for (QWidget* child : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) own -= child->geometry();
  }
  int stale = 0;
  for (const QRect& r : own) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        if ((shown.pixel(x, y) & 0xFFFFFFu) != RasterPixel(surface, x, y)) ++stale;
      }
    }
  }
  return stale;
}

using QtPartialRepaint = OffscreenReader;

TEST_F(QtPartialRepaint, TheScreenMatchesTheSurfaceAfterEveryKindOfChange) {
  PlatWindow main = StartReader("repaint");
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  EXPECT_EQ(StalePixels(main), 0) << "the first frame";

  struct Step {
    const char* what;
    unsigned key;
  } steps[] = {
      {"a page down repaints the pane it scrolled", PlatVkNext},
      {"a second page down, from a partly painted screen", PlatVkNext},
      {"a line down", PlatVkDown},
      {"a page back up", PlatVkPrior},
      {"the next lesson repaints both panes and the band", PlatVkRight},
      {"the end of the lesson", PlatVkEnd},
      {"back to the lesson before", PlatVkLeft},
      {"the start of the lesson", PlatVkHome},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    PlatTestKey(step.key);
    QtTestSettle();
    EXPECT_EQ(StalePixels(main), 0);
  }

  PlatTestResize(320, 400);
  QtTestSettle();
  EXPECT_EQ(StalePixels(main), 0) << "a larger window";
}

}  // namespace
