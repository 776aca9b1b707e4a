// Painting on the pixels of the test face: runs, vowel points, rules, hanging
// words, blank lines, highlights and the heading box.

#include <algorithm>

#include "tests/view/view_fixture.h"
#include "view/heading_box.h"

namespace {

// The test face's ink of a glyph w wide drawn in a box from `left`: columns
// left + 1 .. left + w - 2, rows top + 2 .. top + ascent - 1.
std::vector<int32_t> InkColumns(int32_t left, int32_t w) {
  std::vector<int32_t> out;
  for (int32_t x = left + 1; x <= left + w - 2; ++x) out.push_back(x);
  return out;
}

std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

class Paint : public PaneTest {};

TEST_F(Paint, GlyphRunLaysCharactersFromTheRightAndPointsOverTheirLetter) {
  MakeView(240, 268);
  SelectStyleFont(view, 0x01);
  const Bytes run = {31, Bet, Gimel};
  DrawGlyphRun(view, run.c_str(), 3, PlatRect{0, 40, 30, 56});
  // Gimel from 18 to 30, bet from 8 to 18, the holam in the box 8..11.
  EXPECT_EQ(ColumnsOf(45, 0, 40, Black), Join(InkColumns(8, 10), InkColumns(18, 12)));
  EXPECT_EQ(ColumnsOf(40, 0, 40, Black), (std::vector<int32_t>{8, 9})) << "a mark above, rows 0-1";
  EXPECT_EQ(ColumnsOf(39, 0, 40, Black), std::vector<int32_t>{});
}

TEST_F(Paint, PointsAndPairsInAGlyphRun) {
  struct Case {
    const char* name;
    Bytes run;
    int32_t row;  // relative to the cell's top
    std::vector<int32_t> columns;
  } cases[] = {
      // A point below (rows 14-15) centred in the box of the letter after it.
      {"qamats under bet", {22, Bet}, 14, {24, 25}},
      // Pair 16: qamats and final kaf (10 wide) in one box.
      {"pair with its point", {16}, 14, {24, 25}},
      // Pair 90: lamed (8 wide) first, then the holam in a box 3 wide
      // straddling its left edge, two pixels outside.
      {"holam pair", {90}, 0, {20, 21}},
      {"holam pair letter", {90}, 5, InkColumns(22, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeView(240, 268);
    FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatWhiteBrush);
    SelectStyleFont(view, 0x01);
    DrawGlyphRun(view, c.run.c_str(), int32_t(c.run.size()), PlatRect{0, 40, 30, 56});
    EXPECT_EQ(ColumnsOf(40 + c.row, 0, 40, Black), c.columns);
  }
}

TEST_F(Paint, PointsAtARunsEndBelongToTheLetterAfterIt) {
  MakeView(240, 268);
  SelectStyleFont(view, 0x01);
  const Bytes run = {Bet, 22};
  DrawGlyphRun(view, run.c_str(), 2, PlatRect{0, 40, 30, 56});
  EXPECT_EQ(ColumnsOf(45, 0, 40, Black), InkColumns(20, 10)) << "the bet at the right edge";
  EXPECT_TRUE(ColumnsOf(54, 0, 40, Black).empty()) << "no point without its letter";
}

TEST_F(Paint, TextRunPutsPointsOverTheirOwnLetter) {
  MakeView(240, 268);
  SelectStyleFont(view, 0x01);
  const Bytes run = {22, Bet, Gimel};
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "reversed" : "as stored");
    reading.order = reverse ? ReadingOrder::Reversed : ReadingOrder::AsStored;
    FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatWhiteBrush);
    DrawTextRun(surface, reading, run.c_str(), 3, 0, 40, 22, 16);
    // As stored: bet 0..10, gimel 10..22; reversed: gimel 0..12, bet 12..22.
    const int32_t bet = reverse ? 12 : 0;
    EXPECT_EQ(ColumnsOf(54, 0, 40, Black), (std::vector<int32_t>{bet + 4, bet + 5}));
  }
}

