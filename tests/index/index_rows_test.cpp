#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "index/index_list.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

constexpr uint8_t Shown = 0x81;        // shown, key 1
constexpr uint8_t Hidden = 0x01;
constexpr uint8_t ShownOpen = 0xC1;
constexpr uint8_t HiddenOpen = 0x41;

struct RowSpec {
  uint16_t id;
  uint8_t state;
  int32_t indent;
  uint16_t height = 10;
  uint16_t width = 20;
};

// A list whose rows are given directly, as a layout would leave them, 160
// pixels wide at (0, 0).
class IndexRows : public testing::Test {
 protected:
  IndexList list{};
  std::vector<IndexRow> rows;

  void Make(const std::vector<RowSpec>& specs, int32_t height = 100) {
    list = {};
    list.Width = 160;
    list.Height = height;
    rows.clear();
    for (const RowSpec& s : specs) {
      IndexRow row{};
      row.width = s.width;
      row.x = uint16_t(list.Left + list.Width - s.indent - s.width);
      row.height = s.height;
      row.id = s.id;
      row.state = s.state;
      if (row.state & 0x80) ++list.VisibleRows;
      rows.push_back(row);
    }
    rows.push_back(IndexRow{});
    list.Rows = rows.data();
    list.RowCount = uint16_t(specs.size());
    list.Capacity = uint16_t(specs.size());
    list.Text = text;
  }

  std::vector<uint8_t> States() const {
    std::vector<uint8_t> out;
    for (int i = 0; i < list.RowCount; ++i) out.push_back(rows[i].state);
    return out;
  }

  void SetStates(const std::vector<uint8_t>& states) {
    list.VisibleRows = 0;
    for (size_t i = 0; i < states.size(); ++i) {
      rows[i].state = states[i];
      if (states[i] & 0x80) ++list.VisibleRows;
    }
  }

  int32_t CountShown() const {
    int32_t n = 0;
    for (int i = 0; i < list.RowCount; ++i) n += (rows[i].state & 0x80) ? 1 : 0;
    return n;
  }

  uint8_t text[1] = {0};
};

TEST_F(IndexRows, MaxTopRowIsTheRowsAboveTheLastPage) {
  Make(std::vector<RowSpec>(30, {0x4001, Shown, 0}), 120);
  EXPECT_EQ(ComputeMaxTopRow(&list), 18);
  EXPECT_EQ(list.MaxTopRow, 18);

  Make(std::vector<RowSpec>(5, {0x4001, Shown, 0}), 120);
  EXPECT_EQ(ComputeMaxTopRow(&list), 0);

  // A hidden row taller than what is left ends the walk too.
  Make({{1, Shown, 0}, {2, Shown, 0}, {3, Shown, 0}, {4, Hidden, 0, 50}}, 45);
  EXPECT_EQ(ComputeMaxTopRow(&list), 3);

  list.MaxTopRow = 7;
  SetStates({Hidden, Hidden, Hidden, Hidden});
  EXPECT_EQ(ComputeMaxTopRow(&list), -1);
  EXPECT_EQ(list.MaxTopRow, 7);
  EXPECT_EQ(ComputeMaxTopRow(nullptr), -1);
}

TEST_F(IndexRows, ScrollStaysWithinTheLimits) {
  Make(std::vector<RowSpec>(30, {0x4001, Shown, 0}), 120);
  ComputeMaxTopRow(&list);
  struct Case {
    uint16_t top;
    int32_t count;
    ScrollStop stop;
    ScrollResult result;
    uint16_t after;
  } cases[] = {
      {18, 1, ScrollStop::AtLastPage, ScrollResult::Unchanged, 18},  // a line down at the end draws nothing
      {0, 5, ScrollStop::AtLastPage, ScrollResult::Moved, 5},        // the thumb dragged to 5
      {10, 20, ScrollStop::AtLastPage, ScrollResult::Moved, 18},     // clamped
      {3, -10, ScrollStop::AtLastPage, ScrollResult::Moved, 0},      // not above the top
      {0, -1, ScrollStop::AtLastPage, ScrollResult::Unchanged, 0},
      {17, 1, ScrollStop::AtLastPage, ScrollResult::Moved, 18},
      {18, 5, ScrollStop::AtLastLine, ScrollResult::Moved, 23},      // on to the last row
      {18, 20, ScrollStop::AtLastLine, ScrollResult::Unchanged, 18},  // past it: the last page
  };
  for (const Case& c : cases) {
    list.TopRow = c.top;
    EXPECT_EQ(ScrollIndex(&list, c.count, c.stop), c.result) << c.top << " " << c.count;
    EXPECT_EQ(list.TopRow, c.after) << c.top << " " << c.count;
  }
  EXPECT_EQ(ScrollIndex(nullptr, 1, ScrollStop::AtLastPage), ScrollResult::NoView);
}

