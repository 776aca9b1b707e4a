// The real window as a desktop user meets it: the wheel, the menu keys, and the
// window's size kept from one run to the next and held within the screen.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

// A settings file that holds a window size (and the chosen font).
void StoreWindowSize(const std::string& folder, long width, long height) {
  char text[128];
  std::snprintf(text, sizeof text, "\"WindowWidth\"=dword:%08lx\n\"WindowHeight\"=dword:%08lx\n", width, height);
  StoreSettings(folder, text);
}

TEST_F(RealWindow, TheWheelScrollsThePaneUnderThePointerAsItsArrowsDo) {
  // Three notches down and one up over the upper pane, one down over the lower;
  // the lower pane moves by its own notch alone (not following the text).
  StoreSettings(qtConfig_, "\"FollowText\"=dword:00000000\n");
  ASSERT_EQ(Drive("wheel:100:80:5 wheel:100:80:5 wheel:100:80:5 wheel:100:80:4 wheel:100:240:5"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  std::string arrows = "vscroll:upper:1,vscroll:upper:1,vscroll:upper:1,vscroll:upper:1,vscroll:upper:1,"
                       "vscroll:upper:1,vscroll:lower:1,vscroll:lower:1,vscroll:lower:1";
  ASSERT_EQ(Shell("'" + kReader + "' --headless --config '" + headlessConfig_ + "' --do " + arrows +
                  " >/dev/null 2>&1"),
            0);
  EXPECT_EQ(Stored(headlessConfig_, "LastPosition"), 6);
  EXPECT_EQ(Stored(headlessConfig_, "BottomSectionLastPosition"), 3);
  EXPECT_EQ(Stored(qtConfig_, "LastPosition"), Stored(headlessConfig_, "LastPosition"));
  EXPECT_EQ(Stored(qtConfig_, "BottomSectionLastPosition"), Stored(headlessConfig_, "BottomSectionLastPosition"));
}

TEST_F(RealWindow, F10AndAltAloneOpenTheFirstMenuAndRightTheNext) {
  // "Go" -> "Reverse" from F10; then Alt, Right to "Bottom" -> "1/3 Screen".
  // Reverse acts (and is offered) with a face kept at code base 224.
  StoreSettings(qtConfig_, "\"FontAsciiBase\"=dword:000000e0\n");
  ASSERT_EQ(Drive("menukey:F10 Down Down Down Down Return menukey:alt Right Down Down Return"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "Flags") & 0x800, 0x800);
  EXPECT_EQ(Stored(qtConfig_, "BottomSection"), 13);
}

TEST_F(RealWindow, AltAndAMenusUnderlinedLetterOpenThatMenu) {
  // Alt+B: "Bottom" -> "1/3 Screen"; the Alt released after it opens nothing more.
  ASSERT_EQ(Drive("menukey:alt+b Down Down Return"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "BottomSection"), 13);
  EXPECT_EQ(Stored(qtConfig_, "Flags") & 0x800, 0);
}

TEST_F(RealWindow, TheWindowOpensAtTheSizeItWasLeftAt) {
  // Without --size: the desktop's reading size, then a size set by a person.
  ASSERT_EQ(Drive("size:300:400", ""), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "WindowWidth"), 300);
  EXPECT_EQ(Stored(qtConfig_, "WindowHeight"), 400);
  ASSERT_EQ(Drive("", ""), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(PngSize(root_ + "/window.png"), std::make_pair(300u, 400u));
  // --size wins over the stored size.
  ASSERT_EQ(Drive("", "--size=320x480"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(PngSize(root_ + "/window.png"), std::make_pair(320u, 480u));
}

TEST_F(RealWindow, AStoredSizeLargerThanTheScreenIsBroughtWithinIt) {
  StoreWindowSize(qtConfig_, 4000, 3000);
  ASSERT_EQ(Drive("", ""), 0) << ReadFile(qtConfig_ + "/reader.log");
  // The test server's screen is 1280 x 1024.
  auto [width, height] = PngSize(root_ + "/window.png");
  EXPECT_GT(width, 0u);
  EXPECT_LE(width, 1280u);
  EXPECT_LE(height, 1024u);
  EXPECT_EQ(Stored(qtConfig_, "WindowWidth"), long(width));
}

// The window's size left out the window manager's frame: on a small screen the
// title bar pushed the window's lower end (the lower pane's last lines and its
// scroll arrow) below the screen.
TEST_F(RealWindow, RegressionTheFrameOnASmallScreenPushedTheWindowsEndOffIt) {
  if (!Have("openbox")) GTEST_SKIP() << "openbox is missing";
  screen_ = "800x600x24";
  const std::string dump = root_ + "/main.xwd";
  setenv("DRIVE_WINDOW_MANAGER", "openbox", 1);
  const int status = Drive("capturemain:" + dump, "");
  unsetenv("DRIVE_WINDOW_MANAGER");
  ASSERT_EQ(status, 0) << ReadFile(qtConfig_ + "/reader.log");
  const XwdPixels main = ReadXwd(ReadFile(dump));
  ASSERT_GT(main.windowHeight, 0u);
  EXPECT_GT(main.windowY, 0) << "no title bar above the window: the window manager did not frame it";
  EXPECT_LE(main.windowY + int32_t(main.windowHeight), 600);
  EXPECT_EQ(Stored(qtConfig_, "WindowHeight"), long(main.windowHeight)) << "the size kept is not the size shown";
}

// The first run's Choose Font, closed under a window manager, left the main
// window disabled for good: the manager placed the window while the dialog was
// up, the window's record was copied to Qt then (disabled under the dialog),
// and nothing copied it again once the dialog had given it back.
TEST_F(RealWindow, RegressionTheFirstRunsFontDialogUnderAWindowManagerLeftTheWindowDisabled) {
  if (!Have("openbox")) GTEST_SKIP() << "openbox is missing";
  for (const char* close : {"Escape", "Return"}) {
    SCOPED_TRACE(std::string("the dialog closed with ") + close);
    std::remove((qtConfig_ + "/registry.reg").c_str());
    setenv("DRIVE_WINDOW_MANAGER", "openbox", 1);
    const int status = Drive(std::string("front ") + close + " Next Next");
    unsetenv("DRIVE_WINDOW_MANAGER");
    // Ctrl+Q, the driver's last key, ends the reader only in a window that takes keys.
    ASSERT_EQ(status, 0) << ReadFile(qtConfig_ + "/reader.log");
    EXPECT_GT(Stored(qtConfig_, "LastPosition"), 0) << "the page keys did not reach the reader";
  }
}

}  // namespace