TEST_F(Paint, RuleIsAOnePixelLineAcrossTheMiddle) {
  font.Size = 15;
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x47, 200, {}}}), LayoutOk);
  ASSERT_EQ(view->Lines[0].height, 15);
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  std::vector<int32_t> line;
  for (int32_t x = kLeft + 24; x < kLeft + 24 + 192; ++x) line.push_back(x);
  EXPECT_EQ(ColumnsOf(kTop + 7, 0, kSurfaceWidth, Black), line);
  EXPECT_TRUE(AllOf(0, kTop + 6, kSurfaceWidth, kTop + 7, White));
  EXPECT_TRUE(AllOf(0, kTop + 8, kSurfaceWidth, kTop + 9, White));
  EXPECT_EQ(view->PaintedLines, 1);
}

TEST_F(Paint, TextRunsAndHangingWords) {
  MakeView(240, 268);
  // Hanging count 1: an area of 2 x 12 / 2 = 12 left of the run.
  ASSERT_EQ(Layout({{0x01, 0x40, {Bet, Sp, Gimel}}}), LayoutOk);
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  EXPECT_EQ(ColumnsOf(kTop + 5, 0, kSurfaceWidth, Black),
            Join(InkColumns(kLeft, 10), InkColumns(kLeft + 12, 12)));
}

TEST_F(Paint, ReversedHangingWordStandsRightOfTheRun) {
  MakeView(240, 268);
  // Stored reversed, right-aligned: the run at 250 - 12 - 24, the word ending
  // at the right edge of the hanging area, the pane's right edge.
  ASSERT_EQ(Layout({{0x31, 0x40, {Gimel, Gimel, Sp, Bet}}}), LayoutOk);
  ASSERT_EQ(view->Lines[0].x, kLeft + 240 - 12 - 24);
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  EXPECT_EQ(ColumnsOf(kTop + 5, 0, kSurfaceWidth, Black),
            Join(Join(InkColumns(214, 12), InkColumns(226, 12)), InkColumns(240, 10)));
}

// A record stored reversed with a hanging word and a text of one word lays out
// a line with an empty run; the word then starts at the run's offset and must
// still be drawn.
TEST_F(Paint, ReversedOneWordHangingRecordDrawsItsWord) {
  MakeView(240, 268);
  for (const Bytes& text : {Bytes{Bet}, Bytes{Sp, Bet}}) {
    ASSERT_EQ(Layout({{0x31, 0x40, text}}), LayoutOk);
    ASSERT_EQ(view->Lines[0].length, 0);
    EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
    EXPECT_EQ(ColumnsOf(kTop + 5, 0, kSurfaceWidth, Black), InkColumns(240, 10));
  }
}

TEST_F(Paint, TitleIsBlue) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0xDC, 0, {Bet}}, {0x01, 0, {Bet}}}), LayoutOk);
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  const LineEntry& title = view->Lines[0];
  EXPECT_EQ(title.height, 20);
  EXPECT_EQ(Pixel(title.x + 5, kTop + 5), BluePixel);
  EXPECT_EQ(Pixel(view->Lines[1].x + 5, kTop + 40 + 5), Black);
}

TEST_F(Paint, VisibleLinesFromTheTopLine) {
  // Entries Bet (with a blank line), Gimel, Bet: units 0, 1 (blank), 2, 3.
  const std::vector<Record> lesson = {{0x81, 0, {Bet}}, {0x01, 0, {Gimel}}, {0x01, 0, {Bet}}};
  struct Case {
    const char* name;
    int32_t height;
    uint16_t topLine;
    uint16_t correctedTop;
    int painted;
    int32_t firstInkRow;  // -1: nothing drawn
    int32_t firstInkWidth;
  } cases[] = {
      {"from the start", 268, 0, 0, 4, kTop + 2, 10},
      {"the blank line at the top", 268, 1, 1, 2, kTop + 16 + 2, 12},
      {"a top line past the end is put back", 268, 5, 0, 4, kTop + 2, 10},
      {"a pane lower than the first line", 10, 0, 0, 0, -1, 0},
      {"a blank line that does not fit counts", 20, 0, 0, 2, kTop + 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeView(240, c.height);
    ASSERT_EQ(Layout(lesson), LayoutOk);
    ASSERT_EQ(view->TotalLines, 4);
    view->TopLine = c.topLine;
    FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatWhiteBrush);
    EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
    EXPECT_EQ(view->TopLine, c.correctedTop);
    EXPECT_EQ(view->PaintedLines, c.painted);
    int32_t firstRow = -1;
    for (int32_t y = 0; y < kSurfaceHeight && firstRow < 0; ++y) {
      if (!ColumnsOf(y, 0, kSurfaceWidth, Black).empty()) firstRow = y;
    }
    EXPECT_EQ(firstRow, c.firstInkRow);
    if (firstRow >= 0) {
      EXPECT_EQ(ColumnsOf(firstRow, 0, kSurfaceWidth, Black), InkColumns(kLeft, c.firstInkWidth));
    }
  }
}

