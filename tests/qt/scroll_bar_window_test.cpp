// The real window under Xvfb: after the window is resized, what the X server
// holds where the child widgets stand (the panes' scroll bars on the right,
// the command bar on top) must equal those widgets in a full render of the
// window (the reader's screenshot at close), at device pixel ratios 1 and 2,
// by day and at night. A resize is the last input, so no later paint can
// mend what the resize left behind. Skipped when xwd is missing.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

// Pixels of the band [left, right) x [top, bottom) of the window where the X
// server's pixels differ from the render's.
int UnlikeIn(const XwdPixels& shown, const QImage& rendered, int left, int top, int right, int bottom) {
  int unlike = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      unlike += shown.rgb[size_t(y) * shown.width + x] != (rendered.pixel(x, y) & 0xFFFFFFu);
    }
  }
  return unlike;
}

struct ResizeRun {
  const char* what;
  const char* scale;   // QT_SCALE_FACTOR
  const char* inputs;  // ending with a resize (xdotool sizes are device pixels)
};

const ResizeRun kResizeRuns[] = {
    {"larger, then smaller, by day", "1", "size:600:700 size:520:560"},
    {"taller only, then narrower only", "1", "size:480:760 size:400:760"},
    {"after a page down, at night", "1", "Next ctrl+n size:620:720 size:500:580"},
    {"at a ratio of 2, by day", "2", "size:1200:1400 size:1000:1200"},
    {"at a ratio of 2, at night", "2", "ctrl+n size:1100:1300 size:900:1100"},
};

TEST_F(RealWindow, TheScrollBarsAndTheCommandBarArePaintedAfterAResize) {
  if (!Have("xwd")) GTEST_SKIP() << "xwd (x11-apps) is missing";
  screen_ = "2048x1600x24";  // room for the window at a ratio of 2
  for (const ResizeRun& run : kResizeRuns) {
    SCOPED_TRACE(run.what);
    const std::string dump = root_ + "/main.xwd", shot = root_ + "/window.png";
    std::remove(dump.c_str());
    std::remove(shot.c_str());
    setenv("QT_SCALE_FACTOR", run.scale, 1);
    const int status = Drive(std::string(run.inputs) + " capturemain:" + dump, "--size=480x640");
    unsetenv("QT_SCALE_FACTOR");
    ASSERT_EQ(status, 0) << ReadFile(qtConfig_ + "/reader.log");
    const XwdPixels shown = ReadXwd(ReadFile(dump));
    const QImage rendered = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(shown.width, 0u) << "no main window was captured";
    ASSERT_FALSE(rendered.isNull()) << "no screenshot at close";
    ASSERT_EQ(int(shown.width), rendered.width());
    ASSERT_EQ(int(shown.height), rendered.height());
    const int ratio = std::atoi(run.scale);
    const int width = rendered.width(), height = rendered.height();
    // The command bar is 30 logical pixels tall, the scroll bars beside the
    // panes stand in the right 20.
    const int barBottom = 30 * ratio, barsLeft = width - 20 * ratio;
    EXPECT_EQ(UnlikeIn(shown, rendered, barsLeft, barBottom, width, height), 0) << "the scroll bars";
    EXPECT_EQ(UnlikeIn(shown, rendered, 0, 0, width, barBottom), 0) << "the command bar";
    EXPECT_EQ(UnlikeIn(shown, rendered, 0, 0, width, height), 0) << "the whole window";
  }
}

}  // namespace
