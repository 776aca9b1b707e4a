#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "index/index_list.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "state/reader_types.h"
#include "tests/support/entry_fixture.h"
#include "view/text_view.h"

namespace {

// Test face advances under code base 1488: a (alef) 8, b 10, c 12, d 8, ...;
// space 4; cell height the font size (16).
class IndexLayout : public testing::Test {
 protected:
  PlatSurface surface = nullptr;
  IndexList* list = nullptr;
  FontSpec font{};

  void SetUp() override {
    std::u16string(PLAT_TEST_FACE_NAME).copy(font.FaceName, 31);
    font.Size = 16;
    font.CodeBase = 1488;
    surface = PlatCreateMemorySurface(nullptr, 200, 400);
  }
  void TearDown() override {
    DestroyIndexList(list, FreeRecord::Yes);
    PlatDeleteSurface(surface);
  }

  int32_t Layout(const std::vector<FixtureEntry>& entries, int32_t width = 160,
                 int32_t height = 300) {
    DestroyIndexList(list, FreeRecord::Yes);
    PlatRect rect{0, 0, width, height};
    list = CreateIndexList(surface, &rect, font, UnicodeReading, 100);
    return LayoutIndex(list, MakeEntryList(entries), ReplaceText::No);
  }

  std::vector<IndexRow> Rows() const {
    std::vector<IndexRow> out;
    // State 0 ends the table, so this walk holds only while no row has lost both its shown bit and
    // its font key. StatesOf goes by RowCount instead.
    for (const IndexRow* r = list->Rows; r->state != 0; ++r) out.push_back(*r);
    EXPECT_EQ(out.size(), list->RowCount);
    return out;
  }

  // The row's characters as stored.
  std::string RowText(const IndexRow& row) const {
    return std::string(reinterpret_cast<const char*>(list->Text) + row.offset, row.length);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const IndexRow& r : Rows()) out.push_back(RowText(r));
    return out;
  }
};

TEST_F(IndexLayout, TitleThatFitsIsOneRow) {
  ASSERT_EQ(Layout({{0x4003, 0x81, 0, "abc"}}), 0);
  std::vector<IndexRow> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  // The title starts after a two-byte id, the style and the level. Its width is 8 + 10 + 12 = 30,
  // and against the right edge that gives x = 160 - 30 = 130.
  EXPECT_EQ(rows[0].offset, 4);
  EXPECT_EQ(rows[0].length, 3);
  EXPECT_EQ(rows[0].width, 30);
  EXPECT_EQ(rows[0].x, 130);
  EXPECT_EQ(rows[0].height, 16);
  EXPECT_EQ(rows[0].id, 0x4003);
  EXPECT_EQ(rows[0].state, 0x81);
  EXPECT_EQ(list->VisibleRows, 1);
}

TEST_F(IndexLayout, WrappingCases) {
  // x is the list width less the indent, 13 pixels per level, less the row width. Level 2 gives
  // 160 - 26 - 18 = 116; level 13 would take 169 of 160 pixels, so its indent falls to 0. The cut
  // word gets seven letters, 56 of 60 pixels, as an eighth would make 64. Where a row is wider
  // than its room, such as 12 in 4, x stops at 0 instead of going negative.
  struct Case {
    const char* name;
    uint8_t level;
    const char* title;
    int32_t width;
    std::vector<std::string> rows;
    std::vector<int> widths;
    std::vector<int> xs;
  } cases[] = {
      // "aaaa bbbb" is 32 + 4 + 40: the first row holds the stored end.
      {"two words", 0, "aaaa bbbb", 60, {"bbbb", "aaaa"}, {40, 32}, {20, 28}},
      {"one word cut where it stops fitting", 0, "aaaaaaaaaa", 60,
       {"aaaaaaa", "aaa"}, {56, 24}, {4, 36}},
      {"leading and trailing spaces make no row", 0, "  ab  ", 160,
       {"  ab"}, {26}, {134}},
      {"level 2 indents by 26", 2, "ab", 160, {"ab"}, {18}, {116}},
      {"a level reaching the width indents by 0", 13, "ab", 160, {"ab"}, {18}, {142}},
      // 30 - 26 leaves 4 pixels: every row still takes one character.
      {"no character fits beside the indent", 2, "abc", 30, {"c", "b", "a"},
       {12, 10, 8}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Layout({{1, 0x81, c.level, c.title}}, c.width), 0) << c.name;
    EXPECT_EQ(Texts(), c.rows) << c.name;
    std::vector<int> widths, xs;
    for (const IndexRow& r : Rows()) {
      widths.push_back(r.width);
      xs.push_back(r.x);
    }
    EXPECT_EQ(widths, c.widths) << c.name;
    EXPECT_EQ(xs, c.xs) << c.name;
  }
}

