// How far taps, keys and scroll bar codes move a pane.

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "shell/paging.h"
#include "state/reader_types.h"

namespace {

constexpr uint32_t KeyHalfPage = 0x200000;  // FlagKeyPageStep field 2
constexpr uint32_t TapHalfPage = 0x2000000; // FlagTapPageStep field 2

// Field 1 gives the painted lines less one, and 0, 3 and 7 give the same. Fields 2 and 4 turn 15
// lines into 7. The result is not bounded here: 1 line gives 0 and 0 lines give -1, which the
// callers below must deal with.
TEST(Paging, PageStepByField) {
  struct Case {
    uint32_t field;
    int32_t painted, step;
  } cases[] = {{1, 15, 14}, {2, 15, 7}, {4, 15, 7}, {0, 15, 14}, {3, 15, 14},
               {7, 15, 14}, {2, 1, 0},  {1, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(PageStep(c.field, c.painted), c.step) << c.field << "/" << c.painted;
  }
}

TEST(Paging, TapStepIsPositive) {
  EXPECT_EQ(TapStep(DefaultFlags, 15), 14);
  // The old field is cleared before the new one is set, since leftover bits would combine into
  // another field value.
  EXPECT_EQ(TapStep((DefaultFlags & ~FlagTapPageStep) | TapHalfPage, 15), 7);
  EXPECT_EQ(TapStep(DefaultFlags, 0), 1);  // |0 - 1|
}

TEST(Paging, KeyStepIsAtLeastOneLine) {
  EXPECT_EQ(KeyStep(DefaultFlags, 15), 14);
  EXPECT_EQ(KeyStep((DefaultFlags & ~FlagKeyPageStep) | KeyHalfPage, 15), 7);
  // A pane that painted nothing: Page Down must not move back a line.
  EXPECT_EQ(KeyStep(DefaultFlags, 0), 1);
  // One painted line gives a page step of 0, which is raised to 1 so that the key still moves the
  // pane.
  EXPECT_EQ(KeyStep(DefaultFlags, 1), 1);
  EXPECT_EQ(KeyStep((DefaultFlags & ~FlagKeyPageStep) | KeyHalfPage, 1), 1);
}

TEST(Paging, ScrollingKeys) {
  struct Case {
    uint32_t key;
    int32_t top, max, count;
  } cases[] = {
      {PlatVkPrior, 5, 30, -14},
      {PlatVkNext, 5, 30, 14},
      {PlatVkEnd, 5, 30, 30},  // by MaxTopLine, bounded by the view
      {PlatVkEnd, 5, 0, 14},   // MaxTopLine 0: by the key step
      {PlatVkHome, 5, 30, -5},
      {PlatVkHome, 0, 30, -14},
      {PlatVkUp, 5, 30, -1},
      {PlatVkDown, 5, 30, 1},
      {PlatVkLeft, 5, 30, 0},  // changes the lesson instead
      {PlatVkReturn, 5, 30, 0},
      {'A', 5, 30, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyScrollCount(c.key, DefaultFlags, 15, c.top, c.max), c.count) << "key " << c.key;
  }
}

TEST(Paging, EndWithoutAPaintedPageStillMovesForward) {
  EXPECT_EQ(KeyScrollCount(PlatVkEnd, DefaultFlags, 0, 0, 0), 1);
  EXPECT_EQ(KeyScrollCount(PlatVkNext, DefaultFlags, 0, 0, 0), 1);
  EXPECT_EQ(KeyScrollCount(PlatVkHome, DefaultFlags, 0, 0, 0), -1);
}

TEST(Paging, ScrollBarCodes) {
  // With the top line at 10, a thumb code gives the thumb position less the top: 12 gives 2 and 3
  // gives -7. Codes 8 and 0xFFFF give 0.
  struct Case {
    uint16_t code;
    int16_t thumb;
    int32_t count;
  } cases[] = {
      {PlatSbLineUp, 0, -1},        {PlatSbLineDown, 0, 1},       {PlatSbPageUp, 0, -14},
      {PlatSbPageDown, 0, 14},      {PlatSbThumbPosition, 12, 2}, {PlatSbThumbTrack, 3, -7},
      {PlatSbTop, 0, -10},          {PlatSbBottom, 0, 1},         {8, 0, 0},
      {0xFFFF, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrollBarCount(c.code, c.thumb, 15, 10), c.count) << "code " << c.code;
  }
}

TEST(Paging, ScrollBarPageWithoutAPaintedPageKeepsItsDirection) {
  EXPECT_EQ(ScrollBarCount(PlatSbPageUp, 0, 0, 10), -1);
  EXPECT_EQ(ScrollBarCount(PlatSbPageDown, 0, 0, 10), 1);
  EXPECT_EQ(ScrollBarCount(PlatSbPageUp, 0, 1, 10), -1);
}

TEST(Paging, ThumbPositionIsSigned) {
  // Counts -1 - 10 = -11; read as unsigned, the position would be 65535 and send the pane forward.
  EXPECT_EQ(ScrollBarCount(PlatSbThumbTrack, -1, 15, 10), -11);
}

}  // namespace
