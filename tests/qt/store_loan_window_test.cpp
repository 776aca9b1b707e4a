// The real window under Xvfb, where the main window's surface draws straight
// into Qt's backing store: what the X server shows after a run of inputs
// (xwd) must equal, pixel for pixel, a full re-render of the window at the end
// (the reader's screenshot at close), in day and in night colours. Skipped when xwd is missing.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

struct InputRun {
  const char* what;
  const char* size;
  const char* inputs;  // before the capture of the main window
};

const InputRun kRuns[] = {
    {"page and line keys, a lesson step and End", "640x480", "Next Next Down Right Next End"},
    {"a resize storm while keys arrive", "640x480",
     "size:700:520 Next size:500:400 Down size:900:700 Next Right size:520:600 End size:640:480 Prior"},
    {"paging at 1920 x 1080", "1920x1080", "Next Next Next Right Next Down End"},
    {"a dialog over the window, then closed", "640x480", "Next ctrl+d shown:1 Escape Next"},
    {"night colours toggled between keys and resizes, ending at night", "640x480",
     "Next ctrl+n Next size:700:520 Down ctrl+n size:600:450 Next ctrl+n End size:660:500 Prior"},
    {"night colours on and off again across a resize, ending by day", "640x480",
     "ctrl+n Next size:800:600 Down ctrl+n Next"},
};

TEST_F(RealWindow, TheScreenEqualsAFullRenderAfterKeysResizesNightColoursAndADialog) {
  if (!Have("xwd")) GTEST_SKIP() << "xwd (x11-apps) is missing";
  setenv("XVFB_SCREEN", "2048x1280x24", 1);  // room for a 1920 x 1080 window
  for (const InputRun& run : kRuns) {
    SCOPED_TRACE(run.what);
    const std::string dump = root_ + "/main.xwd", shot = root_ + "/window.png";
    std::remove(dump.c_str());
    std::remove(shot.c_str());
    ASSERT_EQ(Drive(std::string(run.inputs) + " capturemain:" + dump, std::string("--size=") + run.size), 0)
        << ReadFile(qtConfig_ + "/reader.log");
    const XwdPixels shown = ReadXwd(ReadFile(dump));
    const QImage rendered = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(shown.width, 0u) << "no main window was captured";
    ASSERT_FALSE(rendered.isNull()) << "no screenshot at close";
    ASSERT_EQ(int(shown.width), rendered.width());
    ASSERT_EQ(int(shown.height), rendered.height());
    int different = 0;
    for (int y = 0; y < rendered.height(); ++y) {
      for (int x = 0; x < rendered.width(); ++x) {
        different += shown.rgb[size_t(y) * shown.width + x] != (rendered.pixel(x, y) & 0xFFFFFFu);
      }
    }
    EXPECT_EQ(different, 0);
  }
  unsetenv("XVFB_SCREEN");
}

}  // namespace
