// Which pane the keys act on: F6 and Ctrl+Tab step among the visible panes, a
// tap or a scroll bar chooses one, and on a desktop a thin frame shows it.

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/text_view.h"

namespace {

class ActivePane : public testing::Test {
 protected:
  void SetUp() override {
    InstallLessons(120);
    StoreNumber(u"Lesson", 1);
    StoreNumber(u"LastPosition", 40);
    StoreNumber(u"BottomSectionLastPosition", 40);
  }
};

enum Pane { Upper, Lower };

TextView* PaneOf(Pane pane) { return pane == Upper ? Reader.panes.upper : Reader.panes.lower; }

// The pane the keys act on now: none set means the upper one.
Pane ActiveNow() { return Reader.panes.active == Reader.panes.lower ? Lower : Upper; }

TEST_F(ActivePane, PaneKeysStepAmongTheVisiblePanes) {
  struct Case {
    const char* what;
    uint32_t bottom;  // the lower pane's share
    Pane from;
    unsigned key;
    uint16_t held;
    Pane to;
  } cases[] = {
      {"F6 goes from the upper pane to the lower one", BottomHalf, Upper, PlatVkF6, 0, Lower},
      {"F6 from the lower pane comes round to the upper one", BottomHalf, Lower, PlatVkF6, 0, Upper},
      {"Shift+F6 goes back from the lower pane to the upper one", BottomHalf, Lower, PlatVkF6, PlatMkShift, Upper},
      {"Ctrl+Tab steps on as F6 does", BottomThird, Upper, PlatVkTab, PlatMkControl, Lower},
      {"Ctrl+Shift+Tab steps back as Shift+F6 does", BottomThird, Lower, PlatVkTab,
       PlatMkControl | PlatMkShift, Upper},
      {"Tab alone is not a pane key", BottomHalf, Upper, PlatVkTab, 0, Upper},
      {"Ctrl+F6 is not a pane key", BottomHalf, Upper, PlatVkF6, PlatMkControl, Upper},
      {"with the lower pane hidden F6 keeps the upper pane", BottomNone, Upper, PlatVkF6, 0, Upper},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreNumber(u"BottomSection", c.bottom);
    RunReader({[&] {
                 if (c.from == Lower) PlatTestKey(PlatVkF6);
               },
               [&] {
                 ASSERT_EQ(ActiveNow(), c.from);
                 PlatTestKeyHeld(c.key, c.held);
               },
               [&] {
                 EXPECT_EQ(ActiveNow(), c.to);
                 EXPECT_EQ(Reader.panes.activeScrollBar,
                           c.to == Lower ? Reader.panes.lowerScrollBar : Reader.panes.upperScrollBar);
               }});
  }
}

TEST_F(ActivePane, AfterF6ThePageKeysAndTheScrollBarMoveTheLowerPane) {
  StoreNumber(u"BottomSection", BottomHalf);
  RunReader({[] { PlatTestKey(PlatVkF6); },
             [] { PlatTestKey(PlatVkNext); },
             [] {
               const TextView* lower = Reader.panes.lower;
               EXPECT_EQ(lower->TopLine, 40 + lower->PaintedLines - 1);
               EXPECT_EQ(Reader.panes.upper->TopLine, 40);
             },
             // Back with Shift+F6: the upper pane moves again.
             [] { PlatTestKeyHeld(PlatVkF6, PlatMkShift); },
             [] { PlatTestKey(PlatVkDown); },
             [] { EXPECT_EQ(Reader.panes.upper->TopLine, 41); }});
}

TEST_F(ActivePane, HidingTheLowerPaneGivesTheKeysBackToTheUpperOne) {
  StoreNumber(u"BottomSection", BottomHalf);
  RunReader({[] { PlatTestKey(PlatVkF6); },
             [] {
               ASSERT_EQ(ActiveNow(), Lower);
               PlatTestCommand(CmdBottomNone);
             },
             [] {
               EXPECT_EQ(ActiveNow(), Upper);
               PlatTestKey(PlatVkDown);
             },
             [] { EXPECT_EQ(Reader.panes.upper->TopLine, 41); }});
}

// FocusFrameColour as a surface pixel (0x00RRGGBB).
constexpr uint32_t kFrameRgb = 0x0060C0;

// The frame's pixels: the top-left corner of each pane.
bool Framed(Pane pane) {
  const TextView* view = PaneOf(pane);
  return SurfacePixel(view->Left, view->Top) == kFrameRgb;
}

TEST_F(ActivePane, OnADesktopTheActivePaneAloneIsFramed) {
  PlatHeadlessSetDesktop(true);
  StoreNumber(u"BottomSection", BottomHalf);
  RunReader({[] {
               EXPECT_TRUE(Framed(Upper)) << "the upper pane is active at start";
               EXPECT_FALSE(Framed(Lower));
               PlatTestKey(PlatVkF6);
             },
             [] {
               EXPECT_FALSE(Framed(Upper));
               EXPECT_TRUE(Framed(Lower));
               // A tap on the upper pane takes the frame back.
               const TextView* upper = Reader.panes.upper;
               PlatTestTap(upper->Left + upper->Width / 2, upper->Top + upper->Height / 2);
             },
             [] {
               EXPECT_TRUE(Framed(Upper));
               EXPECT_FALSE(Framed(Lower));
               // A page paints the pane anew: the frame stays.
               PlatTestKey(PlatVkNext);
             },
             [] { EXPECT_TRUE(Framed(Upper)); },
             // One pane alone needs no frame.
             [] { PlatTestCommand(CmdBottomNone); },
             [] { EXPECT_FALSE(Framed(Upper)); }});
}

TEST_F(ActivePane, WithoutADesktopNoPaneIsFramed) {
  StoreNumber(u"BottomSection", BottomHalf);
  RunReader({[] { PlatTestKey(PlatVkF6); },
             [] {
               EXPECT_EQ(Reader.panes.upper->Frame, FocusFrame::None);
               EXPECT_EQ(Reader.panes.lower->Frame, FocusFrame::None);
               EXPECT_FALSE(Framed(Lower));
             }});
}

}  // namespace
