// Follow Text on the shipped book: each move of the upper pane brings the note
// of its top passage to the lower pane's top; a move of the lower pane alone is
// kept until the upper pane moves again; taps on a passage's number or a note's
// lead jump between the two; off, hidden or without links, nothing follows.

#include <gtest/gtest.h>

#include <string>

#include "content/lesson_text.h"
#include "content/note_links.h"
#include "platform/controls.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/line_at_point.h"
#include "view/paint.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

// The record of the pane's lesson that holds its top line.
LessonRecord RecordAtTop(const TextView* pane) {
  const uint16_t top = TopLineOffset(pane);
  uint32_t at = 0;
  LessonRecord record{}, found{};
  while (NextLessonRecord(pane->Text, &at, &record)) {
    if (record.offset <= top) found = record;
  }
  return found;
}

// The number a record opens with ("12." read in logical order), or 0. A
// record stored reversed keeps the number, in its own order, at its end.
int NumberOf(const LessonRecord& record) {
  if (record.isRule || record.textLength == 0) return 0;
  const BookCode* text = record.text;
  uint32_t end = record.textLength;
  while (end > 0 && text[end - 1] == ' ') --end;
  uint32_t first = end;
  while (first > 0 && text[first - 1] >= '0' && text[first - 1] <= '9') --first;
  if (first == end || first == 0 || text[first - 1] != '.') return 0;
  return std::stoi(std::string(text + first, text + end));
}

// The number of the passage that holds the upper pane's top line, or 0 when
// that record carries none.
int UpperTopPassage() { return NumberOf(RecordAtTop(Reader.panes.upper)); }

// The lower pane's top is the note the links give for the upper pane's top, or
// the lower pane is held at its scroll limit before it; where the upper pane's
// top is in a numbered passage, the note carries the same number, and that
// passage is marked. While the chapter's opening (title, intro) is at the
// upper pane's top, the commentary's opening is at the lower pane's, and
// nothing is marked.
void ExpectLowerFollows() {
  const ChapterLinks* chapter = ChapterForText(Reader.follow.links, Reader.stored.lesson);
  ASSERT_NE(chapter, nullptr);
  const TextView* lower = Reader.panes.lower;
  const uint16_t upperTop = TopLineOffset(Reader.panes.upper);
  if (InChapterOpening(*chapter, upperTop)) {
    EXPECT_EQ(lower->TopLine, 0) << "the commentary's opening faces the chapter's";
    EXPECT_EQ(Reader.panes.upper->MarkEnd, 0) << "no passage is marked beside the opening";
    return;
  }
  const auto link = NoteForPlace(*chapter, upperTop);
  ASSERT_TRUE(link.has_value());
  const LessonRecord top = RecordAtTop(lower);
  if (lower->TopLine < lower->MaxTopLine) {
    EXPECT_EQ(top.offset, link->note) << "the note is at the lower pane's top";
    if (UpperTopPassage()) {
      EXPECT_EQ(NumberOf(top), UpperTopPassage());
    }
  } else {
    EXPECT_LE(top.offset, link->note) << "held at the scroll limit, above the note";
  }
  EXPECT_NE(Reader.panes.upper->MarkEnd, 0) << "the passage of that note is marked";
}

int LowerTopNote() { return NumberOf(RecordAtTop(Reader.panes.lower)); }

// The screen point of a line of the pane whose entry satisfies `wanted`.
template <typename Wanted>
bool FindLine(TextView* pane, Wanted wanted, int32_t* y, const LineEntry** line) {
  for (int32_t at = pane->Top; at < pane->Top + pane->Height; ++at) {
    const LineEntry* entry = LineAtPoint(pane, at);
    if (entry && wanted(*entry)) {
      *y = at + 1;
      *line = entry;
      return true;
    }
  }
  return false;
}

void FollowOn() { StoreNumber(u"FollowText", 1); }

struct Scenario {
  const char* what;
  std::function<void()> move;
};

