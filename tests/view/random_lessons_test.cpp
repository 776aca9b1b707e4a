// Any lesson, however odd its records, lays out in finite lines that stay in
// the table, and paints, highlights and shows its heading box without reading
// outside the text.

#include <algorithm>
#include <random>

#include "tests/view/view_fixture.h"
#include "view/heading_box.h"
#include "view/scroll.h"

namespace {

// Runs 150 random lessons through layout, painting, the heading box, search and scrolling, and
// checks the line table after each first layout. Every round draws from one stream with a fixed
// seed, so a failing round comes back on the next run, but one added or moved draw changes all
// later lessons. The heading box, search and scroll calls have no checked result: they only have
// to return.
class RandomLessons : public PaneTest {};

TEST_F(RandomLessons, LayOutAndPaintWithinBounds) {
  std::mt19937 random(20240101);
  auto pick = [&random](int n) { return int(random() % uint32_t(n)); };
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    std::vector<Record> records;
    const int count = 1 + pick(12);
    for (int r = 0; r < count; ++r) {
      uint8_t style = uint8_t(1 + pick(255));
      if ((style & 0x7F) == 0) style |= 1;
      Bytes text;
      const int length = r == 0 ? 1 + pick(80) : pick(120);
      for (int i = 0; i < length; ++i) {
        const int kind = pick(10);
        text += kind < 2 ? Sp : kind < 3 ? uint8_t(21 + pick(11)) : uint8_t(1 + pick(255));
      }
      records.push_back({style, uint8_t(pick(256)), text});
    }
    if (records[0].text.empty() && !IsRuleStyle(records[0].style)) records[0].text = {Bet};
    reading.codeBase = pick(2) ? CodeBaseUnicode : CodeBaseWindows1255;
    reading.order = pick(2) ? ReadingOrder::Reversed : ReadingOrder::AsStored;
    MakeView(1 + pick(260), 1 + pick(280), pick(2) ? 100 : 0);

    ASSERT_EQ(Layout(records), LayoutOk);
    ASSERT_LE(view->LineCount, view->Capacity);
    ASSERT_EQ(view->Lines[view->LineCount].style, 0);
    EXPECT_LE(view->MaxTopLine, view->TotalLines);
    int units = 0;
    for (const LineEntry& e : Lines()) {
      units += HasBlankLineAfter(e.style) ? 2 : 1;
      if (!IsRuleStyle(e.style) && e.hang == 0) {
        EXPECT_GT(e.length, 0);
      }
    }
    EXPECT_EQ(units, view->TotalLines);

    view->TopLine = uint16_t(pick(view->TotalLines + 3));
    const int a = pick(600), b = pick(600);
    view->HighlightStart = uint16_t(std::min(a, b));
    view->HighlightEnd = uint16_t(std::max(a, b));
    EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
    ShowHeadingBox(view);
    SearchStartOffsetIn(view);
    ScrollToOffset(view, uint16_t(pick(600)));
    EXPECT_EQ(SetViewSize(view, 1 + pick(100), 1 + pick(100)), LayoutOk);
  }
}

}  // namespace
