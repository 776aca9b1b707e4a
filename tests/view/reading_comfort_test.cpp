// The panes' reading comfort at the view: points hidden and page margins, laid
// out and painted with the test face.

#include <gtest/gtest.h>

#include <tuple>

#include "tests/view/view_fixture.h"
#include "text/display_map.h"
#include "view/scroll.h"

namespace {

// Pointed letters (bet with dagesh, shin with its dot, a kamatz with final
// kaf pair, lamed with holam) and free vowel points between plain letters.
const Bytes kPointed = {21, Alef, 69, 23, Gimel, Sp, 65, 27, Dalet, 16, Sp, 90, Bet, Hy, 24,
                        Alef, 69, Sp, 66, 31, Gimel, 23, Dalet, Sp, 69, Alef, 29, Bet};

// What BareLetter leaves of `text`: with `dropPoints` the vowel points go too,
// else they stay (they have no width, so the lines do not change with them).
Bytes Bare(const Bytes& text, bool dropPoints) {
  Bytes out;
  for (uint8_t c : text) {
    if (IsVowelPoint(c)) {
      if (!dropPoints) out += c;
    } else {
      out += BareLetter(c);
    }
  }
  return out;
}

auto Geometry(const LineEntry& e) { return std::make_tuple(e.length, e.x, e.width, e.hang, e.style); }

constexpr Reading kPointsHidden = {CodeBaseUnicode, ReadingOrder::AsStored, PointsShown::No};

class ReadingComfort : public PaneTest {
 protected:
  // Right-aligned twice, then stored reversed (fitted by the width table).
  std::vector<Record> Lesson(const Bytes& text) { return {{0x21, 0, text}, {0x21, 0, text}, {0x31, 0, text}}; }
};

TEST_F(ReadingComfort, PointsOffLaysOutEveryLineAsItsBareLetters) {
  // Narrow enough that each record breaks into several lines.
  for (int32_t width : {60, 97, 140}) {
    SCOPED_TRACE(width);
    reading = kPointsHidden;
    MakeView(width, 200);
    ASSERT_EQ(Layout(Lesson(kPointed)), LayoutOk);
    std::vector<LineEntry> hidden = Lines();
    reading = UnicodeReading;
    MakeView(width, 200);
    ASSERT_EQ(Layout(Lesson(Bare(kPointed, false))), LayoutOk);
    std::vector<LineEntry> bare = Lines();
    ASSERT_EQ(hidden.size(), bare.size());
    ASSERT_GT(hidden.size(), 3u);
    for (size_t i = 0; i < hidden.size(); ++i) {
      EXPECT_EQ(Geometry(hidden[i]), Geometry(bare[i])) << "line " << i;
      EXPECT_EQ(hidden[i].offset, bare[i].offset) << "offsets stay those of the pointed text";
    }
  }
}

TEST_F(ReadingComfort, PointsOffPaintsTheBareLettersOnly) {
  auto paint = [this](const Bytes& text, PointsShown points) {
    reading.points = points;
    MakeView(97, 200);
    EXPECT_EQ(Layout(Lesson(text)), LayoutOk);
    PaintTextView(view, Erase::Yes);
    std::vector<uint32_t> pixels;
    for (int32_t y = kTop; y < kTop + 200; ++y)
      for (int32_t x = kLeft; x < kLeft + 97; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  const std::vector<uint32_t> pointed = paint(kPointed, PointsShown::Yes);
  const std::vector<uint32_t> hidden = paint(kPointed, PointsShown::No);
  const std::vector<uint32_t> bare = paint(Bare(kPointed, true), PointsShown::Yes);
  EXPECT_EQ(hidden, bare);
  EXPECT_NE(hidden, pointed) << "the points were drawn with points off";
}

// A view laid out again for a new reading has the lines of a view made with it,
// while another view, made with the old reading, keeps its own lines.
TEST_F(ReadingComfort, EachViewKeepsItsOwnReadingAndIsLaidOutAgainForANewOne) {
  MakeView(97, 200);
  ASSERT_EQ(Layout(Lesson(kPointed)), LayoutOk);
  const std::vector<LineEntry> pointed = Lines();
  const PlatRect rect = {kLeft, kTop, kLeft + 97, kTop + 200};
  TextView* other = CreateTextView(surface, &rect, font, reading, 100);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(LayoutLesson(other, MakeLesson(Lesson(kPointed)), TakeText::Yes), LayoutOk);

  SetViewReading(view, kPointsHidden);
  const std::vector<LineEntry> changed = Lines();
  reading = kPointsHidden;
  MakeView(97, 200);
  ASSERT_EQ(Layout(Lesson(kPointed)), LayoutOk);
  const std::vector<LineEntry> made = Lines();
  ASSERT_EQ(changed.size(), made.size());
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(Geometry(changed[i]), Geometry(made[i])) << i;

  EXPECT_EQ(other->Letters, UnicodeReading);
  std::vector<LineEntry> kept;
  for (const LineEntry* e = other->Lines; e->style != 0; ++e) kept.push_back(*e);
  ASSERT_EQ(kept.size(), pointed.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Geometry(kept[i]), Geometry(pointed[i])) << i;
  bool differs = changed.size() != pointed.size();
  for (size_t i = 0; !differs && i < pointed.size(); ++i)
    differs = Geometry(changed[i]) != Geometry(pointed[i]);
  EXPECT_TRUE(differs) << "the bare letters are narrower: some line must change";
  DestroyTextView(other, FreeRecord::Yes);
}

// Reverse changes only how runs are drawn: the lines, the place and a search
// highlight all stay, and nothing is laid out again.
TEST_F(ReadingComfort, ANewOrderKeepsTheLinesAndTheHighlight) {
  MakeView(97, 200);
  ASSERT_EQ(Layout(Lesson(kPointed)), LayoutOk);
  const std::vector<LineEntry> before = Lines();
  view->TopLine = 1;
  view->HighlightStart = 4;
  view->HighlightEnd = 7;
  SetViewReading(view, {CodeBaseUnicode, ReadingOrder::Reversed, PointsShown::Yes});
  EXPECT_EQ(view->Letters.order, ReadingOrder::Reversed);
  EXPECT_EQ(view->TopLine, 1);
  EXPECT_EQ(view->HighlightStart, 4);
  EXPECT_EQ(view->HighlightEnd, 7);
  const std::vector<LineEntry> after = Lines();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(Geometry(after[i]), Geometry(before[i])) << i;
}

TEST_F(ReadingComfort, AMarginKeepsEveryLineAndRuleOffBothSides) {
  const std::vector<Record> lesson = {{0x21, 0, kPointed},           // right-aligned, breaks
                                      {0x41, 0, {Alef, Sp, Bet}},    // centred
                                      {0x01, 0, kPointed},           // left-aligned
                                      {0x07, 200, {}}};              // a rule as wide as it may be
  MakeView(120, 300);
  ASSERT_EQ(Layout(lesson), LayoutOk);
  std::vector<LineEntry> plain = Lines();
  constexpr int32_t kMargin = 7;
  view->Margin = kMargin;
  ASSERT_EQ(LayoutLesson(view, view->Text, TakeText::No), LayoutOk);
  std::vector<LineEntry> kept = Lines();
  ASSERT_FALSE(kept.empty());
  bool leftEdge = false, rightEdge = false;
  for (const LineEntry& e : plain) {
    leftEdge |= e.x == kLeft;
    rightEdge |= e.x + e.width == kLeft + 120;
  }
  EXPECT_TRUE(leftEdge && rightEdge) << "without a margin the text reaches both sides";
  for (const LineEntry& e : kept) {
    EXPECT_GE(e.x, kLeft + kMargin);
    EXPECT_LE(e.x + e.width + e.hang, kLeft + 120 - kMargin);
  }
  view->Margin = 0;
  ASSERT_EQ(LayoutLesson(view, view->Text, TakeText::No), LayoutOk);
  std::vector<LineEntry> again = Lines();
  ASSERT_EQ(again.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(Geometry(again[i]), Geometry(plain[i]));
}

TEST_F(ReadingComfort, AMarginWiderThanHalfThePaneIsNotKept) {
  MakeView(20, 100);
  view->Margin = 10;
  ASSERT_EQ(Layout({{0x01, 0, {Alef, Sp, Bet}}}), LayoutOk);
  EXPECT_EQ(Lines().front().x, kLeft);
}

}  // namespace