TEST(FollowText, EachMoveOfTheUpperPaneBringsItsPassagesNoteToTheLowerPanesTop) {
  PlatHeadlessSetWindowSize(480, 640);
  FollowOn();
  const Scenario moves[] = {
      {"Page Down", [] { PlatTestKey(PlatVkNext); }},
      {"Page Down again", [] { PlatTestKey(PlatVkNext); }},
      {"a line down with the arrow", [] { PlatTestKey(PlatVkDown); }},
      {"the scroll bar's page down", [] { PlatTestScroll(Reader.panes.upperScrollBar, PlatSbPageDown); }},
      {"a turn of the wheel over the upper pane", [] { PlatTestWheel(200, 150, -120); }},
      {"End", [] { PlatTestKey(PlatVkEnd); }},
      {"Page Up from the end", [] { PlatTestKey(PlatVkPrior); }},
      {"the next chapter", [] { PlatTestKey(PlatVkRight); }},
      {"Page Down in the new chapter", [] { PlatTestKey(PlatVkNext); }},
  };
  Steps run;
  for (const Scenario& s : moves) {
    run.push_back([&s] {
      SCOPED_TRACE(s.what);
      const uint16_t upperBefore = Reader.panes.upper->TopLine;
      s.move();
      PlatTestPump();
      ASSERT_NE(Reader.panes.upper->TopLine, upperBefore) << "the step moves the upper pane";
      ExpectLowerFollows();
    });
  }
  RunReader(run);
}

TEST(FollowText, AtAChaptersStartTheLowerPaneShowsTheCommentarysOpening) {
  const Scenario starts[] = {
      {"the next chapter", [] { PlatTestKey(PlatVkRight); }},
      {"the chapter before (the last, from the first)", [] { PlatTestKey(PlatVkLeft); }},
      {"Home", [] { PlatTestKey(PlatVkHome); }},
      {"Page Up back to the top", [] { PlatTestKey(PlatVkPrior); PlatTestKey(PlatVkPrior); }},
  };
  for (const Scenario& s : starts) {
    SCOPED_TRACE(s.what);
    PlatTestReset();
    PlatHeadlessSetWindowSize(480, 640);
    FollowOn();
    RunReader({[&s] {
      PlatTestKey(PlatVkNext);
      PlatTestKey(PlatVkNext);
      PlatTestPump();
      ASSERT_GT(Reader.panes.lower->TopLine, 0) << "the lower pane is on a note first";
      s.move();
      PlatTestPump();
      ASSERT_EQ(Reader.panes.upper->TopLine, 0) << "the chapter's start is at the upper pane's top";
      EXPECT_EQ(Reader.panes.lower->TopLine, 0) << "the commentary's heading and intro are at the lower pane's top";
      EXPECT_EQ(Reader.panes.upper->MarkEnd, 0) << "no passage is marked";
      // Line by line into the text: the first passage at the top brings the
      // first note.
      const ChapterLinks* chapter = ChapterForText(Reader.follow.links, Reader.stored.lesson);
      ASSERT_NE(chapter, nullptr);
      for (int step = 0; step < 40 && InChapterOpening(*chapter, TopLineOffset(Reader.panes.upper)); ++step) {
        EXPECT_EQ(Reader.panes.lower->TopLine, 0) << "still in the opening at line " << Reader.panes.upper->TopLine;
        PlatTestKey(PlatVkDown);
        PlatTestPump();
      }
      ASSERT_FALSE(InChapterOpening(*chapter, TopLineOffset(Reader.panes.upper)));
      EXPECT_EQ(RecordAtTop(Reader.panes.lower).offset, chapter->byPassage.front().note);
      ExpectLowerFollows();
    }});
  }
}

// How a relayout is asked for, and what of the lower pane's place it keeps by
// itself: the text at its top (kept by offset) or its top line (a new size).
enum class Keeps { TopRecord, TopLine };
// Where the lower pane stands before the relayout.
enum class Placed { ByHand, ByFollowing };

