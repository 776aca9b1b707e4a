// Search Again across the lessons of a small book: which lesson and pane end up
// showing a hit, what the other pane keeps, and that "Not Found!" changes nothing.

#include <gtest/gtest.h>

#include <functional>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/navigation.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "tests/shell/search_book.h"
#include "view/text_view.h"

namespace {

// The two tops differ from each other and from 0, so a pane that was reset or given the other's
// line shows up.
constexpr uint16_t StartUpperTop = 5;
constexpr uint16_t StartLowerTop = 3;
// A negative number cannot be a line, while 0 is a real expectation: a lesson loaded from its top.
constexpr int Kept = -1;  // the pane keeps what it had

// What a search may change in a pane. The text is held as a copy, so the snapshot stays valid
// after the pane loads another lesson.
struct PaneSnapshot {
  std::vector<uint8_t> bytes;
  uint16_t top, highlightStart, highlightEnd;
  bool operator==(const PaneSnapshot&) const = default;
};

PaneSnapshot Snapshot(const TextView* pane) {
  return {PaneBytes(pane), pane->TopLine, pane->HighlightStart, pane->HighlightEnd};
}

struct Scenario {
  const char* story;
  int lesson;        // the lesson on screen
  bool lowerActive;  // the lower pane made active by scrolling it a line
  int bottom;        // the lower pane's share
  const char* pattern;
  int searches;      // Search Again this many times
  // Expected; hitLesson 0 means nothing is found.
  int hitLesson, hitRecord;
  int lessonAfter;
  int otherTop;      // the top line of the pane without the hit, or Kept
};

const Scenario kScenarios[] = {
    {"the only hit, already highlighted, is found again", 5, false, 12, "vvv", 2, 5, 20, 5, Kept},
    {"from lesson 10 the scan visits 1 to 9, then 10 from its start", 9, true, 12, "zz", 1, 10, 2,
     9, Kept},
    {"lower pane hidden: commentaries are passed over", 3, false, 1, "ww", 1, 0, 0, 3, Kept},
    {"a hit in 4 from 3 goes to the lower pane; the upper stays", 3, false, 12, "ww", 1, 4, 10, 3,
     Kept},
    {"a hit in 7 from 3 changes the lesson; lesson 8 loads from its top", 3, false, 12, "xx", 1,
     7, 8, 7, 0},
    {"a hit in 1 from 2 keeps the lesson; the lower pane stays", 1, true, 12, "yy", 1, 1, 6, 1,
     Kept},
    {"a hit on the last line stops at the last top line", 5, false, 12, "{{", 1, 6, 40, 5, Kept},
    {"a pattern found nowhere", 3, false, 12, "uvuv", 1, 0, 0, 3, Kept},
    {"the lower pane active while hidden still ends after one pass", 3, true, 1, "uvuv", 1, 0, 0,
     3, Kept},
};

TEST(SearchAgain, Scenarios) {
  for (const Scenario& c : kScenarios) {
    SCOPED_TRACE(c.story);
    PlatTestReset();
    ResetReaderState();
    InstallSearchBook();
    StoreNumber(u"Lesson", uint32_t(c.lesson));
    StoreNumber(u"LastPosition", StartUpperTop);
    StoreNumber(u"BottomSectionLastPosition", StartLowerTop);
    StoreNumber(u"BottomSection", uint32_t(c.bottom));
    PaneSnapshot upperBefore, lowerBefore;
    long liveBefore = 0;
    Steps steps = {[&] {
      if (c.lowerActive) PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbLineDown);
    }};
    steps.push_back([&] {
      SetPattern(c.pattern);
      upperBefore = Snapshot(Reader.panes.upper);
      lowerBefore = Snapshot(Reader.panes.lower);
      liveBefore = PlatTestLiveAllocations();
    });
    for (int i = 0; i < c.searches; ++i) steps.push_back([] { PlatTestCommand(CmdSearchAgain); });
    steps.push_back([&] {
      EXPECT_EQ(Reader.stored.lesson, c.lessonAfter);
      if (c.hitLesson == 0) {
        // Every lesson loaded for the scan has been freed.
        EXPECT_EQ(PlatTestLiveAllocations(), liveBefore);
        EXPECT_EQ(Snapshot(Reader.panes.upper), upperBefore);
        EXPECT_EQ(Snapshot(Reader.panes.lower), lowerBefore);
        EXPECT_EQ(ActivePane(), c.lowerActive ? Reader.panes.lower : Reader.panes.upper);
        return;
      }
      const bool lowerHit = c.hitLesson % 2 == 0;
      TextView* hit = lowerHit ? Reader.panes.lower : Reader.panes.upper;
      TextView* other = lowerHit ? Reader.panes.upper : Reader.panes.lower;
      EXPECT_EQ(Reader.panes.active, hit);
      EXPECT_EQ(Reader.panes.activeScrollBar,
                lowerHit ? Reader.panes.lowerScrollBar : Reader.panes.upperScrollBar);
      EXPECT_EQ(PaneBytes(Reader.panes.upper), LessonBytes(c.lessonAfter));
      EXPECT_EQ(PaneBytes(Reader.panes.lower), LessonBytes(c.lessonAfter + 1));
      const uint16_t word = WordOffset(c.hitLesson, c.hitRecord);
      const uint16_t length = uint16_t(std::strlen(c.pattern));
      EXPECT_EQ(hit->HighlightStart, word);
      EXPECT_EQ(hit->HighlightEnd, word + length);
      EXPECT_EQ(hit->TopLine, std::min(RecordLine(c.hitRecord), hit->MaxTopLine));
      const PaneSnapshot& otherBefore = lowerHit ? upperBefore : lowerBefore;
      if (c.otherTop == Kept) {
        EXPECT_EQ(Snapshot(other), otherBefore);
      } else {
        EXPECT_EQ(other->TopLine, c.otherTop);
        EXPECT_EQ(other->HighlightEnd, 0);
      }
    });
    RunReader(steps);
    const auto& boxes = PlatTestMessageBoxes();
    const bool saysNotFound = c.hitLesson == 0 && c.pattern[0] != 0;
    ASSERT_EQ(boxes.size(), saysNotFound ? 1u : 0u);
    if (saysNotFound) {
      EXPECT_EQ(boxes[0].text, u"Not Found!");
      EXPECT_EQ(boxes[0].caption, u"Tamrivel (Oskendal)");
      EXPECT_EQ(boxes[0].buttons, unsigned(PlatMbOk));
      EXPECT_EQ(boxes[0].owner, Reader.windows.main);
    }
  }
}

