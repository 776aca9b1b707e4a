// The reader's whole run on the headless platform: start-up from an empty or a
// stored registry, the exit that saves the state, a restart that finds it, a
// missing lesson, and a second start while one copy runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/reader_main.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/text_view.h"

namespace {

// Dark pixels inside a pane: its text.
int InkPixels(const TextView* pane) {
  int ink = 0;
  for (int32_t y = pane->Top; y < pane->Top + pane->Height; ++y) {
    for (int32_t x = pane->Left; x < pane->Left + pane->Width; ++x) {
      uint32_t p = SurfacePixel(x, y);
      // The three channels are added and compared with 384, which is an average below 128. Grey
      // 0x404040 sums to 192 and counts, white sums to 765 and does not. A fully saturated red
      // sums to 255, so coloured marks count as ink too, not just black glyphs.
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128) ++ink;
    }
  }
  return ink;
}

TEST(ReaderRun, EmptyRegistryOpensLessonOneAtTheTop) {
  int code = RunReader({[] {
    EXPECT_EQ(Reader.stored.lesson, 1);
    ASSERT_NE(Reader.panes.upper, nullptr);
    ASSERT_NE(Reader.panes.lower, nullptr);
    EXPECT_EQ(Reader.panes.upper->TopLine, 0);
    EXPECT_EQ(Reader.panes.lower->TopLine, 0);
    EXPECT_EQ(PaneBytes(Reader.panes.upper), LessonBytes(1));
    EXPECT_EQ(PaneBytes(Reader.panes.lower), LessonBytes(2));
    EXPECT_EQ(Reader.stored.bottomSection, 12);
    EXPECT_EQ(Reader.stored.flags, DefaultFlags);
    // No font stored yet: the first run names the face the panes are drawn in,
    // whatever the font dialog is answered, and they show the text.
    char16_t drawnIn[32] = {};
    PlatDefaultHebrewFamily(drawnIn, 32);
    EXPECT_EQ(std::u16string(Reader.panes.upper->Font.FaceName), std::u16string(drawnIn));
    EXPECT_GT(Reader.panes.upper->PaintedLines, 0);
    EXPECT_GT(InkPixels(Reader.panes.upper), 50);
    EXPECT_GT(InkPixels(Reader.panes.lower), 50);
  }});
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
  // The exit wrote the state.
  EXPECT_EQ(StoredNumber(u"Lesson"), 1u);
  EXPECT_EQ(StoredNumber(u"LastPosition"), 0u);
  EXPECT_EQ(StoredNumber(u"BottomSection"), 12u);
  EXPECT_EQ(StoredNumber(u"BottomSectionLastPosition"), 0u);
  EXPECT_EQ(StoredNumber(u"Flags"), DefaultFlags);
}

TEST(ReaderRun, NextFiveTimesWrapsAround) {
  std::vector<int> seen;
  Steps steps;
  for (int i = 0; i < 5; ++i) {
    steps.push_back([] { PlatTestCommand(CmdNextLesson); });
    steps.push_back([&seen] {
      seen.push_back(Reader.stored.lesson);
      EXPECT_EQ(PaneBytes(Reader.panes.lower), LessonBytes(Reader.stored.lesson + 1));
    });
  }
  EXPECT_EQ(RunReader(steps), 0);
  EXPECT_EQ(seen, (std::vector<int>{3, 5, 7, 9, 1}));
  EXPECT_EQ(StoredNumber(u"Lesson"), 1u);
}

TEST(ReaderRun, RestartOpensTheSameLessonAtTheSameLinesAndShare) {
  InstallLessons(80);
  int upperTop = -1, lowerTop = -1;
  RunReader({
      [] { PlatTestKey(PlatVkRight); },
      [] { PlatTestKey(PlatVkNext); },
      [] { PlatTestCommand(CmdBottomThird); },
      // The lower pane two lines down by its scroll bar.
      [] { PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbLineDown); },
      [] { PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbLineDown); },
      [&] {
        EXPECT_EQ(Reader.stored.lesson, 3);
        upperTop = Reader.panes.upper->TopLine;
        lowerTop = Reader.panes.lower->TopLine;
      },
  });
  EXPECT_GT(upperTop, 0);
  EXPECT_EQ(lowerTop, 2);

  RunReader({[&] {
    EXPECT_EQ(Reader.stored.lesson, 3);
    EXPECT_EQ(Reader.stored.bottomSection, 13);
    EXPECT_EQ(Reader.panes.upper->TopLine, upperTop);
    EXPECT_EQ(Reader.panes.lower->TopLine, lowerTop);
    EXPECT_EQ(PaneBytes(Reader.panes.lower), LessonBytes(4));
  }});
}

TEST(ReaderRun, StoredLessonOpensAtItsStoredLine) {
  InstallLessons(80);
  StoreNumber(u"Lesson", 7);
  StoreNumber(u"LastPosition", 65541);  // the low 16 bits: 5
  StoreNumber(u"BottomSectionLastPosition", 3);
  RunReader({[] {
    EXPECT_EQ(Reader.stored.lesson, 7);
    EXPECT_EQ(Reader.panes.upper->TopLine, 5);
    EXPECT_EQ(Reader.panes.lower->TopLine, 3);
  }});
}

