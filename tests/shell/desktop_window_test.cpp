// The main window as a desktop user meets it: the mouse wheel over each pane,
// and the window's size kept from one run to the next.

#include <gtest/gtest.h>

#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/text_view.h"

namespace {

// Runs the whole reader on stored settings, acts on its window, and checks either the live panes
// and client area or what the run left in the store. The wheel tests give both panes the same
// starting line, so a scroll in the wrong pane is as visible as a missing one. The store outlives
// each RunReader call within a test: the size tests use this to carry a value into the next run,
// while the wheel tests must write their starting lines again before another run.
constexpr int32_t kStart = 40;  // both panes' stored top line

class Wheel : public testing::Test {
 protected:
  void SetUp() override {
    InstallLessons(120);
    StoreNumber(u"Lesson", 1);
    StoreNumber(u"LastPosition", kStart);
    StoreNumber(u"BottomSectionLastPosition", kStart);
  }
};

TEST_F(Wheel, TurnsScrollThePaneUnderThePointerByThreeLinesANotch) {
  struct Case {
    const char* what;
    bool lower;                  // over the lower pane, else the upper
    std::vector<int32_t> turns;  // wheel deltas, 120 a notch, positive away from the user
    int32_t lines;               // how far the pane's top line moves (+ down the text)
  } cases[] = {
      {"one notch away shows the text above", false, {120}, -3},
      {"one notch towards shows the text below", false, {-120}, +3},
      {"one report of several notches moves them all", false, {-360}, +9},
      {"the lower pane scrolls alone", true, {-120}, +3},
      {"the lower pane, upwards", true, {240}, -6},
      {"a touch pad's small steps add up to whole lines", true, {-20, -20, -20, -20}, +2},
      {"a step too small for a line moves nothing", false, {-30}, 0},
      {"a turn back drops what was left of the other way", false, {-30, 30, 30}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreNumber(u"LastPosition", kStart);
    StoreNumber(u"BottomSectionLastPosition", kStart);
    RunReader({[&] {
                 const TextView* pane = c.lower ? Reader.panes.lower : Reader.panes.upper;
                 ASSERT_NE(pane, nullptr);
                 for (int32_t turn : c.turns) {
                   PlatTestWheel(pane->Left + pane->Width / 2, pane->Top + pane->Height / 2, turn);
                 }
               },
               [&] {
                 const TextView* pane = c.lower ? Reader.panes.lower : Reader.panes.upper;
                 const TextView* other = c.lower ? Reader.panes.upper : Reader.panes.lower;
                 EXPECT_EQ(int32_t(pane->TopLine), kStart + c.lines);
                 EXPECT_EQ(int32_t(other->TopLine), kStart);
                 if (c.lines != 0) {
                   EXPECT_EQ(Reader.panes.active, pane);
                   EXPECT_EQ(Reader.panes.activeScrollBar,
                             c.lower ? Reader.panes.lowerScrollBar : Reader.panes.upperScrollBar);
                 }
               }});
  }
}

TEST_F(Wheel, StepsAsTheScrollBarArrowsDo) {
  // Three notches towards the user and three arrow clicks down leave the same page.
  int32_t byWheel = -1, byArrows = -1;
  RunReader({[] { PlatTestWheel(10, Reader.panes.upper->Top + 5, -120); },
             [&] { byWheel = Reader.panes.upper->TopLine; }});
  StoreNumber(u"LastPosition", kStart);
  RunReader({[] {
               for (int i = 0; i < 3; ++i) PlatTestScroll(Reader.panes.upperScrollBar, PlatSbLineDown);
             },
             [&] { byArrows = Reader.panes.upper->TopLine; }});
  EXPECT_EQ(byWheel, byArrows);
  EXPECT_EQ(byWheel, kStart + 3);
}

PlatRect ClientRect() {
  PlatRect r{};
  PlatGetClientRect(Reader.windows.main, &r);
  return r;
}

TEST(WindowSize, ASizeSetIsStoredAndTheNextStartOpensAtIt) {
  RunReader({[] { PlatTestResize(300, 400); }});
  EXPECT_EQ(StoredNumber(u"WindowWidth"), 300u);
  EXPECT_EQ(StoredNumber(u"WindowHeight"), 400u);
  RunReader({[] {
    EXPECT_EQ(ClientRect().right, 300);
    EXPECT_EQ(ClientRect().bottom, 400);
  }});
}

// Regression: leaving full screen (or ending the run in it) stored the full
// screen's size, and the next start opened a window the size of the screen.
TEST(WindowSize, TheFullScreensSizeIsNeverStored) {
  struct Case {
    const char* what;
    bool leaveFullScreen;
  } cases[] = {{"ended in full screen", false}, {"full screen ended first", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatHeadlessSetDesktop(true);
    RunReader({[] { PlatTestResize(300, 400); },
               [] { PlatTestCommand(CmdFullScreen); },
               [] { PlatTestResize(1024, 768); },  // what the screen does for full screen
               [&] {
                 if (!c.leaveFullScreen) return;
                 PlatTestCommand(CmdFullScreen);
                 PlatTestResize(300, 400);
               }});
    EXPECT_EQ(StoredNumber(u"WindowWidth"), 300u);
    EXPECT_EQ(StoredNumber(u"WindowHeight"), 400u);
  }
}

// Each side is cut to the screen, 4000 to 1024 and 3000 to 768, and the run then stores the
// reduced size in place of the one it was given.
TEST(WindowSize, AStoredSizeLargerThanTheScreenIsBroughtWithinIt) {
  StoreNumber(u"WindowWidth", 4000);
  StoreNumber(u"WindowHeight", 3000);
  PlatHeadlessSetTaskBar(false);
  PlatHeadlessSetRealScreen(1024, 768);
  RunReader({[] {
    EXPECT_EQ(ClientRect().right, 1024);
    EXPECT_EQ(ClientRect().bottom, 768);
  }});
  EXPECT_EQ(StoredNumber(u"WindowWidth"), 1024u);
  EXPECT_EQ(StoredNumber(u"WindowHeight"), 768u);
}

TEST(WindowSize, ASizeRequiredOnTheCommandLineWinsOverTheStoredOne) {
  StoreNumber(u"WindowWidth", 300);
  StoreNumber(u"WindowHeight", 400);
  PlatHeadlessRequireWindowSize(320, 480);
  RunReader({[] {
    EXPECT_EQ(ClientRect().right, 320);
    EXPECT_EQ(ClientRect().bottom, 480);
  }});
}

// One bad side discards the pair: 300 by 15 opens at the default 240 by 294, not at 300 by 294.
// The last pair would read as -1 by -1 if taken as signed numbers.
TEST(WindowSize, AStoredSizeNoWindowCouldHaveIsIgnored) {
  struct Case {
    uint32_t width, height;
  } cases[] = {{0, 400}, {300, 15}, {8193, 400}, {0xFFFFFFFF, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    StoreNumber(u"WindowWidth", c.width);
    StoreNumber(u"WindowHeight", c.height);
    RunReader({[] {
      EXPECT_EQ(ClientRect().right, 240);
      EXPECT_EQ(ClientRect().bottom, 294);
    }});
  }
}

// A window moved to a screen of another device pixel ratio is drawn again at
// that screen's pixels; the panes keep their lines and their place.
TEST(DevicePixels, AWindowMovedToAScreenOfAnotherRatioIsDrawnAgainAtIt) {
  PlatHeadlessSetDesktop(true);
  PlatTestImage one, two;
  int32_t topLine = -1, lines = -1;
  RunReader({[&] {
               one = PlatTestWindowImage(Reader.windows.main);
               topLine = Reader.panes.upper->TopLine;
               lines = Reader.panes.upper->TotalLines;
               SetPixelRatio(Reader.windows.main, 2.0);
             },
             [&] {
               two = PlatTestWindowImage(Reader.windows.main);
               EXPECT_EQ(Reader.panes.upper->TopLine, topLine);
               EXPECT_EQ(Reader.panes.upper->TotalLines, lines);
               EXPECT_EQ(ClientRect().right, one.width) << "the client area stays logical";
             }});
  ASSERT_GT(one.width, 0);
  ASSERT_EQ(two.width, 2 * one.width);
  ASSERT_EQ(two.height, 2 * one.height);
  // Ink at ratio 1 has ink in its 2 x 2 block at ratio 2, and paper paper.
  int agree = 0, inked = 0, inkKept = 0;
  for (int32_t y = 0; y < one.height; ++y) {
    for (int32_t x = 0; x < one.width; ++x) {
      const bool ink = one.At(x, y) != 0xFFFFFF;
      bool blockInk = false;
      for (int32_t d = 0; d < 4; ++d) blockInk |= two.At(2 * x + d % 2, 2 * y + d / 2) != 0xFFFFFF;
      inked += ink;
      inkKept += ink && blockInk;
      agree += ink == blockInk;
    }
  }
  EXPECT_GT(inked, 1000);
  EXPECT_GT(inkKept, inked * 95 / 100);
  EXPECT_GT(agree, one.width * one.height * 95 / 100);
}

}  // namespace
