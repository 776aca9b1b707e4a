// Painting the index list with the test face: where each row's text and icon
// land, their colours, how much of the list one page draws, and the rows
// scrolled past.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/index_icons.h"
#include "index/index_list.h"
#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "state/reader_types.h"
#include "tests/support/entry_fixture.h"

namespace {

constexpr uint32_t White = 0xFFFFFF, Black = 0x000000, Blue = 0x0000FF;
constexpr uint8_t Shown = 0x81, ShownOpen = 0xC1, Hidden = 0x01, ShownBlue = 0x8D;

// Test face advances under code base 1488: a 8, b 10, c 12, d 8, e 10, f 12;
// a glyph's ink fills columns 1 .. advance - 2 and rows 2 .. ascent - 1 of its
// cell; the cell is 16 high (ascent 13) for size 16, 20 for the larger font.
const std::vector<FixtureEntry> kEntries = {
    {0x8001, ShownOpen, 0, "ab"},  // open group: x = 150 - 18 = 132
    {0x4001, Shown, 1, "c"},       // lesson, indent 13: x = 150 - 13 - 12 = 125
    {0x4002, Hidden, 1, "e"},      // hidden: takes no place
    {0x8002, Shown, 0, "d"},       // closed group: x = 142
    {0x4003, ShownBlue, 1, "f"},   // larger and bold, so blue: x = 150 - 13 - 13 = 124
};

class IndexPaint : public testing::Test {
 protected:
  PlatSurface surface = nullptr;
  IndexList* list = nullptr;
  PlatBitmap icons[IndexIconCount] = {};

  void SetUp() override {
    LoadIndexIcons(nullptr, icons);
    surface = PlatCreateMemorySurface(nullptr, 200, 200);
  }
  void TearDown() override {
    DestroyIndexList(list, FreeRecord::Yes);
    PlatDeleteSurface(surface);
    DeleteIndexIcons(icons);
  }

  // The list at (10, 5), 140 wide.
  void Make(int32_t height) {
    FontSpec font{};
    std::u16string(PLAT_TEST_FACE_NAME).copy(font.FaceName, 31);
    font.Size = 16;
    font.CodeBase = 1488;
    PlatRect rect{10, 5, 150, 5 + height};
    list = CreateIndexList(surface, &rect, font, UnicodeReading, 100);
    ASSERT_NE(list, nullptr);
    list->Icons = icons;
    ASSERT_EQ(LayoutIndex(list, MakeEntryList(kEntries), ReplaceText::No), 0);
  }

  uint32_t At(int32_t x, int32_t y) const { return RasterPixel(surface, x, y); }
};

TEST_F(IndexPaint, RowsAndIconsLandWhereTheLayoutPutThem) {
  Make(120);
  // Something to be erased below the rows, and beside the list.
  const PlatRect below{0, 80, 150, 125};
  PlatFillRect(surface, &below, PlatStockBrush(PlatBlackBrush));
  ASSERT_EQ(PaintIndex(list, Erase::Yes), 0);
  EXPECT_EQ(list->PageRows, 4);

  struct Row {
    const char* name;
    int32_t x, width, top, height;
    uint32_t ink;
  } rows[] = {
      {"open group", 132, 18, 5, 16, Black},
      {"lesson", 125, 12, 21, 16, Black},
      {"closed group", 142, 8, 37, 16, Black},
      {"blue lesson", 124, 13, 53, 20, Blue},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(At(r.x, r.top + 5), White);           // column 0 of the first glyph
    EXPECT_EQ(At(r.x + 1, r.top + 5), r.ink);
    EXPECT_EQ(At(r.x + 1, r.top + 1), White);       // above the ink
    EXPECT_EQ(At(r.x + r.width, r.top + 5), White);  // the gap before the icon
    // Each icon's top-left corner: 4 pixels right of the text, centred on the row.
    const int32_t ix = r.x + r.width + 4, iy = r.top + (r.height - 9) / 2;
    EXPECT_EQ(At(ix + 1, iy), Black) << "icon's top edge";
    EXPECT_EQ(At(ix + 1, iy - 1), White) << "above the icon";
  }
  // Open group: a boxed minus (no upright); closed: a boxed plus; the lesson: a
  // page, whose left edge is its second column.
  EXPECT_EQ(At(132 + 18 + 4 + 4, 5 + 3 + 2), White);
  EXPECT_EQ(At(142 + 8 + 4 + 4, 37 + 3 + 2), Black);
  EXPECT_EQ(At(125 + 12 + 4 + 0, 21 + 3 + 4), White);
  EXPECT_EQ(At(125 + 12 + 4 + 1, 21 + 3 + 4), Black);
  // Erased inside the list only, and nothing drawn below the last row.
  EXPECT_EQ(At(20, 100), White);
  EXPECT_EQ(At(5, 100), Black);
}

TEST_F(IndexPaint, APageEndsAtTheFirstRowThatDoesNotFit) {
  Make(40);  // two rows of 16, not the third
  ASSERT_EQ(PaintIndex(list, Erase::Yes), 0);
  EXPECT_EQ(list->PageRows, 2);
  EXPECT_EQ(At(143, 37 + 5), White);  // the closed group is not drawn
}

TEST_F(IndexPaint, TopRowBeyondTheShownRowsFallsBackToTheLastPage) {
  Make(40);
  ASSERT_EQ(list->MaxTopRow, 2);
  list->TopRow = 9;
  ASSERT_EQ(PaintIndex(list, Erase::Yes), 0);
  EXPECT_EQ(list->TopRow, 2);
  // The closed group now heads the page.
  EXPECT_EQ(At(142 + 1, 5 + 5), Black);
  EXPECT_EQ(At(132 + 1, 5 + 5), White);
}

TEST_F(IndexPaint, NothingToDrawWithoutText) {
  IndexList empty{};
  EXPECT_EQ(PaintIndex(&empty, Erase::Yes), -1);
  EXPECT_EQ(PaintIndex(nullptr, Erase::Yes), -1);
}

}  // namespace