// G1 (two rows) > L1, G2 > L2, L3; G3 > L4; G4 without children; L5.
const std::vector<RowSpec> Tree = {
    {0x8001, ShownOpen, 0},  {0x8001, ShownOpen, 0}, {0x4001, Shown, 13},
    {0x8002, ShownOpen, 13}, {0x4002, Shown, 26},    {0x4003, Shown, 13},
    {0x8003, ShownOpen, 0},  {0x4004, Shown, 13},    {0x8004, ShownOpen, 0},
    {0x4005, Shown, 0},
};

TEST_F(IndexRows, ClosingHidesEverythingInsideAndOpeningTheChildren) {
  Make(Tree, 50);
  ComputeMaxTopRow(&list);
  EXPECT_EQ(ToggleGroup(&list, 0), -1);
  EXPECT_EQ(States(), (std::vector<uint8_t>{Shown, Shown, Hidden, HiddenOpen, Hidden, Hidden,
                                            ShownOpen, Shown, ShownOpen, Shown}));
  EXPECT_EQ(list.VisibleRows, 6);
  EXPECT_EQ(list.MaxTopRow, 1);

  EXPECT_EQ(ToggleGroup(&list, 0), -1);
  // Only the direct children come back; G2 keeps its open bit, L2 stays hidden.
  EXPECT_EQ(States(), (std::vector<uint8_t>{ShownOpen, ShownOpen, Shown, ShownOpen, Hidden, Shown,
                                            ShownOpen, Shown, ShownOpen, Shown}));
  EXPECT_EQ(list.VisibleRows, 9);
  EXPECT_EQ(CountShown(), 9);
}

// Regression: only the tapped row of a two-row title flipped its open bit, so
// a tap on the other row then acted the other way.
TEST_F(IndexRows, TwoRowGroupTitleTogglesAlikeFromEitherRow) {
  Make(Tree, 50);
  EXPECT_EQ(ToggleGroup(&list, 1), -1);  // closed from its second row
  EXPECT_EQ(rows[0].state, Shown);
  EXPECT_EQ(rows[1].state, Shown);
  EXPECT_EQ(list.VisibleRows, 6);
  EXPECT_EQ(ToggleGroup(&list, 0), -1);  // the first row now opens it again
  EXPECT_EQ(rows[0].state, ShownOpen);
  EXPECT_EQ(rows[1].state, ShownOpen);
  EXPECT_EQ(list.VisibleRows, 9);
  EXPECT_EQ(ToggleGroup(&list, 1), -1);  // and the second closes it once more
  EXPECT_EQ(list.VisibleRows, 6);
}

// Regression: an entry whose style has font key 0 gets state 0 when hidden,
// which the readers of the row table took for its end: the rows after it
// vanished from taps, the saved set and a reopening.
TEST_F(IndexRows, AHiddenRowWithoutAFontKeyDoesNotEndTheTable) {
  Make({{0x8001, ShownOpen, 0}, {0x4001, 0x80, 13}, {0x4002, Shown, 13}, {0x4003, Shown, 0}}, 100);
  EXPECT_EQ(ToggleGroup(&list, 0), -1);
  ASSERT_EQ(rows[1].state, 0);
  EXPECT_EQ(list.VisibleRows, 2);
  // L3 is the second row on the page.
  EXPECT_EQ(HitTestIndex(&list, 150, 15), 3);
  uint16_t* saved = SaveExpandedSet(&list);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(std::vector<uint16_t>(saved, saved + 5), (std::vector<uint16_t>{0x8001, 0, 0x4003, 0, 0}));
  PlatFree(saved);
  EXPECT_EQ(ToggleGroup(&list, 0), -1);
  EXPECT_EQ(States(), (std::vector<uint8_t>{ShownOpen, 0x80, Shown, Shown}));
  EXPECT_EQ(list.VisibleRows, 4);
}

