// Line layout on the test face: breaks, hanging words, continuation, alignment,
// blank lines, rules, the line table's growth and the failure paths.

#include <random>

#include "tests/view/view_fixture.h"

namespace {

struct Line {
  uint16_t offset, length, width;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "{" << l.offset << ", " << l.length << ", " << l.width << "}";
}

class LineLayout : public PaneTest {
 protected:
  std::vector<Line> Runs() const {
    std::vector<Line> out;
    for (const LineEntry& e : Lines()) out.push_back({e.offset, e.length, e.width});
    return out;
  }
};

TEST_F(LineLayout, OneRecordThatFitsMakesOneLine) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0x00, {Alef, Bet, Sp, Gimel, Sp, Dalet}}}), LayoutOk);
  ASSERT_EQ(view->LineCount, 1);
  const LineEntry& e = view->Lines[0];
  EXPECT_EQ(e.offset, 2);
  EXPECT_EQ(e.length, 6);
  EXPECT_EQ(e.width, 8 + 10 + 4 + 12 + 4 + 8);
  EXPECT_EQ(e.x, kLeft);
  EXPECT_EQ(e.height, 16);
  EXPECT_EQ(e.style, 0x01);
  EXPECT_EQ(e.hang, 0);
  EXPECT_EQ(view->TotalLines, 1);
  EXPECT_EQ(view->Lines[1].style, 0) << "end marker";
}

struct BreakCase {
  const char* name;
  uint8_t style;
  int32_t width;
  Bytes text;
  std::vector<Line> lines;
};