TEST_F(IndexLayout, FontKeysGiveTheirHeights) {
  // The low four bits of the style are the font key: here 4 is larger, 2 smaller and 8 bold.
  ASSERT_EQ(Layout({{1, 0x81, 0, "a"}, {2, 0x84, 0, "a"}, {3, 0x82, 0, "a"}, {4, 0x88, 0, "a"}}), 0);
  std::vector<IndexRow> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].height, 16);
  EXPECT_EQ(rows[1].height, 20);
  EXPECT_EQ(rows[2].height, 12);
  EXPECT_EQ(rows[3].width, 9);  // bold adds a pixel
}

TEST_F(IndexLayout, RefusedAndMissingLists) {
  EXPECT_EQ(LayoutIndex(nullptr, nullptr, ReplaceText::No), -1);
  EXPECT_EQ(Layout({{1, 0x00, 0, "ab"}}), 0xFFFC);
  EXPECT_EQ(list->RowCount, 0);
  EXPECT_EQ(list->Text, nullptr);
  EXPECT_EQ(Layout({{1, 0x81, 0, ""}, {2, 0x81, 0, "ab"}}), 0xFFFC);
  EXPECT_EQ(Layout({{1, 0x81, 0, "ab"}}), 0);
  EXPECT_EQ(LayoutIndex(list, nullptr, ReplaceText::No), 2);
  EXPECT_NE(list->Text, nullptr);
  EXPECT_EQ(LayoutIndex(list, nullptr, ReplaceText::Yes), 2);
  EXPECT_EQ(list->Text, nullptr);
}

TEST_F(IndexLayout, ReplaceAndGrowTheTable) {
  std::vector<FixtureEntry> many;
  for (uint16_t i = 1; i <= 300; ++i) many.push_back({uint16_t(0x4000 | i), 0x81, 0, "ab"});
  ASSERT_EQ(Layout(many, 160, 100), 0);
  EXPECT_EQ(list->RowCount, 300);
  EXPECT_GE(list->Capacity, 300);
  EXPECT_EQ(list->Rows[299].id, 0x4000 | 300);
  EXPECT_EQ(list->Rows[300].state, 0);
  EXPECT_EQ(list->MaxTopRow, 300 - 6);
  EXPECT_EQ(LayoutIndex(list, MakeEntryList({{7, 0x81, 0, "c"}}), ReplaceText::Yes), 0);
  EXPECT_EQ(list->RowCount, 1);
}

// B (bookmarks, open) > L5; G1 (closed, a title of two rows) > L1, G2 (hidden,
// open bit set) > L2, L3; G3 > L5; L6.
const std::vector<FixtureEntry> Nested = {
    {0x8877, 0xC1, 1, "jiyu"}, {0x4005, 0x81, 2, "ee"},
    {0x8001, 0x81, 0, "aaaaaaa bbbbbbb"},
    {0x4001, 0x01, 1, "a"},    {0x8002, 0x41, 1, "b"},
    {0x4002, 0x01, 2, "c"},    {0x4003, 0x01, 2, "d"},
    {0x8003, 0x81, 0, "e"},    {0x4005, 0x81, 1, "ee"},
    {0x4006, 0x81, 0, "f"},
};

std::vector<uint8_t> StatesOf(const IndexList* list) {
  std::vector<uint8_t> out;
  for (int i = 0; i < list->RowCount; ++i) out.push_back(list->Rows[i].state);
  return out;
}

