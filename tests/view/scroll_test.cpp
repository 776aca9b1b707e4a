// Scrolling by line units, jumping to an offset, new sizes and fonts, and where
// the next search starts.

#include "tests/view/view_fixture.h"
#include "view/scroll.h"

namespace {

// Checks the result code and the top line that scrolling calls leave behind, counted in units: a
// line with a blank line after it takes two. The lessons are small enough to work out offsets by
// hand, since a style and a parameter byte come before each record's text and a 0 after it.
// ScrollTextViewSteps needs no lesson and writes the totals into the view itself. SearchStart also
// goes through AppState and PaneState, which decide the pane that is asked.
class Scroll : public PaneTest {
 protected:
  // `lines` lines of one bet each, 16 pixels high, in a pane 10 lines high.
  void LayOutLines(int lines) {
    // A bet is 10 pixels wide and fills the line, so the text breaks at every space; 160 / 16
    // gives the 10 lines.
    MakeView(10, 160);
    ASSERT_EQ(Layout({{0x01, 0, Repeat({Bet, Sp}, lines)}}), LayoutOk);
  }
};

TEST_F(Scroll, ScrollTextViewSteps) {
  struct Case {
    const char* name;
    uint16_t from;
    int32_t delta;
    ScrollStop stop;
    ScrollResult result;
    uint16_t to;
  } cases[] = {
      {"up past the start", 3, -5, ScrollStop::AtLastPage, ScrollResult::Moved, 0},
      {"a step down", 3, 2, ScrollStop::AtLastPage, ScrollResult::Moved, 5},
      {"a page down may pass the largest top line", 29, 10, ScrollStop::AtLastPage, ScrollResult::Moved, 39},
      {"then a step down is refused", 39, 1, ScrollStop::AtLastPage, ScrollResult::Unchanged, 39},
      {"and a step up is taken", 39, -1, ScrollStop::AtLastPage, ScrollResult::Moved, 38},
      {"past the end from the largest top line is refused", 35, 10, ScrollStop::AtLastPage,
       ScrollResult::Unchanged, 35},
      {"past the end from above it stops at the largest top line", 10, 50, ScrollStop::AtLastPage,
       ScrollResult::Moved, 30},
      {"no step", 5, 0, ScrollStop::AtLastPage, ScrollResult::Unchanged, 5},
      {"to the last line: any line to the end", 35, 3, ScrollStop::AtLastLine, ScrollResult::Moved, 38},
      {"to the last line: past the end is refused", 35, 10, ScrollStop::AtLastLine,
       ScrollResult::Unchanged, 35},
      {"to the last line: past the end from above", 10, 50, ScrollStop::AtLastLine, ScrollResult::Moved,
       30},
      {"at the top, up", 0, -1, ScrollStop::AtLastPage, ScrollResult::Unchanged, 0},
  };
  MakeView(240, 268);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->TotalLines = 40;
    view->MaxTopLine = 30;
    view->TopLine = c.from;
    EXPECT_EQ(ScrollTextView(view, c.delta, c.stop), c.result);
    EXPECT_EQ(view->TopLine, c.to);
  }
  EXPECT_EQ(ScrollTextView(nullptr, 1, ScrollStop::AtLastPage), ScrollResult::NoView);
}

// Painting is the caller's: a scroll that moves the pane leaves its pixels and
// its page count as they were.
TEST_F(Scroll, ScrollingNeverPaints) {
  LayOutLines(30);
  ASSERT_EQ(view->MaxTopLine, 20);
  EXPECT_EQ(ScrollTextView(view, 3, ScrollStop::AtLastPage), ScrollResult::Moved);
  EXPECT_EQ(view->PaintedLines, 0);
  EXPECT_TRUE(AllOf(kLeft, kTop, kLeft + 10, kTop + 160, White)) << "nothing drawn";
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  EXPECT_EQ(view->PaintedLines, 10);
  EXPECT_EQ(Pixel(kLeft + 5, kTop + 5), Black) << "the line now at the top, painted by the caller";
}