TEST_F(LineLayout, BreaksLines) {
  const BreakCase cases[] = {
      {"at a space, which neither line keeps", 0x01, 40,
       {Bet, Bet, Sp, Bet, Bet, Sp, Bet, Bet},
       {{2, 2, 20}, {5, 2, 20}, {8, 2, 20}}},
      {"after a hyphen, which stays on the line", 0x01, 40,
       {Bet, Bet, Hy, Bet, Bet},
       {{2, 3, 26}, {5, 2, 20}}},
      {"a word wider than the pane is cut where the fit ends", 0x01, 40,
       Repeat({Bet}, 6),
       {{2, 4, 40}, {6, 2, 20}}},
      {"a fit that ends at a space needs no break", 0x01, 30,
       {Bet, Bet, Bet, Sp, Bet},
       {{2, 3, 30}, {6, 1, 10}}},
      {"leading spaces are skipped", 0x01, 40, {Sp, Sp, Bet}, {{4, 1, 10}}},
      {"a character wider than the pane still takes a line", 0x01, 5,
       {Bet, Bet},
       {{2, 1, 10}, {3, 1, 10}}},
      {"a letter takes the points before it", 0x01, 5,
       {Bet, 22, 23, Bet},
       {{2, 1, 10}, {3, 3, 10}}},
      {"a cut word keeps points with their letter, stored reversed", 0x11, 20,
       {Bet, Bet, 22, Bet},
       {{3, 3, 20}, {2, 1, 10}}},
      {"a letter wider than the pane with its points, stored reversed", 0x11, 5,
       {22, Bet, 23, Bet},
       {{4, 2, 10}, {2, 2, 10}}},
      {"a cut word, fitted by the platform", 0x01, 20,
       {Bet, Bet, 22, Bet},
       {{2, 2, 20}, {4, 2, 10}}},
      {"stored reversed, filled from the end", 0x11, 30,
       {Gimel, Gimel, Sp, Bet, Bet},
       {{5, 2, 20}, {2, 2, 24}}},
      {"stored reversed, one line", 0x11, 240, {Alef, Sp, Bet}, {{2, 3, 22}}},
      {"stored reversed, a character wider than the pane", 0x11, 5,
       {Bet, Gimel},
       {{3, 1, 12}, {2, 1, 10}}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeView(c.width, 268);
    ASSERT_EQ(Layout({{c.style, 0x00, c.text}}), LayoutOk);
    EXPECT_EQ(Runs(), c.lines);
    EXPECT_EQ(view->LineCount, c.lines.size());
  }
}

// The lines of one record stored reversed, by the plain rule a character at
// a time: each line fits what it can of the reading order, then goes back to
// the last space (which neither line keeps) or hyphen (which stays) when the
// fit ends inside a word; a word with no break is cut where the fit ends, and
// a line takes one letter and its points when nothing fits.
std::vector<Line> PlainReversedLines(const Bytes& stored, const uint16_t* widths, int32_t room) {
  const Bytes r(stored.rbegin(), stored.rend());
  const int32_t n = int32_t(r.size());
  auto width = [&](int32_t from, int32_t count) {
    int32_t sum = 0;
    for (int32_t i = from; i < from + count; ++i) {
      if (!IsVowelPoint(r[size_t(i)])) sum += widths[r[size_t(i)] - FirstWidthCode];
    }
    return sum;
  };
  std::vector<Line> lines;
  int32_t pos = 0;
  while (true) {
    while (pos < n && r[size_t(pos)] == Sp) ++pos;
    if (pos == n) break;
    int32_t fitted = 0;
    while (pos + fitted < n && width(pos, fitted + 1) <= room) ++fitted;
    int32_t m = fitted;
    if (pos + fitted < n && r[size_t(pos + fitted)] != Sp) {
      int32_t found = -1;
      for (int32_t k = fitted - 1; k >= 1 && found < 0; --k) {
        if (r[size_t(pos + k)] == Sp) found = k;
        if (r[size_t(pos + k)] == Hy) found = k + 1;
      }
      if (found >= 0) m = found;
      if (found < 0 && m == 0) {
        m = 1;
        while (pos + m < n && IsVowelPoint(r[size_t(pos + m)])) ++m;
      }
    }
    lines.push_back({uint16_t(2 + n - pos - m), uint16_t(m), uint16_t(width(pos, m))});
    pos += m;
  }
  return lines;
}

// Records stored reversed are fitted by the width table, which finds a line's
// break and the width it drops in one walk back: the line table must be the
// plain rule's. Random words of letters and points, with spaces and hyphens.
TEST_F(LineLayout, ReversedRecordsBreakWhereThePlainRuleDoes) {
  std::mt19937 random(1717);
  auto pick = [&random](int n) { return int(random() % uint32_t(n)); };
  for (int round = 0; round < 300; ++round) {
    Bytes text;
    const int length = 1 + pick(300);
    while (int(text.size()) < length) {
      const int kind = pick(12);
      text += kind < 2 ? Sp : kind < 3 ? Hy : kind < 6 ? uint8_t(21 + pick(11)) : uint8_t(97 + pick(27));
    }
    const int32_t room = 1 + pick(200);
    SCOPED_TRACE(testing::Message() << "round " << round << " width " << room);
    MakeView(room, 268);
    ASSERT_EQ(Layout({{0x11, 0, text}}), LayoutOk);
    EXPECT_EQ(Runs(), PlainReversedLines(text, view->WidthTable, room));
  }
}

// A pass selects each font key's font once and then takes it again from what
// it kept, so records of many styles in a row must each lay out in their own
// font and metrics: every record's lines are those it gets alone (the text
// never opens with a space, so no record continues the one before).
TEST_F(LineLayout, EveryRecordLaysOutInItsOwnFontWhateverCameBefore) {
  std::mt19937 random(2026);
  auto pick = [&random](int n) { return int(random() % uint32_t(n)); };
  for (int round = 0; round < 60; ++round) {
    std::vector<Record> records;
    const int count = 2 + pick(11);
    for (int r = 0; r < count; ++r) {
      uint8_t style = uint8_t(1 + pick(StyleFontKeyMask));
      if (IsRuleStyle(style)) style = KeyBold;
      style |= uint8_t(pick(4) << 5);  // alignment and the blank line after
      Bytes text = {uint8_t(97 + pick(27))};
      const int length = pick(120);
      for (int i = 0; i < length; ++i) {
        const int kind = pick(10);
        text += kind < 2 ? Sp : kind < 3 ? Hy : kind < 5 ? uint8_t(21 + pick(11)) : uint8_t(97 + pick(27));
      }
      records.push_back({style, uint8_t(pick(256)), text});
    }
    const int32_t room = 20 + pick(240);
    SCOPED_TRACE(testing::Message() << "round " << round << " width " << room);
    MakeView(room, 268);
    ASSERT_EQ(Layout(records), LayoutOk);
    const std::vector<LineEntry> together = Lines();

    size_t next = 0;
    uint16_t recordStart = 0;
    for (const Record& record : records) {
      ASSERT_EQ(Layout({record}), LayoutOk);
      for (const LineEntry& alone : Lines()) {
        SCOPED_TRACE(testing::Message() << "style " << int(record.style) << " line " << next);
        ASSERT_LT(next, together.size());
        const LineEntry& e = together[next++];
        EXPECT_EQ(e.offset, alone.offset + recordStart);
        EXPECT_EQ(e.length, alone.length);
        EXPECT_EQ(e.width, alone.width);
        EXPECT_EQ(e.height, alone.height);
        EXPECT_EQ(e.x, alone.x);
        EXPECT_EQ(e.hang, alone.hang);
        EXPECT_EQ(e.style & 0x7F, alone.style & 0x7F);
      }
      recordStart = uint16_t(recordStart + 2 + record.text.size() + 1);
    }
    EXPECT_EQ(next, together.size());
  }
}

TEST_F(LineLayout, PlacesLinesByAlignmentAndIndent) {
  struct Case {
    uint8_t style, parameter;
    uint16_t x;
  } cases[] = {
      {0x01, 0, kLeft},       {0x21, 0, kLeft + 100 - 20},
      {0x41, 0, kLeft + 40},  {0x61, 0, kLeft},
      {0x01, 6, kLeft + 6},   {0x21, 6, kLeft + 100 - 6 - 20},
      {0x41, 6, kLeft + 6 + (100 - 6 - 20) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " parameter " << int(c.parameter));
    MakeView(100, 268);
    ASSERT_EQ(Layout({{c.style, c.parameter, {Bet, Bet}}}), LayoutOk);
    EXPECT_EQ(view->Lines[0].x, c.x);
  }
}

TEST_F(LineLayout, BlankLinesCountAsUnitsButNotAfterTheLastLine) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x81, 0, {Bet}}, {0x81, 0, {Bet}}, {0x81, 0, {Bet}}}), LayoutOk);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].style, 0x81);
  EXPECT_EQ(lines[1].style, 0x81);
  EXPECT_EQ(lines[2].style, 0x01);
  EXPECT_EQ(view->TotalLines, 5);
}

