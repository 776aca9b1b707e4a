// The real window under Xvfb: the reader is started on the Qt platform, driven
// with xdotool keys and clicks, and ended as a person ends it; its settings file
// must then hold what the same inputs give on the headless platform. Each test
// has an X server of its own. Skipped when Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shell/shell_ids.h"
#include "tests/qt/real_window_fixture.h"

namespace {

TEST_F(RealWindow, KeysAndAToolBarClickLeaveTheSameStateAsHeadless) {
  // Next Article (tool bar button 3), then Left (the chapter before), then
  // Page Down: lesson 1, one page down, after a round through lesson 3.
  ASSERT_EQ(Drive("click:157:12 Left Next"), 0) << ReadFile(qtConfig_ + "/reader.log");
  ASSERT_EQ(Shell("'" + kReader + "' --headless --config '" + headlessConfig_ +
                "' --do cmd:" + std::to_string(CmdNextArticle) + ",key:37,key:34 >/dev/null 2>&1"),
            0);
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 1);
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), Stored(headlessConfig_, "Lesson"));
  EXPECT_GT(Stored(qtConfig_, "LastPosition"), 0);
  EXPECT_EQ(Stored(qtConfig_, "LastPosition"), Stored(headlessConfig_, "LastPosition"));
  // The window as it stood when it closed.
  EXPECT_EQ(PngSize(root_ + "/window.png"), std::make_pair(240u, 294u));
}

TEST_F(RealWindow, SigtermSavesAndASecondStartHandsOverAndEnds) {
  ASSERT_EQ(Drive("click:157:12 second term"), 0) << ReadFile(qtConfig_ + "/reader.log");
  // The second copy found the first through the socket and ended at once.
  EXPECT_EQ(ReadFile(qtConfig_ + "/second.rc"), "0\n");
  // SIGTERM went through the reader's own close: the page it was on is stored.
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 3);
}

TEST_F(RealWindow, SigtermWhileAMenuIsOpenStillSavesAndEnds) {
  // An open menu runs a loop of its own; the close must not wait for it.
  ASSERT_EQ(Drive("Right menu:25:12 term"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 3);
}

TEST_F(RealWindow, MenuChoicesReachTheReader) {
  // "Bottom" -> "1/3 Screen", then "Go" -> "Reverse", both chosen with the keys
  // a person uses in an open menu.
  ASSERT_EQ(Drive("menu:75:12 Down Down Return menu:25:12 Down Down Down Down Return"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "BottomSection"), 13);
  EXPECT_EQ(Stored(qtConfig_, "Flags") & 0x800, 0x800);
}

}  // namespace