TEST_F(Paint, EraseFillsThePaneOnly) {
  MakeView(100, 50);
  ASSERT_EQ(Layout({{0x01, 0, {Bet}}}), LayoutOk);
  const PlatRect all = {0, 0, kSurfaceWidth, kSurfaceHeight};
  PlatBrush grey = PlatCreateSolidBrush(PlatRgb(128, 128, 128));
  PlatFillRect(surface, &all, grey);
  EXPECT_EQ(PaintTextView(view, Erase::No), 0);
  EXPECT_EQ(Pixel(kLeft, kTop), 0x808080u) << "no erase";
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  EXPECT_EQ(Pixel(kLeft, kTop), White);
  EXPECT_EQ(Pixel(kLeft + 99, kTop + 49), White);
  EXPECT_EQ(Pixel(kLeft + 100, kTop + 49), 0x808080u);
  EXPECT_EQ(Pixel(kLeft - 1, kTop), 0x808080u);
  PlatDeleteBrush(grey);
}

TEST_F(Paint, MissingPartsPaintNothing) {
  EXPECT_EQ(PaintTextView(nullptr, Erase::Yes), -1);
  MakeView(240, 268);
  EXPECT_EQ(PaintTextView(view, Erase::Yes), -1) << "no text";
  EXPECT_EQ(PaintHighlight(view), -1);
}

// ---------------------------------------------------------------------------
// Highlights.

class Highlight : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    MakeView(240, 268);
    // The second record's text, ten bets, starts at offset 8, on the line at
    // kTop + 16.
    ASSERT_EQ(Layout({{0x01, 0, {Alef, Alef, Alef}}, {0x01, 0, Repeat({Bet}, 10)}}), LayoutOk);
    ASSERT_EQ(view->Lines[1].offset, 8);
  }
  static constexpr int32_t y = kTop + 16;
};

TEST_F(Highlight, CoversItsCharactersInBlueOnYellow) {
  view->HighlightStart = 10;
  view->HighlightEnd = 14;
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  // Two bets in, four bets long, one pixel above and below the line.
  const int32_t x0 = kLeft + 20, x1 = kLeft + 60;
  EXPECT_TRUE(AllOf(x0, y - 1, x1, y, YellowPixel));
  EXPECT_TRUE(AllOf(x0, y + 16, x1, y + 17, YellowPixel));
  EXPECT_EQ(Pixel(x0, y + 17), White);
  EXPECT_EQ(Pixel(x0 - 1, y - 1), White);
  EXPECT_EQ(Pixel(x1, y - 1), White);
  std::vector<int32_t> blue;
  for (int i = 0; i < 4; ++i) blue = Join(blue, InkColumns(x0 + 10 * i, 10));
  EXPECT_EQ(ColumnsOf(y + 5, x0, x1, BluePixel), blue);
  EXPECT_EQ(Pixel(x0, y + 5), YellowPixel);
  EXPECT_EQ(Pixel(x0 - 2, y + 5), Black) << "the bet before stays black";
  EXPECT_EQ(Pixel(x1 + 1, y + 5), Black) << "the bet after stays black";
}