TEST_F(LineLayout, OnlyTheLineThatEndsARecordCarriesItsBlankLine) {
  MakeView(20, 268);
  // Two lines; and a record whose last break falls before its trailing spaces.
  ASSERT_EQ(Layout({{0x81, 0, {Bet, Bet, Sp, Bet}}, {0x81, 0, {Bet, Bet, Sp, Sp}}, {0x01, 0, {Bet}}}),
            LayoutOk);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].style, 0x01);
  EXPECT_EQ(lines[1].style, 0x81);
  EXPECT_EQ(lines[2].style, 0x01) << "the spaces after it were not taken";
  EXPECT_EQ(view->TotalLines, 5);
}

TEST_F(LineLayout, HangingWordStandsInItsAreaAndIndentsTheLaterLines) {
  MakeView(80, 268);
  // Hanging count 2, indent 5: the area is 3 x 12 / 2 = 18.
  ASSERT_EQ(Layout({{0x01, 0x85, {Bet, Bet, Sp, Gimel, Gimel, Sp, Gimel, Gimel, Gimel}}}), LayoutOk);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].offset, 2) << "the hanging word's offset";
  EXPECT_EQ(lines[0].length, 2) << "the run after the word";
  EXPECT_EQ(lines[0].hang, 18);
  EXPECT_EQ(lines[0].width, 24);
  EXPECT_EQ(lines[0].x, kLeft + 5 + 18);
  EXPECT_EQ(lines[1].offset, 8);
  EXPECT_EQ(lines[1].length, 3);
  EXPECT_EQ(lines[1].hang, 0);
  EXPECT_EQ(lines[1].x, kLeft + 5 + 18);
  EXPECT_EQ(lines[1].style, 0x01);
}