TEST_F(IndexLayout, RevealThroughNestedGroupsAndToggle) {
  ASSERT_EQ(Layout(Nested, 100), 0);
  // G1's title takes two rows at width 100.
  ASSERT_EQ(list->RowCount, 11);
  EXPECT_EQ(list->Rows[2].id, 0x8001);
  EXPECT_EQ(list->Rows[3].id, 0x8001);
  // The argument is the lesson number, id 0x4002 without its 0x4000 bit. G2, L2 and its sibling L3
  // become shown while L1 stays hidden. G2 also loses its open bit, so its next toggle opens it.
  RevealLesson(list, 2);
  EXPECT_EQ(StatesOf(list), (std::vector<uint8_t>{0xC1, 0x81, 0x81, 0x81, 0x01, 0x81, 0x81, 0x81,
                                                  0x81, 0x81, 0x81}));
  EXPECT_EQ(list->VisibleRows, 10);

  // G1 was shown closed: the first toggle opens it and shows L1 beside G2.
  EXPECT_EQ(ToggleGroup(list, 2), -1);
  EXPECT_EQ(StatesOf(list), (std::vector<uint8_t>{0xC1, 0x81, 0xC1, 0xC1, 0x81, 0x81, 0x81, 0x81,
                                                  0x81, 0x81, 0x81}));
  EXPECT_EQ(list->VisibleRows, 11);
  // Closing hides everything in it at every depth; both rows of its title stay.
  EXPECT_EQ(ToggleGroup(list, 2), -1);
  EXPECT_EQ(StatesOf(list), (std::vector<uint8_t>{0xC1, 0x81, 0x81, 0x81, 0x01, 0x01, 0x01, 0x01,
                                                  0x81, 0x81, 0x81}));
  EXPECT_EQ(list->VisibleRows, 7);
  // Opening again shows the direct children only.
  EXPECT_EQ(ToggleGroup(list, 2), -1);
  EXPECT_EQ(StatesOf(list), (std::vector<uint8_t>{0xC1, 0x81, 0xC1, 0xC1, 0x81, 0x81, 0x01, 0x01,
                                                  0x81, 0x81, 0x81}));
  EXPECT_EQ(list->VisibleRows, 9);
}

TEST_F(IndexLayout, OpeningsSurviveANewSize) {
  ASSERT_EQ(Layout(Nested, 100), 0);
  RevealLesson(list, 2);
  ToggleGroup(list, 5);  // G2 (revealed closed) opened again: shows L2, L3
  const std::vector<uint8_t> before = StatesOf(list);
  // Saved before the resize, because a new layout starts each row from its entry's style again and
  // the openings would be lost.
  uint16_t* saved = SaveExpandedSet(list);
  ASSERT_NE(saved, nullptr);
  // Wider: G1's title now fits one row.
  ASSERT_EQ(SetIndexSize(list, 160, 300), 0);
  EXPECT_EQ(list->RowCount, 10);
  EXPECT_EQ(RestoreExpandedSet(list, saved), 0);
  PlatFree(saved);
  std::vector<uint8_t> expected = before;
  expected.erase(expected.begin() + 3);  // the second row of G1's title
  EXPECT_EQ(StatesOf(list), expected);
  int shown = 0;
  for (uint8_t s : StatesOf(list)) shown += (s & 0x80) ? 1 : 0;
  EXPECT_EQ(list->VisibleRows, shown);
}

TEST_F(IndexLayout, SelectIndexFontSetsTheColour) {
  ASSERT_EQ(Layout({{1, 0x81, 0, "a"}}), 0);
  SelectIndexFont(list, 0x8C | IndexStyleWithColour);
  // PlatSetTextColour returns the colour it replaces, so the test reads the current colour by
  // setting another.
  EXPECT_EQ(PlatSetTextColour(surface, 0), PlatRgb(0, 0, 255));
  SelectIndexFont(list, 0x88 | IndexStyleWithColour);
  EXPECT_EQ(PlatSetTextColour(surface, 0), PlatRgb(0, 0, 0));
  // Without IndexStyleWithColour the font is selected but the text colour stays as it was.
  PlatSetTextColour(surface, PlatRgb(1, 2, 3));
  SelectIndexFont(list, 0x8C);
  EXPECT_EQ(PlatSetTextColour(surface, 0), PlatRgb(1, 2, 3));
  // One cache entry per key, however often selected.
  SelectIndexFont(list, 0x0C);
  int entries = 0;
  for (FontCacheEntry* e = list->FontCache; e; e = e->next) ++entries;
  // The layout cached key 1, and the calls above added 0x0C and 0x08. 0x8C and 0x0C share an entry
  // because the shown bit is not part of the key.
  EXPECT_EQ(entries, 3);
}

}  // namespace
