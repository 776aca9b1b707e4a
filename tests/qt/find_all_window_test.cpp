// Find All in the real window: the list opens beside the reader, Down twice and
// Enter show its third hit, the same one that Search Again reaches with F3 three
// times from the book's start.

#include <gtest/gtest.h>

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

}  // namespace