TEST_F(LineLayout, ContinuationKeepsTheRunningIndentAndHasNoHangingWord) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0x83, {Bet, Sp, Bet}}, {0x01, 0x85, {Sp, Bet}}}), LayoutOk);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].x, kLeft + 3 + 18);
  EXPECT_EQ(lines[1].hang, 0);
  EXPECT_EQ(lines[1].x, kLeft + 3 + 18 + (5 - 3));

  // The same record opening a lesson starts afresh, with its own hanging word.
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0x85, {Sp, Bet}}}), LayoutOk);
  lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].offset, 3);
  EXPECT_EQ(lines[0].length, 0);
  EXPECT_EQ(lines[0].hang, 18);
  EXPECT_EQ(lines[0].x, kLeft + 5 + 18);
}

TEST_F(LineLayout, RunningIndentOutsideThePaneIsDropped) {
  MakeView(40, 268);
  // Indent 48 in a pane 40 wide is dropped to 0; a continuation then moves it by
  // 0 - 48, and a negative indent is dropped too, so the line stays in the pane.
  ASSERT_EQ(Layout({{0x01, 0x30, {Bet}}, {0x01, 0x40, {Sp, Bet, Bet, Bet, Bet, Bet}}}), LayoutOk);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].x, kLeft);
  EXPECT_EQ(lines[1].x, kLeft);
  EXPECT_EQ(lines[1].length, 4);
  EXPECT_EQ(lines[2].length, 1);
}

// A running indent plus a hanging area wider than the pane: the width left
// is taken as 0, not as a huge unsigned width, so each later line takes one
// character instead of running far past the pane.
TEST_F(LineLayout, NegativeWidthLeftTakesOneCharacterPerLine) {
  for (uint8_t style : {uint8_t(0x11), uint8_t(0x01)}) {
    SCOPED_TRACE(testing::Message() << "style " << int(style));
    MakeView(40, 268);
    // Hanging count 3, indent 20: the area is 4 x 12 / 2 = 24.
    const Bytes text = style & 0x10 ? Bytes{Bet, Bet, Bet, Bet, Sp, Alef}
                                    : Bytes{Alef, Sp, Bet, Bet, Bet, Bet};
    ASSERT_EQ(Layout({{style, 0xC0 | 20, text}}), LayoutOk);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].length, 0);
    EXPECT_EQ(lines[0].hang, 24);
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].length, 1) << "line " << i;
      EXPECT_EQ(lines[i].width, 10) << "line " << i;
    }
  }
}

TEST_F(LineLayout, RulesTakeTheirLengthAndAlignment) {
  struct Case {
    uint8_t style, parameter;
    uint16_t width, x;
  } cases[] = {
      {0x07, 160, 160, kLeft},
      {0x07, 161, 4, kLeft},     // 1 x 240 x 2 / 100 = 4.8
      {0x07, 210, 240, kLeft},
      {0x07, 255, 240, kLeft},   // 456, cut to the width
      {0x47, 200, 192, kLeft + 24},
      {0x27, 100, 100, kLeft + 140},
      {0x67, 100, 100, kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " parameter " << int(c.parameter));
    MakeView(240, 268);
    ASSERT_EQ(Layout({{c.style, c.parameter, {}}}), LayoutOk);
    ASSERT_EQ(view->LineCount, 1);
    EXPECT_EQ(view->Lines[0].width, c.width);
    EXPECT_EQ(view->Lines[0].x, c.x);
    EXPECT_EQ(view->Lines[0].length, 0);
    EXPECT_EQ(view->Lines[0].height, 16) << "the plain font's height";
  }
  // Parameter 0 makes no line; a rule takes the height of the text before it.
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x04, 0, {Bet}}, {0x07, 0, {}}, {0x87, 100, {}}, {0x01, 0, {Bet}}}), LayoutOk);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].height, 20);
  EXPECT_EQ(lines[1].style, 0x87);
  EXPECT_EQ(view->TotalLines, 4);
}