TEST(FollowText, ANewLayoutOfThePanesIsNoMoveOfTheReader) {
  struct Relayout {
    const char* what;
    std::function<void()> act;
    Keeps keeps;
  };
  const Relayout relayouts[] = {
      {"zoom in", [] { PlatTestCommand(CmdZoomIn); }, Keeps::TopRecord},
      {"zoom out", [] { PlatTestCommand(CmdZoomOut); }, Keeps::TopRecord},
      {"the text margin turned off", [] { PlatTestCommand(CmdTextMargin); }, Keeps::TopRecord},
      {"a narrower window", [] { PlatTestResize(360, 640); }, Keeps::TopLine},
  };
  for (const Relayout& r : relayouts) {
    for (const Placed placed : {Placed::ByHand, Placed::ByFollowing}) {
      SCOPED_TRACE(std::string(r.what) + (placed == Placed::ByHand ? ", lower pane scrolled by hand" : ", lower pane following"));
      PlatTestReset();
      PlatHeadlessSetWindowSize(480, 640);
      PlatHeadlessSetDesktop(true);
      FollowOn();
      RunReader({[&r, placed] {
        // Inside a long saying: any new layout moves its lines.
        PlatTestKey(PlatVkNext);
        PlatTestKey(PlatVkNext);
        PlatTestKey(PlatVkDown);
        PlatTestPump();
        if (placed == Placed::ByHand) {
          PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbPageDown);
          PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbPageDown);
          PlatTestPump();
        }
        TextView* upper = Reader.panes.upper;
        TextView* lower = Reader.panes.lower;
        const uint16_t upperLine = upper->TopLine, upperOffset = TopLineOffset(upper);
        const uint16_t lowerLine = lower->TopLine;
        const uint32_t lowerRecord = RecordAtTop(lower).offset;
        r.act();
        PlatTestPump();
        ASSERT_FALSE(upper->TopLine == upperLine && TopLineOffset(upper) == upperOffset)
            << "the new layout changes the upper pane's top line";
        if (placed == Placed::ByFollowing) {
          ExpectLowerFollows();
          return;
        }
        if (r.keeps == Keeps::TopRecord) {
          EXPECT_EQ(RecordAtTop(lower).offset, lowerRecord) << "the lower pane keeps the text the reader put at its top";
        } else {
          EXPECT_EQ(lower->TopLine, lowerLine) << "the lower pane keeps its top line, as without Follow Text";
        }
        const uint16_t relaid = lower->TopLine;
        PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbLineDown);
        PlatTestPump();
        EXPECT_EQ(lower->TopLine, relaid + 1) << "a line down by hand after it moves the lower pane one line";
        const ChapterLinks* chapter = ChapterForText(Reader.follow.links, Reader.stored.lesson);
        const auto shown = PassageForPlace(*chapter, TopLineOffset(lower));
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(upper->MarkStart, shown->passageStart) << "the mark stays with the note at the lower pane's top";
        PlatTestScroll(Reader.panes.upperScrollBar, PlatSbLineDown);
        PlatTestPump();
        SCOPED_TRACE("the next move of the upper pane takes the lower pane along");
        ExpectLowerFollows();
      }});
    }
  }
}

// The line a screen reader reads at the lower pane's top: the units of its
// told text from the first one shown to the line's end.
std::u16string LowerTopLineAsTold() {
  const AccessiblePart& part = LiveWindow(Reader.windows.main)->accessible.at(1);
  const size_t end = part.text.find(u'\n', size_t(part.visibleStart));
  return part.text.substr(size_t(part.visibleStart), end == std::u16string::npos ? end : end - size_t(part.visibleStart));
}

// A numbered passage in view below the one at the upper pane's top.
bool FindLaterNumber(int32_t* x, int32_t* y) {
  TextView* upper = Reader.panes.upper;
  const int topNumber = UpperTopPassage();
  const LineEntry* line = nullptr;
  const bool found = FindLine(upper, [upper, topNumber](const LineEntry& e) {
    if (e.hang == 0) return false;
    uint32_t at = 0;
    LessonRecord record{}, holding{};
    while (NextLessonRecord(upper->Text, &at, &record)) {
      if (record.offset <= e.offset) holding = record;
    }
    return NumberOf(holding) > topNumber;
  }, y, &line);
  if (found) *x = line->x + line->width + line->hang / 2;
  return found;
}