TEST_F(IndexRows, AGroupWithoutChildrenLeavesTheRestAlone) {
  Make(Tree);
  EXPECT_EQ(ToggleGroup(&list, 8), -4);
  EXPECT_EQ(rows[8].state, Shown);
  EXPECT_EQ(rows[9].state, Shown);
  EXPECT_EQ(list.VisibleRows, 10);
}

TEST_F(IndexRows, HitTestCases) {
  // Row 0: a lesson, text 100..139; row 1: a group, text 110..139; row 2: a row
  // with neither bit, text 100..139. Each 10 high.
  struct Case {
    const char* name;
    int32_t x, y;
    int32_t result;
  } cases[] = {
      {"lesson text", 120, 5, 7},
      {"lesson row's first pixel", 100, 10, 7},
      {"left of the text", 99, 5, 0},
      {"the icon counts as the text", 153, 5, 7},
      {"right of the icon", 154, 5, 0},
      {"group text toggles", 115, 15, -2},
      {"group left of its text", 105, 15, 0},
      {"group right of its icon", 155, 15, -2},
      {"neither bit, on its text", 120, 25, -9},
      {"below the last row", 120, 40, IndexNoRow},
      {"outside the list", 170, 5, 0},
      {"above the list", 120, -1, 0},
  };
  for (const Case& c : cases) {
    Make({{0x4007, Shown, 20, 10, 40}, {0x8002, ShownOpen, 20, 10, 30}, {0x0009, Shown, 20, 10, 40}},
         100);
    EXPECT_EQ(HitTestIndex(&list, c.x, c.y), c.result) << c.name;
  }
}

TEST_F(IndexRows, HitTestSkipsScrolledAndHiddenRows) {
  Make({{0x4001, Shown, 0}, {0x4002, Hidden, 0}, {0x4003, Shown, 0}, {0x4004, Shown, 0}}, 100);
  list.TopRow = 1;
  EXPECT_EQ(HitTestIndex(&list, 150, 5), 3);
  EXPECT_EQ(HitTestIndex(&list, 150, 15), 4);
  // A page that ends before a row: no row there.
  Make({{0x4001, Shown, 0}, {0x4002, Shown, 0, 30}}, 25);
  EXPECT_EQ(HitTestIndex(&list, 150, 20), IndexNoRow);
}

TEST_F(IndexRows, RevealLessonShowsItsWayIn) {
  // G1 closed and shown; inside it L1, G2 (open bit left set), L2 (two rows),
  // L3, and L4 back at G2's level.
  Make({{0x8001, Shown, 0},
        {0x4001, Hidden, 13},
        {0x8002, HiddenOpen, 13},
        {0x4002, Hidden, 26},
        {0x4002, Hidden, 26},
        {0x4003, Hidden, 26},
        {0x4004, Hidden, 13}},
       30);
  RevealLesson(&list, 2);
  EXPECT_EQ(States(), (std::vector<uint8_t>{Shown, Hidden, Shown, Shown, Shown, Shown, Hidden}));
  EXPECT_EQ(list.VisibleRows, 5);
  EXPECT_EQ(list.MaxTopRow, 2);
}

TEST_F(IndexRows, RevealLessonAlreadyShownChangesNothing) {
  // The bookmark group comes first with lesson 5 shown there.
  Make({{0x8877, ShownOpen, 13}, {0x4005, Shown, 26}, {0x8001, Shown, 0}, {0x4005, Hidden, 13}});
  RevealLesson(&list, 5);
  EXPECT_EQ(States(), (std::vector<uint8_t>{ShownOpen, Shown, Shown, Hidden}));
  RevealLesson(&list, 0);
  RevealLesson(&list, 9);  // no entry
  EXPECT_EQ(list.VisibleRows, 3);
}

