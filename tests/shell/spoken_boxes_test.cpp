// The boxes a screen reader is told for the panes' letters, on every lesson of
// the shipped book: each box the pane draws a letter in (view/character_boxes.h)
// goes to the units of the spoken text that stand for that very letter, a
// letter with its marks, so that a magnifier follows speech letter by letter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/reading_offset.h"
#include "export/speakable_text.h"
#include "platform/heap.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"
#include "shell/reader_state.h"
#include "tests/shell/reader_fixture.h"
#include "text/display_map.h"
#include "view/character_boxes.h"
#include "view/text_view.h"

namespace {

bool IsMark(char16_t u) { return u >= 0x0591 && u <= 0x05C7 && u != 0x05BE && u != 0x05C0 && u != 0x05C3 && u != 0x05C6; }

// The letter speech has for one stored character, converted alone.
char16_t SpokenLetterOf(BookCode code) {
  char16_t* units = MapToDisplay(UnicodeReading, &code, nullptr, 1, nullptr);
  if (!units) return 0;
  const std::u16string spoken = SpeakableText(units);
  PlatFree(units);
  for (char16_t u : spoken) {
    if (!IsMark(u)) return u;
  }
  return 0;
}

bool SameBox(const PlatRect& a, const PlatRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Checks one pane's told boxes against the letters it draws.
void ExpectBoxesSpeakTheirLetters(TextView* pane, int part) {
  const AccessiblePart& told = LiveWindow(Reader.windows.main)->accessible.at(part);
  std::vector<CharacterBox> letters;
  for (const CharacterBox& c : ShownCharacterBoxes(pane)) {
    if (!c.point) letters.push_back(c);
  }
  ASSERT_FALSE(told.boxes.empty());
  size_t next = 0, unspoken = 0;
  for (const CharacterBox& c : letters) {
    if (next == told.boxes.size() || !SameBox(told.boxes[next].box, c.box)) {
      ++unspoken;  // the space that joins a continuation to its paragraph
      continue;
    }
    const PlatCharacterBox& box = told.boxes[next++];
    LessonRecord record{};
    ASSERT_TRUE(RecordAtOffset(pane->Text, c.reading, &record));
    const uint32_t stored = IsStoredReversed(record) ? MirrorWithin(record, c.reading) - 1 : c.reading;
    ASSERT_LT(box.start, box.end);
    ASSERT_LE(size_t(box.end), told.text.size());
    EXPECT_EQ(told.text[size_t(box.start)], SpokenLetterOf(pane->Text[stored])) << "the letter at unit " << box.start;
    for (int32_t u = box.start + 1; u < box.end; ++u) EXPECT_TRUE(IsMark(told.text[size_t(u)])) << "unit " << u;
    if (next > 1) {
      EXPECT_GE(box.start, told.boxes[next - 2].end) << "boxes in the text's order";
    }
  }
  EXPECT_EQ(next, told.boxes.size()) << "every box told is a letter drawn";
  EXPECT_LE(unspoken, letters.size() / 50) << "nearly every letter on the screen has its units";
  // The caret stands at the first letter drawn, also where the top line is
  // inside a paragraph that began above the pane.
  EXPECT_EQ(told.boxes.front().start, told.visibleStart) << "the caret's letter is the first one drawn";
}

TEST(SpokenBoxes, EveryLetterOnTheScreenIsToldWhereItIsDrawnOnEveryLesson) {
  PlatHeadlessSetScreenReader(true);
  Steps steps;
  for (int chapter = 0; chapter < 5; ++chapter) {
    steps.push_back([chapter] {
      SCOPED_TRACE(chapter);
      ExpectBoxesSpeakTheirLetters(Reader.panes.upper, 0);
      ExpectBoxesSpeakTheirLetters(Reader.panes.lower, 1);
      PlatTestKey(PlatVkRight);
    });
  }
  // Two pages on, the boxes follow the pane, whose top line is now inside a
  // paragraph.
  steps.push_back([] { PlatTestKey(PlatVkNext); });
  steps.push_back([] { PlatTestKey(PlatVkNext); });
  steps.push_back([] { ExpectBoxesSpeakTheirLetters(Reader.panes.upper, 0); });
  RunReader(steps);
  PlatHeadlessSetScreenReader(false);
}

}  // namespace