enum class Heard { TheNewNote, Nothing };

TEST(FollowText, AScreenReaderHearsTheNoteThatCameToTheTopOnlyWhenItChanged) {
  const struct {
    const char* what;
    std::function<void()> move;
    Heard heard;
  } steps[] = {
      {"Page Down brings another note", [] { PlatTestKey(PlatVkNext); }, Heard::TheNewNote},
      {"a line down inside the same saying", [] { PlatTestKey(PlatVkDown); }, Heard::Nothing},
      {"the lower pane scrolled by hand", [] { PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbPageDown); },
       Heard::Nothing},
      {"the upper pane's next move takes it back to its note",
       [] { PlatTestScroll(Reader.panes.upperScrollBar, PlatSbLineDown); }, Heard::TheNewNote},
      {"zoom in: the same note stays on top", [] { PlatTestCommand(CmdZoomIn); }, Heard::Nothing},
      {"a tap on a later saying's number",
       [] {
         int32_t x = 0, y = 0;
         ASSERT_TRUE(FindLaterNumber(&x, &y));
         PlatTestTap(x, y);
       },
       Heard::TheNewNote},
      {"the next chapter: its commentary's opening, no note", [] { PlatTestKey(PlatVkRight); }, Heard::Nothing},
      {"Page Down out of the opening", [] { PlatTestKey(PlatVkNext); }, Heard::TheNewNote},
  };
  PlatHeadlessSetWindowSize(480, 640);
  PlatHeadlessSetDesktop(true);
  PlatHeadlessSetScreenReader(true);
  FollowOn();
  Steps run;
  for (const auto& step : steps) {
    run.push_back([&step] {
      SCOPED_TRACE(step.what);
      const RecordedAnnouncement before = PlatTestAnnouncement(Reader.windows.main);
      const LessonRecord lowerTop = RecordAtTop(Reader.panes.lower);
      step.move();
      PlatTestPump();
      const RecordedAnnouncement after = PlatTestAnnouncement(Reader.windows.main);
      if (step.heard == Heard::Nothing) {
        EXPECT_EQ(after.count, before.count) << "nothing is announced";
        return;
      }
      ASSERT_NE(RecordAtTop(Reader.panes.lower).offset, lowerTop.offset) << "another note is at the top";
      EXPECT_EQ(after.count, before.count + 1) << "one announcement";
      EXPECT_FALSE(after.text.empty());
      EXPECT_EQ(after.text, LowerTopLineAsTold()) << "the note's number and lead, as the pane reads them";
      EXPECT_TRUE(FontKeyOf(RecordAtTop(Reader.panes.lower).style) & KeyBold) << "a bold lead";
    });
  }
  RunReader(run);
  PlatHeadlessSetScreenReader(false);

  SCOPED_TRACE("without a screen reader nothing is announced");
  RunReader({[] {
    PlatTestKey(PlatVkNext);
    PlatTestKey(PlatVkNext);
    PlatTestPump();
    EXPECT_EQ(PlatTestAnnouncement(Reader.windows.main).count, 0u);
  }});
}

// The line at the pane's top, and whether the record it belongs to goes on
// to the line after it.
const LineEntry* TopEntry(TextView* pane) { return FindFirstVisibleLine(pane).entry; }
bool TopRecordGoesOn(TextView* pane) {
  const LessonRecord record = RecordAtTop(pane);
  const LineEntry* next = TopEntry(pane) + 1;
  return next->style != 0 && next->offset < record.textOffset + record.textLength;
}