TEST_F(LineLayout, LineTableGrowsBy128) {
  struct Case {
    int32_t capacity;
    int lines;
    uint16_t grown;
  } cases[] = {{0, 128, 128}, {0, 129, 256}, {100, 200, 228}, {0, 300, 384}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines from " << c.capacity);
    MakeView(10, 268, c.capacity);
    // One letter per line.
    ASSERT_EQ(Layout({{0x01, 0, Repeat({Bet, Sp}, c.lines)}}), LayoutOk);
    EXPECT_EQ(view->LineCount, c.lines);
    EXPECT_EQ(view->Capacity, c.grown);
    EXPECT_EQ(view->TotalLines, c.lines);
    EXPECT_EQ(view->Lines[c.lines - 1].offset, 2 + 2 * (c.lines - 1));
    EXPECT_EQ(view->Lines[c.lines].style, 0);
  }
}

TEST_F(LineLayout, RefusesALessonWithoutAUsableFirstRecord) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0, {Bet, Bet}}}), LayoutOk);
  LessonText* kept = view->Text;
  const long live = PlatTestLiveAllocations();

  EXPECT_EQ(Layout({}), LayoutUnusableText);
  EXPECT_EQ(Layout({{0x01, 0x00, {}}, {0x01, 0, {Bet}}}), LayoutUnusableText);
  EXPECT_EQ(PlatTestLiveAllocations(), live) << "a refused text taken is freed";
  EXPECT_EQ(view->Text, kept);
  EXPECT_EQ(view->LineCount, 1);
  EXPECT_EQ(view->Lines[0].length, 2);

  EXPECT_EQ(Layout({{0x07, 100, {}}, {0x01, 0, {Bet}}}), LayoutOk) << "a rule may be empty";
  EXPECT_EQ(LayoutLesson(view, nullptr, TakeText::Yes), LayoutNoText);
  EXPECT_EQ(view->Text, nullptr);
  EXPECT_EQ(LayoutLesson(nullptr, nullptr, TakeText::No), LayoutNoView);
}

TEST_F(LineLayout, ClearsTheHighlightAndRelaysItsOwnText) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0, {Bet, Sp, Bet}}}), LayoutOk);
  view->HighlightStart = 2;
  view->HighlightEnd = 3;
  LessonText* own = view->Text;
  EXPECT_EQ(LayoutLesson(view, own, TakeText::Yes), LayoutOk) << "its own text is not freed";
  EXPECT_EQ(view->Text, own);
  EXPECT_EQ(view->HighlightStart, 0);
  EXPECT_EQ(view->HighlightEnd, 0);
}

// ---------------------------------------------------------------------------
// Without memory.

TEST_F(LineLayout, NoMemoryForTheFirstTable) {
  MakeView(240, 268, 0);
  LessonText* text = MakeLesson({{0x01, 0, {Bet}}});
  PlatTestFailAllocation(0);
  EXPECT_EQ(LayoutLesson(view, text, TakeText::Yes), LayoutNoMemory);
  EXPECT_EQ(view->Lines, nullptr);
  EXPECT_EQ(view->Text, text) << "taken, so it is not lost";
  EXPECT_EQ(PaintTextView(view, Erase::Yes), -1);
  // The next layout makes the table.
  EXPECT_EQ(LayoutLesson(view, view->Text, TakeText::No), LayoutOk);
  EXPECT_EQ(view->LineCount, 1);
}

