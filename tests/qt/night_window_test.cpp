// The real window at night, read back from the X server with xwd: the main
// window and each dialog and message box are dark throughout, with no light
// sheet anywhere (skipped when xwd is missing).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

// Whether the picture holds a light square of `side` pixels: paper or a
// control left light (the strokes of light text are far thinner).
bool HasLightSquare(const XwdPixels& shot, uint32_t side) {
  auto light = [&](uint32_t x, uint32_t y) {
    const uint32_t p = shot.rgb[size_t(y) * shot.width + x];
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 3 * 150;
  };
  for (uint32_t y = 0; y + side <= shot.height; y += side / 2) {
    for (uint32_t x = 0; x + side <= shot.width; x += side / 2) {
      bool all = true;
      for (uint32_t dy = 0; all && dy < side; ++dy)
        for (uint32_t dx = 0; all && dx < side; ++dx) all = light(x + dx, y + dy);
      if (all) return true;
    }
  }
  return false;
}

struct Shown {
  const char* what;
  const char* inputs;  // up to the capture, after which Escape closes what is open
  const char* capture;
};

const Shown kShown[] = {
    {"the main window, its bars and scroll bars", "", "capturemain"},
    {"the About box", "F1 shown:1", "capture"},
    {"the Search dialog", "alt+F3 shown:1", "capture"},
    {"the Choose Font dialog", "ctrl+f shown:1", "capture"},
    {"the Choose Section dialog", "ctrl+d shown:1", "capture"},
    {"the Not Found! box over the Search dialog", "alt+F3 shown:1 z z z z Return shown:2", "capture"},
    {"a menu", "menukey:F10", "capture"},
};

// Regression: at night only the panes darkened; the menu bar, the tool bar,
// menus, dialogs and message boxes stayed light, and the index opened as a
// white sheet.
TEST_F(RealWindow, AtNightEveryWindowIsDarkThroughout) {
  if (!Have("xwd")) GTEST_SKIP() << "xwd (x11-apps) is missing";
  StoreSettings(qtConfig_, "\"NightColours\"=dword:00000001\n");
  for (const Shown& shown : kShown) {
    SCOPED_TRACE(shown.what);
    const std::string dump = root_ + "/night.xwd";
    std::remove(dump.c_str());
    ASSERT_EQ(Drive(std::string(shown.inputs) + " " + shown.capture + ":" + dump + " Escape Escape", "--size=480x640"),
              0)
        << ReadFile(qtConfig_ + "/reader.log");
    const XwdPixels shot = ReadXwd(ReadFile(dump));
    ASSERT_GT(shot.width, 0u) << "nothing was captured";
    EXPECT_FALSE(HasLightSquare(shot, 12));
  }
  // By day the same measure finds the paper.
  StoreSettings(qtConfig_, "\"NightColours\"=dword:00000000\n");
  const std::string dump = root_ + "/day.xwd";
  ASSERT_EQ(Drive("ctrl+d shown:1 capture:" + dump + " Escape Escape", "--size=480x640"), 0);
  EXPECT_TRUE(HasLightSquare(ReadXwd(ReadFile(dump)), 12));
}

}  // namespace
