// Find All in the real window: the list opens beside the reader where it
// stands, Down twice and Enter show its third hit, the same one that Search
// Again reaches with F3 three times from the book's start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

// "אות" in stored order, a word on almost every page; no page margin, so that
// lines break as in every run of this test.
const std::string kWordAndNoMargin = "\"SearchString\"=hex:7b,66,61,00\n\"TextMargin\"=dword:00000000\n";

TEST_F(RealWindow, FindAllDownTwiceAndEnterShowsTheThirdHit) {
  StoreSettings(qtConfig_, kWordAndNoMargin);
  ASSERT_EQ(Drive("F3 F3 F3"), 0) << ReadFile(qtConfig_ + "/reader.log");
  const long lesson = Stored(qtConfig_, "Lesson");
  const long top = Stored(qtConfig_, "LastPosition");
  ASSERT_GT(lesson, 0);
  ASSERT_GT(top, 0) << "the third hit is not below the lesson's first line: the test would not tell";

  StoreSettings(qtConfig_, kWordAndNoMargin);
  ASSERT_EQ(Drive("ctrl+shift+f shown:1 front Down Down Return mainfocus"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), lesson);
  EXPECT_EQ(Stored(qtConfig_, "LastPosition"), top);
}

// Without a window manager nobody gave the list the keyboard: Down went to the
// reader's panes. Nor did the list stay in front when the search dialog's
// button opened it: the dialog's end brought the reader's window back over it.
// Both ways in, with the keyboard alone and no help from the driver.
TEST_F(RealWindow, FindAllListTakesTheKeyboardWithoutAWindowManager) {
  StoreSettings(qtConfig_, kWordAndNoMargin);
  ASSERT_EQ(Drive("F3 F3 F3"), 0) << ReadFile(qtConfig_ + "/reader.log");
  const long lesson = Stored(qtConfig_, "Lesson");
  const long top = Stored(qtConfig_, "LastPosition");
  ASSERT_GT(top, 0);
  struct Way {
    const char* story;
    const char* keys;
  } const ways[] = {
      {"Ctrl+Shift+F from the reader's window", "ctrl+shift+f shown:1"},
      {"the search dialog's Find All button, reached with Tab", "alt+F3 shown:1 Tab Tab Tab space shown:1 stacking"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.story);
    StoreSettings(qtConfig_, kWordAndNoMargin);
    ASSERT_EQ(Drive(std::string(way.keys) + " Down Down Return"), 0) << ReadFile(qtConfig_ + "/reader.log");
    EXPECT_EQ(Stored(qtConfig_, "Lesson"), lesson);
    EXPECT_EQ(Stored(qtConfig_, "LastPosition"), top);
    if (std::string(way.keys).find("stacking") == std::string::npos) continue;
    const std::string stacking = ReadFile(qtConfig_ + "/stacking.log");
    EXPECT_EQ(stacking.substr(0, stacking.find('\n')), "Find All") << "the windows, the front one first:\n" << stacking;
  }
}

// Without a window manager the keyboard stayed with the closed list: no key,
// not even Ctrl+Q, reached the reader after Escape.
TEST_F(RealWindow, RegressionClosingTheListLeftTheKeyboardNowhere) {
  StoreSettings(qtConfig_, kWordAndNoMargin);
  ASSERT_EQ(Drive("ctrl+shift+f shown:1 Escape shown:0 Next"), 0)
      << "Ctrl+Q did not end the reader\n" << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 1);
  EXPECT_GT(Stored(qtConfig_, "LastPosition"), 0) << "Page Down did not reach the reader";
}

// The main window moved (by a person, or the window manager) was still placed,
// for the list, where it had opened: moved to 560,306 of an 800 x 600 screen,
// the list opened at 244,0, not beside it. Each place in turn in one run, so
// that every move after the first is followed too. The size the run stores
// at its end stays the window's own.
TEST_F(RealWindow, RegressionFindAllsListOpenedAwayFromAMovedWindow) {
  constexpr int kScreenWidth = 800, kScreenHeight = 600, kWidth = 240, kHeight = 294;
  screen_ = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
  struct Place {
    const char* what;
    int x, y;  // the main window's top-left after the move
  } places[] = {
      {"in the bottom right corner: the list left of it, raised to the screen's bottom", 560, 306},
      {"at the top left: the list right of it", 0, 0},
      {"partly off the bottom right: the list left of it, on the screen", 700, 500},
      {"partly off the top left: the list right of it, on the screen", -100, -100},
  };
  StoreSettings(qtConfig_, kWordAndNoMargin);
  std::string inputs;
  for (const Place& p : places) {
    const std::string dump = root_ + "/list-" + std::to_string(&p - places) + ".xwd";
    std::remove(dump.c_str());
    inputs += " move:" + std::to_string(p.x) + ":" + std::to_string(p.y) + " ctrl+shift+f shown:1 capture:" + dump +
              " front Escape shown:0 mainfocus";
  }
  ASSERT_EQ(Drive(inputs), 0) << ReadFile(qtConfig_ + "/reader.log");
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    const XwdPixels list = ReadXwd(ReadFile(root_ + "/list-" + std::to_string(&p - places) + ".xwd"));
    ASSERT_GT(list.width, 0u) << "no list captured";
    const int left = list.windowX, top = list.windowY;
    const int right = left + int(list.windowWidth), bottom = top + int(list.windowHeight);
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right, kScreenWidth);
    EXPECT_LE(bottom, kScreenHeight);
    // Beside: touching neither side of the window, a few pixels from one, and
    // level with some of it.
    const int gap = std::max(left - (p.x + kWidth), p.x - right);
    EXPECT_GE(gap, 0) << "over the window";
    EXPECT_LE(gap, 8) << "away from the window";
    EXPECT_LT(top, p.y + kHeight);
    EXPECT_GT(bottom, std::max(p.y, 0));
  }
  EXPECT_EQ(Stored(qtConfig_, "WindowWidth"), kWidth);
  EXPECT_EQ(Stored(qtConfig_, "WindowHeight"), kHeight);
}

}  // namespace
