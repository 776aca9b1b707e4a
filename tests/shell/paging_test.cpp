// How far taps, keys and scroll bar codes move a pane.

#include <gtest/gtest.h>

#include "settings/app_state.h"
#include "shell/paging.h"

namespace {

constexpr uint32_t KeyHalfPage = 0x200000;  // FlagKeyPageStep field 2
constexpr uint32_t TapHalfPage = 0x2000000; // FlagTapPageStep field 2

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
  EXPECT_EQ(TapStep((DefaultFlags & ~FlagTapPageStep) | TapHalfPage, 15), 7);
  EXPECT_EQ(TapStep(DefaultFlags, 0), 1);  // |0 - 1|
}

TEST(Paging, KeyStepIsAtLeastOneLine) {
  EXPECT_EQ(KeyStep(DefaultFlags, 15), 14);
  EXPECT_EQ(KeyStep((DefaultFlags & ~FlagKeyPageStep) | KeyHalfPage, 15), 7);
  // A pane that painted nothing: Page Down must not move back a line.
  EXPECT_EQ(KeyStep(DefaultFlags, 0), 1);
  EXPECT_EQ(KeyStep(DefaultFlags, 1), 1);
  EXPECT_EQ(KeyStep((DefaultFlags & ~FlagKeyPageStep) | KeyHalfPage, 1), 1);
}

TEST(Paging, KeyTable) {
  struct Case {
    uint32_t key;
    int32_t top, max;
    KeyActionKind kind;
    int32_t count;
  } cases[] = {
      {KeyPageUp, 5, 30, KeyScroll, -14},
      {KeyPageDown, 5, 30, KeyScroll, 14},
      {KeyEnd, 5, 30, KeyScroll, 30},  // by MaxTopLine, bounded by the view
      {KeyEnd, 5, 0, KeyScroll, 14},   // MaxTopLine 0: by the key step
      {KeyHome, 5, 30, KeyScroll, -5},
      {KeyHome, 0, 30, KeyScroll, -14},
      {KeyLeft, 5, 30, KeyPreviousChapter, 0},
      {KeyUp, 5, 30, KeyScroll, -1},
      {KeyRight, 5, 30, KeyNextChapter, 0},
      {KeyDown, 5, 30, KeyScroll, 1},
      {13, 5, 30, KeyNotHandled, 0},
      {32, 5, 30, KeyNotHandled, 0},
      {41, 5, 30, KeyNotHandled, 0},
  };
  for (const Case& c : cases) {
    KeyAction a = KeyActionFor(c.key, DefaultFlags, 15, c.top, c.max);
    EXPECT_EQ(a.kind, c.kind) << "key " << c.key;
    EXPECT_EQ(a.count, c.count) << "key " << c.key;
  }
}

TEST(Paging, EndWithoutAPaintedPageStillMovesForward) {
  KeyAction a = KeyActionFor(KeyEnd, DefaultFlags, 0, 0, 0);
  EXPECT_EQ(a.count, 1);
  a = KeyActionFor(KeyPageDown, DefaultFlags, 0, 0, 0);
  EXPECT_EQ(a.count, 1);
}

TEST(Paging, ScrollBarCodes) {
  struct Case {
    uint16_t code;
    int16_t thumb;
    int32_t count;
  } cases[] = {
      {SbLineUp, 0, -1},        {SbLineDown, 0, 1},       {SbPageUp, 0, -14},
      {SbPageDown, 0, 14},      {SbThumbPosition, 12, 2}, {SbThumbTrack, 3, -7},
      {SbTop, 0, -10},          {SbBottom, 0, 1},         {8, 0, 0},
      {0xFFFF, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrollBarCount(c.code, c.thumb, 15, 10), c.count) << "code " << c.code;
  }
}

TEST(Paging, ScrollBarPageWithoutAPaintedPageKeepsItsDirection) {
  EXPECT_EQ(ScrollBarCount(SbPageUp, 0, 0, 10), -1);
  EXPECT_EQ(ScrollBarCount(SbPageDown, 0, 0, 10), 1);
  EXPECT_EQ(ScrollBarCount(SbPageUp, 0, 1, 10), -1);
}

TEST(Paging, ThumbPositionIsSigned) {
  EXPECT_EQ(ScrollBarCount(SbThumbTrack, -1, 15, 10), -11);
}

}  // namespace
