// Where the real window's dialogs and message boxes open on a small screen
// (800 x 600, no window manager) when the main window stands at its edge or
// partly off it: every one wholly on the screen, so that its buttons can be
// reached.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

constexpr int kScreenWidth = 800, kScreenHeight = 600;

struct WindowPlace {
  const char* what;
  const char* move;  // the main window's move
};
const WindowPlace kPlaces[] = {
    {"the window in the bottom right corner", "move:560:306"},
    {"the window partly off the bottom right", "move:700:500"},
    {"the window partly off the top left", "move:-100:-100"},
};

struct Opened {
  const char* name;    // of its capture
  const char* inputs;  // from the main window to it, shown
  const char* close;   // back to the main window
};
const Opened kOpened[] = {
    {"about", "F1 shown:1", "Escape"},
    {"font", "ctrl+f shown:1", "Escape"},
    {"index", "ctrl+d shown:1", "Escape"},
    {"search", "alt+F3 shown:1", ""},
    {"not-found", "z z z z Return shown:2", "Escape Escape"},
};

TEST_F(RealWindow, DialogsAndBoxesOpenWhollyOnASmallScreenWhereverTheWindowStands) {
  screen_ = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
  for (const WindowPlace& place : kPlaces) {
    SCOPED_TRACE(place.what);
    std::string inputs = place.move;
    for (const Opened& o : kOpened) {
      const std::string dump = root_ + "/" + o.name + ".xwd";
      std::remove(dump.c_str());
      inputs += std::string(" ") + o.inputs + " capture:" + dump + " " + o.close;
    }
    ASSERT_EQ(Drive(inputs), 0) << ReadFile(qtConfig_ + "/reader.log");
    for (const Opened& o : kOpened) {
      SCOPED_TRACE(o.name);
      const XwdPixels shown = ReadXwd(ReadFile(root_ + "/" + o.name + ".xwd"));
      ASSERT_GT(shown.width, 0u) << "not captured";
      EXPECT_GE(shown.windowX, 0);
      EXPECT_GE(shown.windowY, 0);
      EXPECT_LE(shown.windowX + int32_t(shown.windowWidth), kScreenWidth);
      EXPECT_LE(shown.windowY + int32_t(shown.windowHeight), kScreenHeight);
    }
  }
}

}  // namespace