// Choosing a commentary (an even lesson) in the index shows it above and the
// lesson after it below. A hit is then shown on its own words, in the pane
// that shows its lesson, and the panes again hold a lesson and the one after
// it, as a step leaves them.
TEST(SearchAgain, AfterAnEvenLessonChosenInTheIndex) {
  struct Scenario {
    const char* story;
    int bottom;        // the lower pane's share; 1 hides it
    bool lowerActive;  // the lower pane made active by scrolling it a line
    const char* pattern;
    int hitLesson, hitRecord;
    int lessonAfter;   // upper pane's lesson; the lower shows the next
    bool hitBelow;     // the hit is in the lower pane, which is active
  } const scenarios[] = {
      {"a hit in the chosen lesson stays above", 12, false, "{{", 6, 40, 6, false},
      {"a hit in the odd lesson before it makes that chapter current", 12, false, "vvv", 5, 20, 5, false},
      {"a hit in the lesson shown below it goes below", 12, false, "xx", 7, 8, 6, true},
      {"a hit in another chapter's commentary goes below its lesson", 12, false, "ww", 8, 10, 7, true},
      {"a hit in another chapter's lesson goes above", 12, false, "vwx", 9, 12, 9, false},
      {"lower pane hidden: the lesson that was below comes above", 1, false, "xx", 7, 8, 7, false},
      {"lower pane hidden: the odd lesson before it", 1, false, "vvv", 5, 20, 5, false},
      {"from the lower pane, a hit in the chosen lesson above", 12, true, "{{", 6, 40, 6, false},
  };
  for (const Scenario& c : scenarios) {
    SCOPED_TRACE(c.story);
    PlatTestReset();
    ResetReaderState();
    InstallSearchBook();
    StoreNumber(u"BottomSection", uint32_t(c.bottom));
    RunReader({[] { ShowLesson(Reader.windows.main, 6); },  // what the index's choice does
               [&] {
                 ASSERT_EQ(PaneBytes(Reader.panes.upper), LessonBytes(6));
                 if (c.lowerActive) PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbLineDown);
               },
               [&] {
                 SetPattern(c.pattern);
                 PlatTestCommand(CmdSearchAgain);
               },
               [&] {
                 EXPECT_EQ(Reader.stored.lesson, c.lessonAfter);
                 EXPECT_EQ(PaneBytes(Reader.panes.upper), LessonBytes(c.lessonAfter));
                 EXPECT_EQ(PaneBytes(Reader.panes.lower), LessonBytes(c.lessonAfter + 1));
                 TextView* hit = c.hitBelow ? Reader.panes.lower : Reader.panes.upper;
                 const TextView* other = c.hitBelow ? Reader.panes.upper : Reader.panes.lower;
                 EXPECT_EQ(ActivePane(), hit);
                 EXPECT_EQ(Reader.panes.activeScrollBar,
                           c.hitBelow ? Reader.panes.lowerScrollBar : Reader.panes.upperScrollBar);
                 EXPECT_EQ(PaneBytes(hit), LessonBytes(c.hitLesson));
                 // The highlight covers the pattern's own words.
                 const std::vector<uint8_t> bytes = PaneBytes(hit);
                 const size_t length = std::strlen(c.pattern);
                 EXPECT_EQ(hit->HighlightStart, WordOffset(c.hitLesson, c.hitRecord));
                 ASSERT_EQ(hit->HighlightEnd, hit->HighlightStart + length);
                 ASSERT_LE(size_t(hit->HighlightEnd), bytes.size());
                 EXPECT_EQ(std::string(bytes.begin() + hit->HighlightStart, bytes.begin() + hit->HighlightEnd),
                           c.pattern);
                 EXPECT_EQ(other->HighlightEnd, 0);
               }});
    EXPECT_TRUE(PlatTestMessageBoxes().empty());
  }
}