TEST_F(Scroll, ScrollToOffset) {
  LayOutLines(50);
  ASSERT_EQ(view->MaxTopLine, 40);
  struct Case {
    const char* name;
    uint16_t offset;
    int result;
    uint16_t topLine;
  } cases[] = {
      {"the fifth line", 2 + 2 * 4, 1, 4},
      {"the space after it belongs to it", 2 + 2 * 4 + 1, 1, 4},
      {"the fiftieth line, as far as the largest top line", 2 + 2 * 49, 1, 40},
      {"past the last line", 200, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->TopLine = 7;
    // TopLineFor names the same line without moving the view.
    EXPECT_EQ(TopLineFor(view, c.offset).value_or(7), c.topLine);
    EXPECT_EQ(view->TopLine, 7);
    EXPECT_EQ(ScrollToOffset(view, c.offset), c.result);
    EXPECT_EQ(view->TopLine, c.topLine);
  }
  EXPECT_EQ(ScrollToOffset(nullptr, 2), 0);
}

// Each record takes four bytes, so the texts start at 2, 6 and 10. The first two lines count
// double and start at units 0 and 2, the third at unit 4.
TEST_F(Scroll, ScrollToOffsetCountsBlankLines) {
  MakeView(240, 16);
  ASSERT_EQ(Layout({{0x81, 0, {Bet}}, {0x81, 0, {Bet}}, {0x01, 0, {Gimel}}}), LayoutOk);
  ASSERT_EQ(view->MaxTopLine, 4);
  EXPECT_EQ(ScrollToOffset(view, 10), 1);
  EXPECT_EQ(view->TopLine, 4);
  EXPECT_EQ(ScrollToOffset(view, 6), 1);
  EXPECT_EQ(view->TopLine, 2);
}

// Two records of three one-bet lines each, as stored either way: the second
// one's first line is the fourth line whatever its storage, where the line
// that holds its first stored character is its last one when reversed.
TEST_F(Scroll, TopLineForRecordIsTheRecordsFirstLineHoweverItIsStored) {
  for (const uint8_t style : {uint8_t(0x01), uint8_t(0x11)}) {
    SCOPED_TRACE(testing::Message() << "style " << int(style));
    MakeView(10, 32);
    ASSERT_EQ(Layout({{style, 0, Repeat({Bet, Sp}, 3)}, {style, 0, Repeat({Bet, Sp}, 3)}}), LayoutOk);
    ASSERT_EQ(view->MaxTopLine, 4);
    uint32_t at = 0;
    LessonRecord first{}, second{};
    ASSERT_TRUE(NextLessonRecord(view->Text, &at, &first));
    ASSERT_TRUE(NextLessonRecord(view->Text, &at, &second));
    EXPECT_EQ(TopLineForRecord(view, uint16_t(first.offset)), 0);
    EXPECT_EQ(TopLineForRecord(view, uint16_t(second.offset)), 3);
    EXPECT_EQ(TopLineFor(view, uint16_t(second.textOffset)), style & 0x10 ? 4 : 3)
        << "its first stored character, on its last line when reversed (the scroll limit holds it at 4)";
    EXPECT_FALSE(TopLineForRecord(view, uint16_t(second.textOffset + second.textLength + 1)).has_value());
  }
  EXPECT_FALSE(TopLineForRecord(nullptr, 0).has_value());
}

class SearchStart : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    // E0 (with a blank line) at 2, E1 at 7, E2 at 12; units 0, 1, 2, 3.
    MakeView(240, 16);
    ASSERT_EQ(Layout({{0x81, 0, {Bet, Bet}}, {0x01, 0, {Gimel, Gimel}}, {0x01, 0, {Bet, Bet}}}),
              LayoutOk);
    ASSERT_EQ(view->TotalLines, 4);
    ASSERT_EQ(view->MaxTopLine, 3);
  }
};