TEST(ReaderRun, MissingLessonSaysResourceNotFound) {
  PlatTestHideResource(PlatResRawData, 1001);
  PlatWindow main = nullptr;
  EXPECT_EQ(RunReader({[&] {
              main = Reader.windows.main;
              ASSERT_NE(Reader.panes.upper, nullptr);
              EXPECT_EQ(Reader.panes.upper->Text, nullptr);  // the upper pane stays empty
              EXPECT_EQ(Reader.panes.lower->Text, nullptr);  // and the lower one unloaded
            }}),
            0);
  ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
  const RecordedMessageBox& box = PlatTestMessageBoxes()[0];
  EXPECT_TRUE(box.text == u"Resource not found");
  EXPECT_TRUE(box.caption == u"Error");
  EXPECT_EQ(box.icon, unsigned(PlatMbIconExclamation));
  EXPECT_EQ(box.owner, main);
}

TEST(ReaderRun, MissingLowerLessonSaysResourceNotFoundAndShowsTheUpper) {
  PlatTestHideResource(PlatResRawData, 1002);
  RunReader({[] { EXPECT_EQ(PaneBytes(Reader.panes.upper), LessonBytes(1)); }});
  ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
  EXPECT_TRUE(PlatTestMessageBoxes()[0].text == u"Resource not found");
}

TEST(ReaderRun, EndOfInputStillSavesTheState) {
  // The front end closes without an Exit command: the window is destroyed by the
  // loop and the state is written all the same.
  RunReader({[] { PlatTestCommand(CmdNextLesson); }}, false);
  EXPECT_EQ(StoredNumber(u"Lesson"), 3u);
}

TEST(ReaderRun, TodayOptionIsRecordedOnly) {
  PlatTestScript([] {
    EXPECT_EQ(Reader.run.todayFlag, 1);
    EXPECT_EQ(Reader.stored.lesson, 1);
  });
  PlatTestScript([] { PlatTestCommand(CmdExit); });
  EXPECT_EQ(ReaderMain(nullptr, u"/today", PlatSwShowNormal), 0);

  PlatTestScript([] { EXPECT_EQ(Reader.run.todayFlag, 0); });
  PlatTestScript([] { PlatTestCommand(CmdExit); });
  ReaderMain(nullptr, u"/today2", PlatSwShowNormal);
}

// A window that stands in for the main window of a copy already running.
std::vector<unsigned> RunningCopyCommands;

// Notes the command numbers the second start sends and passes each message on, so the window
// otherwise behaves by default. The number is the low word of wParam.
PlatResult RunningCopyProc(PlatWindow window, unsigned message, PlatWParam wParam,
                           PlatLParam lParam) {
  if (message == PlatWmCommand) RunningCopyCommands.push_back(PlatLowWord(wParam));
  return PlatDefWindowProc(window, message, wParam, lParam);
}

PlatWindow StartRunningCopy() {
  // The list is shared by the tests below, so commands left by an earlier one must go.
  RunningCopyCommands.clear();
  PlatWindowClass windowClass{};
  windowClass.proc = RunningCopyProc;
  // The class and the title both carry the reader's own name, so that a second start takes this
  // window for a running copy.
  windowClass.className = READER_WINDOW_NAME;
  EXPECT_TRUE(PlatRegisterClass(&windowClass));
  PlatWindow window =
      PlatCreateWindow(0, READER_WINDOW_NAME, READER_WINDOW_NAME, PlatWsVisible, PlatUseDefault,
                       PlatUseDefault, PlatUseDefault, PlatUseDefault, nullptr, 0, nullptr, nullptr);
  // EXPECT is used because ASSERT needs a function that returns void.
  EXPECT_NE(window, nullptr);
  return window;
}

TEST(ReaderRun, SecondStartWhileTheFirstIsInFrontAsksForTheIndex) {
  PlatWindow first = StartRunningCopy();
  PlatSetForegroundWindow(first);
  EXPECT_EQ(ReaderMain(nullptr, nullptr, PlatSwShowNormal), 0);
  EXPECT_EQ(RunningCopyCommands, (std::vector<unsigned>{CmdIndex}));
  EXPECT_EQ(Reader.windows.main, nullptr);
  // The second copy never touched the settings.
  EXPECT_EQ(StoredNumber(u"Flags"), 0xDEADBEEFu);
}

TEST(ReaderRun, SecondStartWhileAnotherProgramIsInFrontBringsTheFirstForward) {
  PlatWindow first = StartRunningCopy();
  PlatTestOtherProgramInFront();
  EXPECT_EQ(ReaderMain(nullptr, nullptr, PlatSwShowNormal), 0);
  // Bringing the window forward and asking for the index are alternatives: here the first copy
  // gets no command.
  EXPECT_TRUE(RunningCopyCommands.empty());
  EXPECT_EQ(PlatTestForeground(), first);
}

TEST(ReaderRun, SecondStartWhileTheFirstsDialogIsInFrontDoesNothing) {
  PlatWindow first = StartRunningCopy();
  // The dialog is owned by the first copy's window and has the same class, but it is the window in
  // front, not its owner.
  PlatWindow dialog = PlatCreateWindow(0, READER_WINDOW_NAME, u"dialog", PlatWsVisible | PlatWsPopup,
                                       0, 0, 100, 100, first, 0, nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  PlatSetForegroundWindow(dialog);
  EXPECT_EQ(ReaderMain(nullptr, nullptr, PlatSwShowNormal), 0);
  EXPECT_TRUE(RunningCopyCommands.empty());
  EXPECT_EQ(PlatTestForeground(), dialog);
}

}  // namespace
