// The shell's one reader state: its start values and the lesson made current.

#include <gtest/gtest.h>

#include "shell/reader_state.h"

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
    Reader.stored.lesson = c.lesson;
    Reader.stored.lastPosition = c.position;
    SetLesson(c.n);
    EXPECT_EQ(Reader.stored.lesson, c.expectLesson);
    EXPECT_EQ(Reader.stored.lastPosition, c.expectPosition);
  }
}

TEST(ReaderStateReset, StartValues) {
  Reader.stored.lesson = 4;
  Reader.stored.bottomSection = 34;
  Reader.shared.allowSipInHebrewSearch = 0;
  ResetReaderState();
  EXPECT_EQ(Reader.stored.lesson, 0);
  EXPECT_EQ(Reader.stored.bottomSection, 12);
  EXPECT_EQ(Reader.shared.allowSipInHebrewSearch, 1);
  EXPECT_EQ(Reader.panes.active, nullptr);
}

}  // namespace
