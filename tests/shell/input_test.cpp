// Taps, keys and scroll bar actions on the running main window, with lessons long
// enough to page in.

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/input.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/text_view.h"

namespace {

// Each test stores the settings it needs, then hands RunReader a list of steps that run against
// the live main window. A step that sends input is generally followed by another that checks the
// result, while direct calls such as HitPane and OnKey are checked on the spot. Expected top lines
// are worked out from the pane's own PaintedLines, MaxTopLine and TotalLines during the run, so
// the tests do not depend on a fixed page size. AppState and PaneState are the shared state
// through which the steps find the panes, their scroll bars and the active view.
constexpr uint32_t TapHalfPage = 0x2000000;  // FlagTapPageStep field 2
// Used only after FlagKeyPageStep has been cleared from the flags, since OR-ing it over the
// default field could leave other bits of that field set.
constexpr uint32_t KeyHalfPage = 0x200000;   // FlagKeyPageStep field 2

class Input : public testing::Test {
 protected:
  void SetUp() override {
    InstallLessons(120);
    // A stored position counts only with a stored lesson.
    StoreNumber(u"Lesson", 1);
    StoreNumber(u"LastPosition", 40);
    StoreNumber(u"BottomSectionLastPosition", 40);
  }
};

enum Where { UpperHalf, LowerHalf, LeftHalf, RightHalf };

// Taps 2 pixels inside the chosen edge and at the middle of the other axis. For a pane at left 0,
// top 10, 200 wide and 100 high, LowerHalf taps (100, 108) and LeftHalf taps (2, 60). A left or
// right tap is therefore on the vertical midline, and is meaningful only with FlagTapVertical
// cleared.
void TapIn(const TextView* pane, Where where) {
  int32_t x = pane->Left + pane->Width / 2, y = pane->Top + pane->Height / 2;
  switch (where) {
    case UpperHalf: y = pane->Top + 2; break;
    case LowerHalf: y = pane->Top + pane->Height - 2; break;
    case LeftHalf: x = pane->Left + 2; break;
    case RightHalf: x = pane->Left + pane->Width - 2; break;
  }
  PlatTestTap(x, y);
}

TEST_F(Input, TapsPageByTheHalfTapped) {
  struct Case {
    uint32_t flags;
    Where where;
    int direction;  // -1 back, +1 forward
    bool half;      // half a page, else a page less one line
  } cases[] = {
      {DefaultFlags, UpperHalf, -1, false},
      {DefaultFlags, LowerHalf, +1, false},
      {DefaultFlags & ~FlagTapVertical, LeftHalf, -1, false},
      {DefaultFlags & ~FlagTapVertical, RightHalf, +1, false},
      {(DefaultFlags & ~FlagTapPageStep) | TapHalfPage, LowerHalf, +1, true},
      {(DefaultFlags & ~FlagTapPageStep) | (4u << 24), UpperHalf, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " at " << c.where);
    StoreNumber(u"Flags", c.flags);
    StoreNumber(u"LastPosition", 40);
    int32_t before = 0, page = 0;
    RunReader({[&] {
                 const TextView* upper = Reader.panes.upper;
                 before = upper->TopLine;
                 page = c.half ? upper->PaintedLines / 2 : upper->PaintedLines - 1;
                 TapIn(upper, c.where);
               },
               [&] {
                 EXPECT_GT(page, 0);
                 EXPECT_EQ(Reader.panes.upper->TopLine, before + c.direction * page);
                 EXPECT_EQ(Reader.panes.active, Reader.panes.upper);
               }});
  }
}

TEST_F(Input, TapInTheLowerPanePagesIt) {
  RunReader({[] { TapIn(Reader.panes.lower, LowerHalf); },
             [] {
               const TextView* lower = Reader.panes.lower;
               EXPECT_EQ(lower->TopLine, 40 + lower->PaintedLines - 1);
               EXPECT_EQ(Reader.panes.upper->TopLine, 40);
               EXPECT_EQ(Reader.panes.active, lower);
               EXPECT_EQ(Reader.panes.activeScrollBar, Reader.panes.lowerScrollBar);
             }});
}

TEST_F(Input, WithoutTapPagingATapOnlyChoosesThePane) {
  StoreNumber(u"Flags", DefaultFlags & ~FlagTapPaging);
  RunReader({[] { TapIn(Reader.panes.lower, LowerHalf); },
             [] {
               EXPECT_EQ(Reader.panes.lower->TopLine, 40);
               EXPECT_EQ(Reader.panes.active, Reader.panes.lower);
             },
             // The page keys now page the lower pane.
             [] { PlatTestKey(PlatVkNext); },
             [] {
               const TextView* lower = Reader.panes.lower;
               EXPECT_EQ(lower->TopLine, 40 + lower->PaintedLines - 1);
               EXPECT_EQ(Reader.panes.upper->TopLine, 40);
             }});
}

TEST_F(Input, TapToleranceIsTheGutterAboveAndNoneBelow) {
  StoreSharedNumber(u"SurroundingGutter", 4);
  RunReader({[] {
               const TextView* upper = Reader.panes.upper;
               EXPECT_TRUE(HitPane(upper, upper->Left + 10, upper->Top - 3));
               EXPECT_TRUE(HitPane(upper, upper->Left - 4, upper->Top + 10));
               EXPECT_TRUE(HitPane(upper, upper->Left + upper->Width + 4, upper->Top + 10));
               EXPECT_FALSE(HitPane(upper, upper->Left - 5, upper->Top + 10));
               EXPECT_FALSE(HitPane(upper, upper->Left + 10, upper->Top + upper->Height + 3));
               EXPECT_TRUE(HitPane(upper, upper->Left + 10, upper->Top + upper->Height));
               PlatTestTap(upper->Left + 10, upper->Top - 3);
             },
             [] {
               const TextView* upper = Reader.panes.upper;
               EXPECT_EQ(upper->TopLine, 40 - (upper->PaintedLines - 1));
             }});
}

TEST_F(Input, TapOutsideBothPanesChangesNothing) {
  RunReader({[] {
               // The strip between the upper pane's foot and the lower band.
               const TextView* upper = Reader.panes.upper;
               PlatTestTap(upper->Left + 10, upper->Top + upper->Height + 1);
             },
             [] {
               EXPECT_EQ(Reader.panes.active, nullptr);
               EXPECT_EQ(Reader.panes.upper->TopLine, 40);
               EXPECT_EQ(Reader.panes.lower->TopLine, 40);
             }});
}

TEST_F(Input, KeysMoveTheActivePane) {
  struct Case {
    unsigned key;
    uint32_t flags;
    int32_t start;
    // Expected top line from the pane's page P, MaxTopLine M and TotalLines T.
    int32_t (*expected)(int32_t p, int32_t m, int32_t t);
  } cases[] = {
      {PlatVkNext, DefaultFlags, 10, [](int32_t p, int32_t, int32_t) { return 10 + p - 1; }},
      {PlatVkPrior, DefaultFlags, 40, [](int32_t p, int32_t, int32_t) { return 40 - (p - 1); }},
      {PlatVkNext, (DefaultFlags & ~FlagKeyPageStep) | KeyHalfPage, 10,
       [](int32_t p, int32_t, int32_t) { return 10 + p / 2; }},
      {PlatVkDown, DefaultFlags, 10, [](int32_t, int32_t, int32_t) { return 11; }},
      {PlatVkUp, DefaultFlags, 10, [](int32_t, int32_t, int32_t) { return 9; }},
      {PlatVkUp, DefaultFlags, 0, [](int32_t, int32_t, int32_t) { return 0; }},
      // End: forward by MaxTopLine within the bounds of the view.
      {PlatVkEnd, DefaultFlags, 5,
       [](int32_t, int32_t m, int32_t t) { return 5 + m <= t ? 5 + m : m; }},
      {PlatVkEnd, DefaultFlags, 60,
       [](int32_t, int32_t m, int32_t t) { return 60 + m <= t ? 60 + m : m; }},
      {PlatVkHome, DefaultFlags, 37, [](int32_t, int32_t, int32_t) { return 0; }},
      {PlatVkHome, DefaultFlags, 0, [](int32_t, int32_t, int32_t) { return 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.start);
    StoreNumber(u"Flags", c.flags);
    StoreNumber(u"LastPosition", uint32_t(c.start));
    StoreNumber(u"BottomSectionLastPosition", 40);
    int32_t want = -1;
    RunReader({[&] {
                 const TextView* upper = Reader.panes.upper;
                 ASSERT_GT(upper->MaxTopLine, 40);
                 want = c.expected(upper->PaintedLines, upper->MaxTopLine, upper->TotalLines);
                 PlatTestKey(c.key);
               },
               [&] {
                 EXPECT_EQ(Reader.panes.upper->TopLine, want);
                 EXPECT_EQ(Reader.panes.lower->TopLine, 40);
               }});
  }
}

TEST_F(Input, PageDownOnAPaneThatPaintedNothingMovesForward) {
  // A pane that has not painted (or is shorter than a line) has a page of 0
  // lines; the key still moves it one line forward, never back.
  StoreNumber(u"LastPosition", 10);
  RunReader({[] {
               Reader.panes.upper->PaintedLines = 0;
               EXPECT_EQ(OnKey(Reader.windows.main, PlatVkNext), 0);
               EXPECT_EQ(Reader.panes.upper->TopLine, 11);
               Reader.panes.upper->PaintedLines = 0;
               EXPECT_EQ(OnKey(Reader.windows.main, PlatVkPrior), 0);
               EXPECT_EQ(Reader.panes.upper->TopLine, 10);
             }});
}

TEST_F(Input, KeyOutsideTheTableIsNotHandled) {
  RunReader({[] {
    EXPECT_EQ(PlatSendMessage(Reader.windows.main, PlatWmKeyDown, 'A', 0), 1);
    EXPECT_EQ(PlatSendMessage(Reader.windows.main, PlatWmKeyDown, PlatVkTab, 0), 1);
    EXPECT_EQ(PlatSendMessage(Reader.windows.main, PlatWmKeyDown, PlatVkNext, 0), 0);
    EXPECT_EQ(Reader.stored.lesson, 1);
  }});
}

TEST_F(Input, ScrollBarCodes) {
  struct Case {
    unsigned code;
    int32_t position;
    int32_t (*expected)(int32_t p);
  } cases[] = {
      {PlatSbLineUp, 0, [](int32_t) { return 39; }},
      {PlatSbLineDown, 0, [](int32_t) { return 41; }},
      {PlatSbPageUp, 0, [](int32_t p) { return 40 - (p - 1); }},
      {PlatSbPageDown, 0, [](int32_t p) { return 40 + p - 1; }},
      {PlatSbThumbPosition, 12, [](int32_t) { return 12; }},
      {PlatSbThumbTrack, 50, [](int32_t) { return 50; }},
      {PlatSbTop, 0, [](int32_t) { return 0; }},
      {PlatSbBottom, 0, [](int32_t) { return 41; }},  // one line, not to the end
      {PlatSbEndScroll, 0, [](int32_t) { return 40; }},
  };
  for (bool lower : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "code " << c.code << (lower ? " lower" : " upper"));
      StoreNumber(u"LastPosition", 40);
      StoreNumber(u"BottomSectionLastPosition", 40);
      int32_t want = -1;
      RunReader({[&] {
                   TextView* pane = lower ? Reader.panes.lower : Reader.panes.upper;
                   want = c.expected(pane->PaintedLines);
                   PlatTestScroll(lower ? Reader.panes.lowerScrollBar : Reader.panes.upperScrollBar,
                                  c.code, c.position);
                 },
                 [&] {
                   TextView* pane = lower ? Reader.panes.lower : Reader.panes.upper;
                   TextView* other = lower ? Reader.panes.upper : Reader.panes.lower;
                   EXPECT_EQ(pane->TopLine, want);
                   EXPECT_EQ(other->TopLine, 40);
                   EXPECT_EQ(Reader.panes.active, pane);
                 }});
    }
  }
}