TEST_F(IndexRows, SaveAndRestoreAcrossANewLayout) {
  // The bookmark group holds lesson 5, whose own entry is shown further down.
  Make({{0x8877, ShownOpen, 13}, {0x4005, Shown, 26}, {0x8001, ShownOpen, 0},
        {0x8001, ShownOpen, 0},  {0x4004, Shown, 13}, {0x8002, Shown, 13},
        {0x4006, Hidden, 26},    {0x4005, Shown, 13}});
  uint16_t* saved = SaveExpandedSet(&list);
  ASSERT_NE(saved, nullptr);
  std::vector<uint16_t> pairs;
  for (const uint16_t* p = saved; *p; p += 2) pairs.insert(pairs.end(), {p[0], p[1]});
  EXPECT_EQ(pairs, (std::vector<uint16_t>{0x8877, 0x40, 0x4005, 0, 0x8001, 0x40, 0x4004, 0,
                                          0x8002, 0, 0x4005, 0}));

  // A new layout starts every row from its entry's style again.
  const std::vector<uint8_t> before = States();
  SetStates({ShownOpen, Shown, Shown, Shown, Hidden, Hidden, Shown, Hidden});
  EXPECT_EQ(RestoreExpandedSet(&list, saved), 0);
  std::vector<uint8_t> expected = before;
  expected[6] = Shown;  // bits are only ever set
  EXPECT_EQ(States(), expected);
  EXPECT_EQ(list.VisibleRows, CountShown());
  PlatFree(saved);

  EXPECT_EQ(RestoreExpandedSet(&list, nullptr), -1);
  SetStates({Hidden, Hidden, Hidden, Hidden, Hidden, Hidden, Hidden, Hidden});
  EXPECT_EQ(SaveExpandedSet(&list), nullptr);
}

TEST_F(IndexRows, GrowRowTableKeepsTheRows) {
  Make({{0x4001, Shown, 0}, {0x4002, Shown, 0}});
  IndexRow* own = static_cast<IndexRow*>(PlatAlloc(sizeof(IndexRow) * 3));
  std::memcpy(own, rows.data(), sizeof(IndexRow) * 3);
  list.Rows = own;
  EXPECT_EQ(GrowRowTable(&list, 2), 0);
  EXPECT_EQ(list.Capacity, 130);
  EXPECT_EQ(list.Rows[1].id, 0x4002);
  list.Rows[130] = IndexRow{};  // room for the end marker
  PlatTestFailAllocation(0);
  list.Rows[5].state = 0x81;
  EXPECT_EQ(GrowRowTable(&list, 5), -2);
  EXPECT_EQ(list.Rows[5].state, 0);
  EXPECT_EQ(list.Capacity, 130);
  PlatFree(list.Rows);
}

TEST(CreateIndexList, FieldsFromTheArguments) {
  FontSpec font{u"David", 18, 1488};
  PlatRect rect{10, 20, 170, 200};
  const Reading reading = {CodeBaseWindows1255, ReadingOrder::Reversed, PointsShown::No};
  EXPECT_EQ(CreateIndexList(nullptr, &rect, font, reading, 100), nullptr);
  PlatSurface dc = PlatCreateMemorySurface(nullptr, 8, 8);
  IndexList* list = CreateIndexList(dc, &rect, font, reading, 100);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Dc, dc);
  EXPECT_EQ(list->Left, 10);
  EXPECT_EQ(list->Top, 20);
  EXPECT_EQ(list->Width, 160);
  EXPECT_EQ(list->Height, 180);
  EXPECT_EQ(list->Capacity, 100);
  EXPECT_EQ(list->Rows[0].state, 0);
  EXPECT_EQ(list->Font.Size, 18);
  EXPECT_EQ(list->Letters, reading);
  EXPECT_EQ(list->Text, nullptr);
  PlatFree(list->Rows);
  PlatFree(list);
  PlatDeleteSurface(dc);
}

}  // namespace
