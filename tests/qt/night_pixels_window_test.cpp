// The real window in night colours, on a plain and on scaled screens
// (QT_SCALE_FACTOR under Xvfb), read back from the X server with xwd: the
// panes are, pixel for pixel, the night palette's image of the same panes by
// day, as when the day's pixels were mapped on their way to the screen.
// Skipped when xwd is missing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/raster/night_palette.h"
#include "tests/qt/real_window_fixture.h"

namespace {

// Regression guard for drawing night colours as the pixels are written: a
// point's edge over its letter's edge came out a step off the mapped day ink.
TEST_F(RealWindow, AtNightThePanesAreTheDaysPixelsMappedAtEveryScale) {
  if (!Have("xwd")) GTEST_SKIP() << "xwd (x11-apps) is missing";
  setenv("XVFB_SCREEN", "2560x1600x24", 1);
  struct Case {
    const char* scale;
    uint32_t bar, bars;  // device pixels of the bar above and the scroll bars beside the panes
  } cases[] = {
      {"1", 30, 20},  // the window draws straight into Qt's store
      {"2", 60, 40},  // the same, at the device's pixels
      {"1.5", 45, 30},  // the window keeps a surface of its own
  };
  // A large reading size, where points stand over their letters' edges.
  const std::string inputs = "Next Next Down Right Next";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("scale ") + c.scale);
    setenv("QT_SCALE_FACTOR", c.scale, 1);
    XwdPixels shots[2];
    for (int night = 0; night < 2; ++night) {
      const std::string dump = root_ + "/panes.xwd";
      std::remove(dump.c_str());
      StoreSettings(qtConfig_, std::string("\"FontSize\"=dword:0000001c\n\"NightColours\"=dword:0000000") +
                                   char('0' + night) + "\n");
      ASSERT_EQ(Drive(inputs + " capturemain:" + dump, "--size=480x640"), 0) << ReadFile(qtConfig_ + "/reader.log");
      shots[night] = ReadXwd(ReadFile(dump));
      ASSERT_GT(shots[night].width, c.bars) << "no main window was captured";
    }
    unsetenv("QT_SCALE_FACTOR");
    const XwdPixels &day = shots[0], &night = shots[1];
    ASSERT_EQ(night.width, day.width);
    ASSERT_EQ(night.height, day.height);
    int different = 0;
    std::string first;
    for (uint32_t y = c.bar; y < day.height; ++y) {
      for (uint32_t x = 0; x + c.bars < day.width; ++x) {
        const uint32_t want = RasterNightPixel(day.rgb[size_t(y) * day.width + x]);
        const uint32_t got = night.rgb[size_t(y) * night.width + x];
        if (got == want) continue;
        if (!different++) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
    EXPECT_EQ(different, 0) << "first at " << first;
  }
  unsetenv("XVFB_SCREEN");
}

}  // namespace