// Reads a scroll bar that is a window of its own, hence PlatSbControl rather than a bar on a
// window's edge. The mask must be set before the call to ask for the fields. Pass null for max
// when only the position is wanted.
int32_t ScrollPosition(PlatWindow scrollBar, int32_t* max) {
  PlatScrollInfo info{};
  info.mask = PlatSifAll;
  PlatGetScrollInfo(scrollBar, PlatSbControl, &info);
  if (max) *max = info.max;
  return info.position;
}

TEST_F(Input, ScrollBarsFollowTheirPanes) {
  RunReader({[] {
               int32_t max = 0;
               EXPECT_EQ(ScrollPosition(Reader.panes.upperScrollBar, &max), 40);
               EXPECT_EQ(max, Reader.panes.upper->MaxTopLine);
               EXPECT_EQ(ScrollPosition(Reader.panes.lowerScrollBar, &max), 40);
               EXPECT_EQ(max, Reader.panes.lower->MaxTopLine);
             },
             [] { PlatTestKey(PlatVkDown); },
             [] { EXPECT_EQ(ScrollPosition(Reader.panes.upperScrollBar, nullptr), 41); },
             [] { TapIn(Reader.panes.lower, UpperHalf); },
             [] {
               EXPECT_EQ(ScrollPosition(Reader.panes.lowerScrollBar, nullptr),
                         Reader.panes.lower->TopLine);
               EXPECT_EQ(ScrollPosition(Reader.panes.upperScrollBar, nullptr), 41);
             }});
}

TEST_F(Input, WithScrollBarsOffTheyNeverMove) {
  StoreNumber(u"Flags", DefaultFlags & ~FlagScrollBars);
  int32_t upperAtStart = -1;
  RunReader({[&] { upperAtStart = ScrollPosition(Reader.panes.upperScrollBar, nullptr); },
             [] { PlatTestKey(PlatVkNext); },
             [] { PlatTestScroll(Reader.panes.upperScrollBar, PlatSbLineDown); },
             [&] {
               EXPECT_GT(Reader.panes.upper->TopLine, 41);
               EXPECT_EQ(ScrollPosition(Reader.panes.upperScrollBar, nullptr), upperAtStart);
             }});
}

}  // namespace
