// Follow Text in the real window under Xvfb, on the shipped book: three Page
// Downs take the lower pane along to where the headless reader, given the same
// keys and settings, puts it (the positions are read back from the settings
// files); the headless reader's placing is checked note by note in
// tests/shell/follow_text_test.cpp.

#include <gtest/gtest.h>

#include "tests/qt/real_window_fixture.h"

namespace {

TEST_F(RealWindow, ThreePageDownsBringTheNoteOfTheTopPassageToTheLowerPane) {
  // The same layout in both: no margins; Follow Text is a desktop's default and
  // is turned on for the headless run.
  StoreSettings(qtConfig_, "\"TextMargin\"=dword:00000000\n");
  StoreSettings(headlessConfig_, "\"TextMargin\"=dword:00000000\n\"FollowText\"=dword:00000001\n");
  ASSERT_EQ(Drive("Next Next Next", "--size=480x640"), 0) << ReadFile(qtConfig_ + "/reader.log");
  ASSERT_EQ(Shell("ASAN_OPTIONS=detect_leaks=0 '" + kReader + "' --headless --size=480x640 --config '" +
                  headlessConfig_ + "' --do key:34,key:34,key:34"),
            0);
  EXPECT_GT(Stored(qtConfig_, "LastPosition"), 0);
  EXPECT_EQ(Stored(qtConfig_, "LastPosition"), Stored(headlessConfig_, "LastPosition"));
  EXPECT_GT(Stored(qtConfig_, "BottomSectionLastPosition"), 0) << "the lower pane came along";
  EXPECT_EQ(Stored(qtConfig_, "BottomSectionLastPosition"), Stored(headlessConfig_, "BottomSectionLastPosition"));
  EXPECT_EQ(Stored(qtConfig_, "FollowText"), -1) << "the default is not written";
}

}  // namespace

namespace {

TEST_F(RealWindow, CtrlLTurnsFollowTextOffAndTheLowerPaneStays) {
  ASSERT_EQ(Drive("ctrl+l Next Next", "--size=480x640"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "FollowText"), 0);
  EXPECT_GT(Stored(qtConfig_, "LastPosition"), 0);
  EXPECT_EQ(Stored(qtConfig_, "BottomSectionLastPosition"), 0);
}

}  // namespace