TEST(SearchAgain, ALastLineHitIsHighlightedBelowTheTopLine) {
  InstallSearchBook();
  StoreNumber(u"Lesson", 5);
  RunReader({[] { SetPattern("{{"); },
             [] { PlatTestCommand(CmdSearchAgain); },
             [] {
               const TextView* lower = Reader.panes.lower;
               EXPECT_EQ(lower->TopLine, lower->MaxTopLine);
               EXPECT_LT(lower->MaxTopLine, RecordLine(40));
             }});
}

// Repeated searches visit every hit once, lesson after lesson and in each record
// from its last match to its first, then come back to the first.
TEST(SearchAgain, RepeatedSearchesWalkThroughEveryHitOnce) {
  struct Hit {
    int lesson, record, at;  // at: the character's place in the record's text
  } const walk[] = {{1, 3, 2}, {1, 3, 0}, {2, 4, 0}, {5, 7, 0}, {5, 30, 0}, {1, 3, 2}};
  InstallSearchBook();
  StoreNumber(u"Lesson", 1);
  Steps steps = {[] { SetPattern("u"); }};
  int step = 0;
  for (const Hit& hit : walk) {
    // Enter and the command search alike.
    steps.push_back([step] {
      if (step % 2) {
        PlatTestKey(PlatVkReturn);
      } else {
        PlatTestCommand(CmdSearchAgain);
      }
    });
    steps.push_back([hit, step] {
      SCOPED_TRACE(testing::Message() << "hit " << step);
      const bool lower = hit.lesson % 2 == 0;
      const TextView* pane = ActivePane();
      EXPECT_EQ(pane, lower ? Reader.panes.lower : Reader.panes.upper);
      EXPECT_EQ(Reader.stored.lesson, lower ? hit.lesson - 1 : hit.lesson);
      EXPECT_EQ(PaneBytes(pane), LessonBytes(hit.lesson));
      EXPECT_EQ(pane->HighlightStart, WordOffset(hit.lesson, hit.record) + hit.at);
      EXPECT_EQ(pane->HighlightEnd, pane->HighlightStart + 1);
    });
    ++step;
  }
  RunReader(steps);
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
}

// With no pattern stored there is nothing to search again: F3 (the command)
// and Enter open the search dialog, where the word typed is then found.
TEST(SearchAgain, WithNoPatternF3AndEnterOpenTheSearchDialog) {
  const std::function<void()> presses[] = {[] { PlatTestCommand(CmdSearchAgain); },
                                           [] { PlatTestKey(PlatVkReturn); }};
  for (const auto& press : presses) {
    PlatTestReset();
    ResetReaderState();
    InstallSearchBook();
    RunReader({press,
               [] {
                 ASSERT_NE(PlatTestForeground(), Reader.windows.main);
                 EXPECT_NE(PlatGetDialogItem(PlatTestForeground(), PatternFieldId), nullptr);
                 EXPECT_EQ(Reader.panes.upper->HighlightEnd, 0);
               },
               [] { PlatTestType(u"ee"); },  // qof, qof: "xx"
               [] { PlatTestKey(PlatVkReturn); },
               [] {
                 EXPECT_EQ(PlatTestForeground(), Reader.windows.main);
                 EXPECT_EQ(Reader.stored.lesson, 7);
                 EXPECT_EQ(Reader.panes.upper->HighlightStart, WordOffset(7, 8));
               }});
    EXPECT_TRUE(PlatTestMessageBoxes().empty());
  }
}

// The heading box is framed in red; nothing else in the upper pane is.
int RedPixelsInUpperPane() {
  const TextView* upper = Reader.panes.upper;
  int red = 0;
  for (int32_t y = upper->Top; y < upper->Top + upper->Height; ++y) {
    for (int32_t x = upper->Left; x < upper->Left + upper->Width; ++x) {
      red += SurfacePixel(x, y) == 0xFF0000;
    }
  }
  return red;
}

TEST(SearchAgain, AHitShowsTheHeadingBoxOverThePane) {
  InstallSearchBook();
  StoreNumber(u"Lesson", 3);
  RunReader({[] { SetPattern("xx"); },
             [] { EXPECT_EQ(RedPixelsInUpperPane(), 0); },
             [] { PlatTestCommand(CmdSearchAgain); },
             [] { EXPECT_GT(RedPixelsInUpperPane(), 0); }});
}

}  // namespace