TEST_F(SearchStart, FromTheTopLineAndTheLastMatch) {
  struct Case {
    const char* name;
    uint16_t topLine, start, end;
    uint16_t offset;
  } cases[] = {
      {"no highlight: the top line's last character", 0, 0, 0, 3},
      {"the blank line at the top: the entry after it", 1, 0, 0, 8},
      {"a match elsewhere: the top line's end", 1, 2, 4, 8},
      {"a match starting the top line: the next line's end", 1, 7, 9, 14},
      {"a match later in the top line: just before it", 1, 8, 9, 7},
      {"at the end without a highlight: nothing left", 3, 0, 0, 0xFFFF},
      {"past the last line: nothing left", 4, 0, 0, 0xFFFF},
      {"far past the last line: nothing left", 90, 0, 0, 0xFFFF},
      {"at the end with a match on the top line", 3, 13, 14, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->TopLine = c.topLine;
    view->HighlightStart = c.start;
    view->HighlightEnd = c.end;
    EXPECT_EQ(SearchStartOffsetIn(view), c.offset);
  }
}

TEST_F(SearchStart, IsTheGivenViewsOwn) {
  TextView* first = view;
  view = nullptr;
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0, {Bet, Bet, Bet}}}), LayoutOk);
  EXPECT_EQ(SearchStartOffsetIn(view), 0xFFFF) << "at its end";
  first->TopLine = 0;
  EXPECT_EQ(SearchStartOffsetIn(first), 3);
  EXPECT_EQ(SearchStartOffsetIn(view), 0xFFFF) << "unchanged by the other view";
  DestroyTextView(first, FreeRecord::Yes);
}

TEST_F(SearchStart, NothingToSearchWithoutAViewOrLines) {
  EXPECT_EQ(SearchStartOffsetIn(nullptr), 0xFFFF);
  TextView bare{};
  EXPECT_EQ(SearchStartOffsetIn(&bare), 0xFFFF);
}

TEST_F(Scroll, SetViewSizeLaysOutAgain) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0, {Bet, Bet, Sp, Bet, Bet}}}), LayoutOk);
  ASSERT_EQ(view->LineCount, 1);
  EXPECT_EQ(SetViewSize(view, 30, -1), LayoutBadSize);
  EXPECT_EQ(SetViewSize(view, 0, 100), LayoutBadSize);
  EXPECT_EQ(view->Width, 240);
  EXPECT_EQ(view->LineCount, 1);
  EXPECT_EQ(SetViewSize(view, 30, 100), LayoutOk);
  EXPECT_EQ(view->LineCount, 2);
  EXPECT_EQ(view->Height, 100);
  EXPECT_EQ(SetViewSize(nullptr, 30, 100), LayoutNoView);
}

TEST_F(Scroll, SetViewFontRemeasuresAndRepaints) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0, {Bet}}}), LayoutOk);
  FontSpec larger = font;
  larger.Size = 24;
  EXPECT_EQ(SetViewFont(view, &larger, reading), 0);
  EXPECT_EQ(view->Font.Size, 24);
  EXPECT_EQ(view->Lines[0].height, 24);
  EXPECT_EQ(view->PaintedLines, 1);
  for (FontCacheEntry* e = view->FontCache; e; e = e->next) {
    EXPECT_NE(e->widths[0], WidthsNotBuiltFirst) << "measured again at the layout";
  }
  EXPECT_EQ(SetViewFont(view, nullptr, reading), 0);
  for (FontCacheEntry* e = view->FontCache; e; e = e->next) EXPECT_EQ(e->font, nullptr);
  EXPECT_EQ(SetViewFont(nullptr, &larger, reading), -1);

  MakeView(240, 268);
  EXPECT_EQ(SetViewFont(view, &larger, reading), 1) << "no text to lay out";
}

}  // namespace