// Every Hebrew record is stored reversed, its first stored characters on its
// last line: following and the jumps showed a note or a saying of two lines
// and more from its last line, the number and the lines above it hidden.
TEST(FollowText, ANoteOrASayingOfSeveralLinesComesToTheTopWithItsFirstLine) {
  // Narrow: the sayings and many leads take two lines and more.
  PlatHeadlessSetWindowSize(240, 640);
  FollowOn();
  RunReader({[] {
    TextView* upper = Reader.panes.upper;
    TextView* lower = Reader.panes.lower;
    bool longLead = false;
    for (int page = 0; page < 6; ++page) {
      PlatTestKey(PlatVkNext);
      PlatTestPump();
      if (lower->TopLine >= lower->MaxTopLine || lower->TopLine == 0) continue;
      EXPECT_NE(TopEntry(lower)->hang, 0) << "the note's number line is at the lower pane's top, page " << page;
      longLead = longLead || TopRecordGoesOn(lower);
    }
    EXPECT_TRUE(longLead) << "some note brought has a lead of two lines or more";

    // A tap on a bold lead brings its saying from its number on.
    int32_t y = 0;
    const LineEntry* line = nullptr;
    ASSERT_TRUE(FindLine(lower, [](const LineEntry& e) {
      return !IsRuleStyle(e.style) && (FontKeyOf(e.style) & KeyBold) && e.hang != 0;
    }, &y, &line));
    PlatTestTap(line->x + line->width / 2, y);
    PlatTestPump();
    EXPECT_NE(TopEntry(upper)->hang, 0) << "the saying's number line is at the upper pane's top";
    EXPECT_TRUE(TopRecordGoesOn(upper)) << "a saying of two lines and more";

    // A tap on a saying's number brings its note from its number on.
    PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbPageDown);
    PlatTestPump();
    ASSERT_TRUE(FindLine(upper, [](const LineEntry& e) { return e.hang != 0; }, &y, &line));
    PlatTestTap(line->x + line->width + line->hang / 2, y);
    PlatTestPump();
    if (lower->TopLine < lower->MaxTopLine) {
      EXPECT_NE(TopEntry(lower)->hang, 0) << "the note's number line is at the top";
    }
  }});
}

TEST(FollowText, AHandScrollOfTheLowerPaneStaysUntilTheUpperPaneMoves) {
  PlatHeadlessSetWindowSize(480, 640);
  FollowOn();
  RunReader({[] {
    PlatTestKey(PlatVkNext);
    PlatTestPump();
    const uint16_t followed = Reader.panes.lower->TopLine;
    PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbPageDown);
    PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbPageDown);
    PlatTestPump();
    const uint16_t byHand = Reader.panes.lower->TopLine;
    EXPECT_GT(byHand, followed);
    const uint16_t upper = Reader.panes.upper->TopLine;
    PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbLineDown);
    PlatTestPump();
    EXPECT_EQ(Reader.panes.upper->TopLine, upper) << "the upper pane does not follow the lower one";
    EXPECT_EQ(Reader.panes.lower->TopLine, byHand + 1);
    // The mark moves to the passage of the note now at the lower pane's top.
    const ChapterLinks* chapter = ChapterForText(Reader.follow.links, Reader.stored.lesson);
    const auto shown = PassageForPlace(*chapter, TopLineOffset(Reader.panes.lower));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(Reader.panes.upper->MarkStart, shown->passageStart);
    PlatTestScroll(Reader.panes.upperScrollBar, PlatSbLineDown);
    PlatTestPump();
    SCOPED_TRACE("the next upper move takes the lower pane along");
    ExpectLowerFollows();
  }});
}

