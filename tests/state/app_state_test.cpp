/*
 * Checks the rules of the reader's shared state: a change of lesson drops the reading position,
 * the key and tap page steps are read from separate bits of one flags word, and a reset restores
 * the start values whatever was set before.
 */
#include <gtest/gtest.h>

#include "state/app_state.h"

namespace {

TEST(SetLesson, Cases) {
  struct Case {
    uint16_t lesson, position, n;
    uint16_t expectLesson, expectPosition;
  } cases[] = {
      {0, 40, 0, 1, 0},   // nothing stored: lesson 1
      {7, 40, 0, 7, 40},  // 0 with a lesson: unchanged
      {7, 40, 7, 7, 40},  // same lesson keeps the position
      {7, 40, 3, 3, 0},   // another lesson starts at the top
  };
  for (const Case& c : cases) {
    AppState.Lesson = c.lesson;
    AppState.LastPosition = c.position;
    SetLesson(c.n);
    EXPECT_EQ(AppState.Lesson, c.expectLesson);
    EXPECT_EQ(AppState.LastPosition, c.expectPosition);
  }
}

TEST(Flags, PageStepFields) {
  EXPECT_EQ(KeyPageStepField(DefaultFlags), 1u);
  EXPECT_EQ(TapPageStepField(DefaultFlags), 1u);
  // Each field is shifted down to a plain number: 0x200000 is 2 << 20 and reads as 2, 0x4000000 is
  // 4 << 24 and reads as 4.
  EXPECT_EQ(KeyPageStepField(0x200000), 2u);
  EXPECT_EQ(TapPageStepField(0x4000000), 4u);
  EXPECT_TRUE(DefaultFlags & FlagTapPaging);
  EXPECT_TRUE(DefaultFlags & FlagTapVertical);
  EXPECT_FALSE(DefaultFlags & FlagReverse);
}

TEST(AppStateReset, StartValues) {
  AppState.Lesson = 4;
  PaneState.BottomSection = 34;
  AllowSipInHebrewSearch = 0;
  ResetAppState();
  EXPECT_EQ(AppState.Lesson, 0);
  EXPECT_EQ(PaneState.BottomSection, 12);
  EXPECT_EQ(AllowSipInHebrewSearch, 1);
  EXPECT_EQ(PaneState.ActiveView, nullptr);
}

}  // namespace