TEST_F(Highlight, EndingAtARunsFirstOffsetPaintsNothingOfIt) {
  view->HighlightStart = 6;
  view->HighlightEnd = 8;
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  EXPECT_TRUE(ColumnsOf(y - 1, 0, kSurfaceWidth, YellowPixel).empty());
  EXPECT_TRUE(ColumnsOf(y + 5, 0, kSurfaceWidth, YellowPixel).empty());
}

TEST_F(Highlight, ReversedLineShowsItsWholeHangingWord) {
  ASSERT_EQ(Layout({{0x31, 0x40, {Gimel, Gimel, Sp, Bet}}}), LayoutOk);
  view->HighlightStart = 3;
  view->HighlightEnd = 4;
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  // The word, 240..250, in blue on yellow; the run's second gimel too.
  EXPECT_EQ(ColumnsOf(kTop + 5, 240, 250, BluePixel), InkColumns(240, 10));
  EXPECT_EQ(Pixel(240, kTop + 5), YellowPixel);
  EXPECT_EQ(ColumnsOf(kTop + 5, 214, 238, BluePixel), InkColumns(226, 12));
  EXPECT_EQ(ColumnsOf(kTop + 5, 214, 238, Black), InkColumns(214, 12));
}

TEST_F(Highlight, KeepsThePointOfItsFirstLetter) {
  // Stored right to left: gimel, then bet with its qamats stored before it, then
  // alef; the line 30 wide ends at the pane's right edge, 250. A match that
  // starts at the bet leaves the qamats just before the range.
  ASSERT_EQ(Layout({{0x31, 0, {Gimel, 22, Bet, Alef}}}), LayoutOk);
  view->HighlightStart = 4;
  view->HighlightEnd = 6;
  EXPECT_EQ(PaintTextView(view, Erase::Yes), 0);
  EXPECT_EQ(ColumnsOf(kTop - 1, 0, kSurfaceWidth, YellowPixel).size(), 18u) << "bet and alef";
  EXPECT_EQ(Pixel(232, kTop - 1), YellowPixel);
  // The qamats below the bet (box 232..242) is redrawn over the yellow band.
  EXPECT_EQ(ColumnsOf(kTop + 14, 232, 250, BluePixel), (std::vector<int32_t>{236, 237}));
  EXPECT_EQ(ColumnsOf(kTop + 5, 220, 232, Black), InkColumns(220, 12)) << "the gimel stays black";
}

// ---------------------------------------------------------------------------
// The heading box.