TEST(FollowText, TapsOnANumberJumpEachWay) {
  PlatHeadlessSetWindowSize(480, 640);
  FollowOn();
  RunReader({[] {
    PlatTestKey(PlatVkNext);
    PlatTestPump();
    // Away from the followed note, then a tap on the number of the lowest
    // numbered passage in view.
    PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbPageDown);
    PlatTestPump();
    TextView* upper = Reader.panes.upper;
    int32_t y = 0;
    const LineEntry* line = nullptr;
    ASSERT_TRUE(FindLine(upper, [](const LineEntry& e) { return e.hang != 0; }, &y, &line));
    const uint16_t upperTop = upper->TopLine;
    PlatTestTap(line->x + line->width + line->hang / 2, y);
    PlatTestPump();
    EXPECT_EQ(upper->TopLine, upperTop) << "a tap on a number does not page";
    uint32_t at = 0;
    LessonRecord record{}, tapped{};
    while (NextLessonRecord(upper->Text, &at, &record)) {
      if (record.offset <= line->offset) tapped = record;
    }
    EXPECT_EQ(LowerTopNote(), NumberOf(tapped)) << "the passage's note comes to the lower pane's top";

    // A tap on the bold lead of a later note brings its passage up.
    TextView* lower = Reader.panes.lower;
    PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbPageDown);
    PlatTestScroll(Reader.panes.lowerScrollBar, PlatSbPageDown);
    PlatTestPump();
    ASSERT_TRUE(FindLine(lower, [](const LineEntry& e) {
      return !IsRuleStyle(e.style) && (FontKeyOf(e.style) & KeyBold) && e.hang != 0;
    }, &y, &line));
    const uint16_t lowerTop = lower->TopLine;
    record = {};
    at = 0;
    LessonRecord note{};
    while (NextLessonRecord(lower->Text, &at, &record)) {
      if (record.offset <= line->offset) note = record;
    }
    PlatTestTap(line->x + line->width / 2, y);
    PlatTestPump();
    EXPECT_EQ(lower->TopLine, lowerTop) << "the lower pane stays with the note tapped";
    EXPECT_EQ(NumberOf(RecordAtTop(upper)), NumberOf(note)) << "its passage is at the upper pane's top";
  }});
}

TEST(FollowText, OffHiddenOrWithoutLinksTheLowerPaneStays) {
  struct Case {
    const char* why;
    std::function<void()> before;
    bool menuItem;
  };
  const Case cases[] = {
      {"Follow Text off", [] { StoreNumber(u"FollowText", 0); }, true},
      {"the device's default, without a menu item", [] { PlatHeadlessSetDesktop(false); }, false},
      {"the lower pane hidden", [] { FollowOn(); StoreNumber(u"BottomSection", BottomNone); }, true},
      {"a book without links", [] { FollowOn(); PlatTestHideResource(PlatResRawData, NoteLinksResourceId); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    PlatTestReset();
    PlatHeadlessSetWindowSize(480, 640);
    PlatHeadlessSetDesktop(true);
    c.before();
    RunReader({[&c] {
      EXPECT_EQ(PlatTestMenuState(CmdFollowText) != PlatMenuItemMissing, c.menuItem);
      const uint16_t lower = Reader.panes.lower->TopLine;
      const uint16_t upper = Reader.panes.upper->TopLine;
      PlatTestKey(PlatVkNext);
      PlatTestKey(PlatVkNext);
      PlatTestPump();
      EXPECT_NE(Reader.panes.upper->TopLine, upper);
      EXPECT_EQ(Reader.panes.lower->TopLine, lower);
      EXPECT_EQ(Reader.panes.upper->MarkEnd, 0) << "no mark";
    }});
  }
}

TEST(FollowText, OnByDefaultOnADesktopAndStoredWhenTurnedOff) {
  PlatHeadlessSetWindowSize(480, 640);
  PlatHeadlessSetDesktop(true);
  RunReader({[] {
    EXPECT_EQ(PlatTestMenuState(CmdFollowText) & PlatMfChecked, PlatMfChecked);
    PlatTestKey(PlatVkNext);
    PlatTestPump();
    ExpectLowerFollows();
    PlatTestCommand(CmdFollowText);
    PlatTestPump();
    EXPECT_EQ(PlatTestMenuState(CmdFollowText) & PlatMfChecked, 0u);
    EXPECT_EQ(Reader.panes.upper->MarkEnd, 0) << "the mark goes with it";
  }});
  EXPECT_EQ(StoredNumber(u"FollowText"), 0u);
  RunReader({[] {
    const uint16_t lower = Reader.panes.lower->TopLine;
    PlatTestKey(PlatVkNext);
    PlatTestPump();
    EXPECT_EQ(Reader.panes.lower->TopLine, lower) << "off as stored";
    PlatTestCommand(CmdFollowText);
    PlatTestPump();
    SCOPED_TRACE("turned on, the lower pane comes along at once");
    ExpectLowerFollows();
  }});
}

}  // namespace
