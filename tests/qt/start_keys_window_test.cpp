// The real window under Xvfb, used the moment it is shown: the menus' keys, a
// tool bar button and Alt reach the reader from the first input on, although
// the command bar is built as late as it can be.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/qt/real_window_fixture.h"

namespace {

TEST_F(RealWindow, KeysAToolButtonAndAltWorkStraightAfterStart) {
  // Reverse acts (and is offered) with a face kept at code base 224.
  StoreSettings(qtConfig_, "\"FontSize\"=dword:00000010\n\"FontAsciiBase\"=dword:000000e0\n");
  // Zoom In, Show Points, Night Colours and Page Margins by their keys, typed
  // without a pause; then Next Article on the tool bar; then Alt alone opens
  // "Go" and its fifth item, Reverse, is chosen; Ctrl+Q (Exit) ends the run.
  ASSERT_EQ(Drive("ctrl+plus ctrl+p ctrl+n ctrl+m click:157:12 menukey:alt Down Down Down Down Return",
                  "--size=240x294", true),
            0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "FontSize"), 18);
  EXPECT_EQ(Stored(qtConfig_, "ShowPoints"), 0);
  EXPECT_EQ(Stored(qtConfig_, "NightColours"), 1);
  EXPECT_EQ(Stored(qtConfig_, "TextMargin"), 0);
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 3);
  EXPECT_EQ(Stored(qtConfig_, "Flags") & 0x800, 0x800) << "Reverse, chosen from the menu Alt opened";
}

// Without a window manager nobody gave the new window the keyboard: it went to
// the window under the pointer, so with the pointer elsewhere no key reached
// the reader, and with it over the window the plain keys did but no key of the
// menus (Ctrl+N, Ctrl+Q) did, as those need a window that is active.
TEST_F(RealWindow, RegressionTheWindowHadNoKeyboardWithoutAWindowManager) {
  setenv("DRIVE_UNFOCUSED", "1", 1);
  const int status = Drive("ctrl+n Next");
  unsetenv("DRIVE_UNFOCUSED");
  ASSERT_EQ(status, 0) << "Ctrl+Q did not end the reader\n" << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "NightColours"), 1);
  EXPECT_GT(Stored(qtConfig_, "LastPosition"), 0) << "Page Down did not reach the reader";
}

}  // namespace

// Regression: Alt held for Alt+F3 and released before the search dialog was up
// opened the first menu as well, as if Alt had been pressed alone.
TEST_F(RealWindow, AltReleasedAfterAltF3OpensOnlyTheSearchDialog) {
  // The reader is stopped while the keys go in, so it takes the whole of
  // Alt+F3, release included, before it makes the dialog.
  ASSERT_EQ(Drive("pause alt+F3 resume shown:1 Escape shown:0"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(ReadFile(qtConfig_ + "/shown.log"), "1\n0\n") << "the dialog alone, then nothing";
}