TEST_F(LineLayout, NoMemoryToGrowKeepsTheLinesMade) {
  MakeView(10, 268, 0);
  const Bytes text = Repeat({Bet, Sp}, 200);
  ASSERT_EQ(Layout({{0x01, 0, Repeat({Bet, Sp}, 60)}}), LayoutOk);  // fonts and buffers made
  LessonText* lesson = MakeLesson({{0x01, 0, text}});
  PlatTestFailAllocation(0);
  EXPECT_EQ(LayoutLesson(view, lesson, TakeText::Yes), LayoutNoMemory);
  EXPECT_EQ(view->Capacity, 128);
  EXPECT_EQ(view->LineCount, 128);
  EXPECT_EQ(view->Lines[128].style, 0) << "end marker where the next line would go";
  EXPECT_EQ(view->TotalLines, 128);
  EXPECT_EQ(view->Text, lesson);
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
}

// A record stored reversed is read where it lies, so once the fonts and the
// table are made no lack of memory can cut its lines short.
TEST_F(LineLayout, AReversedRecordNeedsNoMemoryOfItsOwn) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0, {Bet}}}), LayoutOk);
  ASSERT_EQ(Layout({{0x11, 0, {Bet}}}), LayoutOk);  // both fonts made
  LessonText* lesson = MakeLesson({{0x01, 0, {Bet}}, {0x01, 0, {Gimel}}, {0x11, 0, {Bet, Bet}}});
  const long before = PlatTestAllocations();
  EXPECT_EQ(LayoutLesson(view, lesson, TakeText::Yes), LayoutOk);
  EXPECT_EQ(PlatTestAllocations(), before);
  EXPECT_EQ(view->LineCount, 3);
  EXPECT_EQ(view->Text, lesson);
}

TEST_F(LineLayout, NoMemoryForTheViewOrItsTable) {
  const PlatRect rect = {0, 0, 240, 268};
  PlatTestFailAllocation(0);
  EXPECT_EQ(CreateTextView(surface, &rect, font, reading, 100), nullptr);
  EXPECT_EQ(CreateTextView(nullptr, &rect, font, reading, 100), nullptr);

  PlatTestFailAllocation(1);
  view = CreateTextView(surface, &rect, font, reading, 100);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Lines, nullptr);
  EXPECT_EQ(view->Capacity, 0);
  EXPECT_EQ(view->Width, 240);
  EXPECT_EQ(Layout({{0x01, 0, {Bet}}}), LayoutOk);
  EXPECT_EQ(view->Capacity, 128);
}

// ---------------------------------------------------------------------------
// The largest top line.

TEST_F(LineLayout, MaxTopLine) {
  struct Case {
    const char* name;
    int32_t height;
    std::vector<uint8_t> styles;  // one line of 20 pixels each
    int expected;
  } cases[] = {
      {"10 lines in 100 pixels", 100, std::vector<uint8_t>(10, 0x01), 5},
      {"a blank line after the ninth", 100, {1, 1, 1, 1, 1, 1, 1, 1, 0x81, 1}, 6},
      {"a blank line that does not fit", 50, {1, 1, 1, 1, 0x81, 1}, 5},
      {"a pane shorter than the last line", 10, std::vector<uint8_t>(4, 0x01), 4},
      {"all lines fit", 400, std::vector<uint8_t>(4, 0x01), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeView(240, c.height);
    int units = 0;
    for (size_t i = 0; i < c.styles.size(); ++i) {
      view->Lines[i] = LineEntry{uint16_t(2 + i), 1, 0, 0, 10, 20, c.styles[i]};
      units += HasBlankLineAfter(c.styles[i]) ? 2 : 1;
    }
    view->Lines[c.styles.size()] = LineEntry{};
    view->LineCount = uint16_t(c.styles.size());
    view->TotalLines = uint16_t(units);
    EXPECT_EQ(ComputeMaxTopLine(view), c.expected);
    EXPECT_EQ(view->MaxTopLine, c.expected);
  }
  view->TotalLines = 0;
  EXPECT_EQ(ComputeMaxTopLine(view), -1);
}

}  // namespace