TEST_F(Paint, FindsHeadingRecordsExactly) {
  struct Case {
    const char* name;
    std::vector<Record> records;
    int32_t title, subtitle;
  } cases[] = {
      {"title and subtitle", {{0xDC, 0, {Bet, Bet}}, {0xD1, 0, {Bet}}}, 2, 1},
      {"subtitle first", {{0xD1, 0, {Bet, Bet, Bet}}, {0x01, 0, {Bet}}}, 0, 3},
      {"0xDD is no title", {{0xDD, 0, {Bet}}, {0xD1, 0, {Bet}}}, 0, 0},
      {"a subtitle in third place is none", {{0xDC, 0, {Bet}}, {0x01, 0, {Bet}}, {0xD1, 0, {Bet}}}, 1, 0},
      {"a title alone", {{0xDC, 0, {Bet}}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LessonText* text = MakeLesson(c.records);
    HeadingRecord title, subtitle;
    FindHeadingRecords(text, &title, &subtitle);
    EXPECT_EQ(title.length, c.title);
    EXPECT_EQ(subtitle.length, c.subtitle);
    EXPECT_EQ(title.text != nullptr, c.title != 0);
    EXPECT_EQ(subtitle.text != nullptr, c.subtitle != 0);
    PlatFree(text);
  }
}

struct BoxCase {
  const char* name;
  int32_t width;
  std::vector<Record> records;
  PlatRect box;       // outer edges, right and bottom excluded
  int32_t titleX;     // left of the title's (or subtitle's) drawing box
  int32_t titleWidth;
};

TEST_F(Paint, HeadingBox) {
  const int32_t H = 268;
  const int32_t bottom = kTop + H - 2;
  const BoxCase cases[] = {
      // The smaller font is 12 high; b = 20 + 2 x (12 + 4) = 52.
      {"title and subtitle", 240, {{0xDC, 0, {Bet, Bet}}, {0xD1, 0, {Gimel}}, {0x01, 0, {Bet}}},
       {kLeft + 94, kTop + H - 24 - 12, kLeft + 94 + 52, bottom}, kLeft + 94 + 5 + 11, 20},
      {"a subtitle alone", 240, {{0xD1, 0, {Gimel}}, {0x01, 0, {Bet}}},
       {kLeft + 98, kTop + H - 12 - 12, kLeft + 98 + 44, bottom}, kLeft + 98 + 5 + 11, 12},
      // Wider than the pane allows: the box takes the pane's width and the
      // title, wider than the inside, is centred on it.
      {"a title as wide as the pane", 60, {{0xDC, 0, Repeat({Bet}, 6)}, {0x01, 0, {Bet}}},
       {kLeft, kTop + H - 12 - 12, kLeft + 60, bottom}, kLeft, 60},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeView(c.width, H);
    ASSERT_EQ(Layout(c.records), LayoutOk);
    FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatWhiteBrush);
    ShowHeadingBox(view);
    const PlatRect& b = c.box;
    const int32_t midY = (b.top + b.bottom) / 2;
    const uint32_t bands[] = {RedPixel, RedPixel, White, BluePixel, BluePixel};
    const bool sidesShow = c.width == 240;  // else the title's box covers them
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(testing::Message() << "band " << i);
      if (sidesShow) {
        EXPECT_EQ(Pixel(b.left + i, b.top + 5 + 1), bands[i]);
        EXPECT_EQ(Pixel(b.right - 1 - i, b.bottom - 5 - 1), bands[i]);
      }
      EXPECT_EQ(Pixel(b.left + 20, b.top + i), bands[i]);
      EXPECT_EQ(Pixel(b.left + 20, b.bottom - 1 - i), bands[i]);
    }
    EXPECT_EQ(Pixel(b.left - 1, midY), White);
    EXPECT_EQ(Pixel(b.right, midY), White);
    EXPECT_EQ(Pixel(b.left + 20, b.top - 1), White);
    EXPECT_EQ(Pixel(b.left + 20, b.bottom), White);
    // The first heading in red at the inside's top: ink rows 2..9 of a 12-cell.
    const int32_t inkRow = b.top + 5 + 4;
    std::vector<int32_t> red = ColumnsOf(inkRow, 0, kSurfaceWidth, RedPixel);
    std::vector<int32_t> expected;
    for (int32_t x = c.titleX; x < c.titleX + c.titleWidth; x += c.records[0].text[0] == Gimel ? 12 : 10) {
      expected = Join(expected, InkColumns(x, c.records[0].text[0] == Gimel ? 12 : 10));
    }
    if (sidesShow) {
      // The red bands of the frame on that row.
      expected = Join(expected, {b.left, b.left + 1, b.right - 2, b.right - 1});
    }
    EXPECT_EQ(red, expected);
    EXPECT_EQ(Pixel(c.titleX, inkRow), YellowPixel);
  }
}

TEST_F(Paint, NoHeadingsNoBox) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0x01, 0, {Bet}}}), LayoutOk);
  FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatWhiteBrush);
  ShowHeadingBox(view);
  EXPECT_TRUE(AllOf(0, 0, kSurfaceWidth, kSurfaceHeight, White));
  ShowHeadingBox(nullptr);
}

TEST_F(Paint, HeadingBoxRestoresFontAndMode) {
  MakeView(240, 268);
  ASSERT_EQ(Layout({{0xDC, 0, {Bet}}}), LayoutOk);
  PlatFont plain = nullptr;
  SelectStyleFont(view, 0x01);
  for (FontCacheEntry* e = view->FontCache; e; e = e->next) {
    if (e->key == 0x01) plain = e->font;
  }
  PlatSetBackMode(surface, PlatTransparent);
  ShowHeadingBox(view);
  EXPECT_EQ(PlatSetBackMode(surface, PlatTransparent), PlatTransparent);
  EXPECT_EQ(SelectStyleFont(view, 0x01), plain);
}

}  // namespace
