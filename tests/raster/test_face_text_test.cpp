// Text measured and drawn with the built-in test face, checked pixel by pixel.

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "platform/raster/test_face.h"
#include "tests/raster/raster_test_util.h"

namespace {

// These three advance by 8, 10 and 12 pixels in the test face, so a wrong letter or order shows in
// the widths.
const char16_t kAlef = 0x05D0, kBet = 0x05D1, kGimel = 0x05D2;
const char16_t kHiriq = 0x05B4;  // a point below
const char16_t kHolam = 0x05B9;  // a point above

// Selects the 16-pixel test font on a 60 by 24 surface. It stays selected during a test, so a test
// that selects another font puts this one back before deleting its own.
struct TextTest : testing::Test {
  PlatSurface s = RasterCreateSurface(60, 24);
  PlatFont font = TestFont();
  PlatFont previous = nullptr;
  void SetUp() override { previous = PlatSelectFont(s, font); }
  ~TextTest() override {
    PlatSelectFont(s, previous);
    PlatDeleteFont(font);
    PlatDeleteSurface(s);
  }
  // Measures on the fixture's surface and expects success; calls that should be refused go to
  // PlatTextExtent directly. The -1 would show a width that was not written.
  int32_t Extent(const std::u16string& text, int32_t max = 0, int32_t* fit = nullptr) {
    int32_t width = -1;
    EXPECT_TRUE(PlatTextExtent(s, text.data(), int32_t(text.size()), max, fit, &width));
    return width;
  }
};

TEST_F(TextTest, MetricsOfTheDefaultHeight) {
  PlatTextMetrics m{};
  ASSERT_TRUE(PlatGetTextMetrics(s, &m));
  EXPECT_EQ(m.height, 16);
  EXPECT_EQ(m.ascent, 13);
  EXPECT_EQ(m.descent, 3);
  EXPECT_EQ(m.maxCharWidth, 12);
  EXPECT_EQ(m.averageCharWidth, 8);
  EXPECT_EQ(m.charSet, PlatHebrewCharSet);
  EXPECT_FALSE(PlatGetTextMetrics(nullptr, &m));
}

TEST(TestFace, HeightAndWeightFollowTheRequest) {
  // Height 0 takes the default 16, -20 counts as 20, 1 is raised to 4 and 1000 is cut to 255. The
  // ascent is 13/16 of the cell, rounded to the nearest: 12 * 13 / 16 = 9.75 gives 10. Widths do
  // not follow the height; weights 700 and 800 add one pixel.
  struct Case {
    int32_t height, weight;
    int32_t cell, ascent, alefWidth, maxWidth;
  } cases[] = {
      {0, 400, 16, 13, 8, 12},   {16, 400, 16, 13, 8, 12}, {20, 400, 20, 16, 8, 12},
      {12, 700, 12, 10, 9, 13},  {-20, 800, 20, 16, 9, 13}, {1, 400, 4, 3, 8, 12},
      {1000, 400, 255, 207, 8, 12},
  };
  PlatSurface s = RasterCreateSurface(1, 1);
  for (const Case& c : cases) {
    PlatFont f = TestFont(c.height, c.weight);
    ASSERT_NE(f, nullptr);
    PlatFont old = PlatSelectFont(s, f);
    PlatTextMetrics m{};
    PlatGetTextMetrics(s, &m);
    int32_t w = 0;
    PlatTextExtent(s, &kAlef, 1, 0, nullptr, &w);
    EXPECT_EQ(m.height, c.cell) << c.height;
    EXPECT_EQ(m.ascent, c.ascent) << c.height;
    EXPECT_EQ(m.descent, c.cell - c.ascent) << c.height;
    EXPECT_EQ(w, c.alefWidth) << c.height;
    EXPECT_EQ(m.maxCharWidth, c.maxWidth) << c.height;
    PlatSelectFont(s, old);
    PlatDeleteFont(f);
  }
  PlatDeleteSurface(s);
}

TEST(TestFace, AdvanceTable) {
  // Widths run 8, 10, 12 and repeat over the letters, from 0x05D0 and from 0x00E0 alike. Points
  // advance by 0, but 0x05BE and 0x05C3, which lie among the points' codes, take 6.
  struct Case {
    char16_t unit;
    int32_t width;
  } cases[] = {
      {0x05D0, 8}, {0x05D1, 10}, {0x05D2, 12}, {0x05D3, 8}, {0x05EA, 12}, {0x00E0, 8},
      {0x00E1, 10}, {0x00FA, 12}, {'A', 9},    {'z', 7},    {'5', 7},     {' ', 4},
      {0x00A0, 4}, {'-', 6},     {0x4E00, 6},  {0x05BE, 6}, {0x05B4, 0},  {0x05B9, 0},
      {0x05BC, 0}, {0x05C7, 0},  {0x0301, 0},  {0x000A, 0}, {0x200F, 0},  {0x05C3, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TestFaceAdvance(c.unit, 400), c.width) << int(c.unit);
    // Bold adds a pixel to units that have width; a point must stay at 0 or it would push the next
    // letter along.
    EXPECT_EQ(TestFaceAdvance(c.unit, 700), c.width ? c.width + 1 : 0) << int(c.unit);
  }
}

TEST_F(TextTest, ExtentAddsAdvancesAndCountsWhatFits) {
  const std::u16string text = {kAlef, kBet, kGimel, u' '};  // 8 10 12 4
  // The units end at 8, 18, 30 and 34. A unit fits when its end is at most max, so 17 takes one,
  // 18 takes two and 33 still three. A max of -1 takes none.
  struct Case {
    int32_t max, fit;
  } cases[] = {{-1, 0}, {0, 0}, {7, 0}, {8, 1}, {17, 1}, {18, 2}, {30, 3}, {33, 3}, {34, 4}, {1000, 4}};
  for (const Case& c : cases) {
    int32_t fit = -1;
    EXPECT_EQ(Extent(text, c.max, &fit), 34) << c.max;  // always the whole text
    EXPECT_EQ(fit, c.fit) << c.max;
  }
  int32_t fit = -1;
  // Zero-advance units fit wherever the cumulative width still fits.
  EXPECT_EQ(Extent({kHiriq, kAlef}, 0, &fit), 8);
  EXPECT_EQ(fit, 1);
  EXPECT_EQ(Extent({kAlef, kHiriq, kHolam, kBet}, 8, &fit), 18);
  // Both points end at 8 like the alef before them, so three units fit; bet would end at 18.
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(Extent(u"", 5, &fit), 0);
  EXPECT_EQ(fit, 0);
  int32_t w = -1;
  EXPECT_FALSE(PlatTextExtent(s, u"a", -1, 0, nullptr, &w));
  EXPECT_FALSE(PlatTextExtent(s, nullptr, 2, 0, nullptr, &w));
  EXPECT_FALSE(PlatTextExtent(nullptr, u"a", 1, 0, nullptr, &w));
}

TEST_F(TextTest, TextAtAPointDrawsSolidBoxesOnTheAdvances) {
  PlatSetBackMode(s, PlatTransparent);
  const char16_t text[] = {kAlef, kBet};
  PlatDrawTextAt(s, 2, 1, nullptr, text, 2);
  // alef: advance 2..9, ink columns 3..8; bet: advance 10..19, ink 11..18; rows 3..13.
  EXPECT_EQ(Row(s, 3, 0, 22), "...######..########...");
  EXPECT_EQ(Row(s, 13, 0, 22), "...######..########...");
  EXPECT_EQ(Row(s, 2, 0, 22), std::string(22, '.'));
  EXPECT_EQ(Row(s, 14, 0, 22), std::string(22, '.'));
  // Ink starts two rows below the top of the cell, at 1 + 2 = 3, and stops before the baseline at
  // 1 + 13 = 14: 11 rows.
  EXPECT_EQ(Column(s, 5, 0, 18), "...###########....");
}

TEST_F(TextTest, OpaqueModeFillsTheTextBoxTransparentKeepsTheBackground) {
  PlatBrush grey = PlatCreateSolidBrush(PlatRgb(0x80, 0x80, 0x80));
  PlatRect all{0, 0, 60, 24};
  PlatFillRect(s, &all, grey);
  PlatSetTextColour(s, PlatRgb(0, 0, 255));
  PlatSetBackColour(s, PlatRgb(255, 255, 0));
  PlatSetBackMode(s, PlatOpaque);
  const char16_t text[] = {kAlef, u' ', kBet};  // 8 + 4 + 10 = 22
  PlatDrawTextAt(s, 1, 2, nullptr, text, 3);
  // Background and ink together fill the text box exactly, 22 wide and 16 high: columns 1..22,
  // rows 2..17.
  EXPECT_EQ(CountPixels(s, 0xFFFF00, 0, 0, 60, 24) + CountPixels(s, 0x0000FF, 0, 0, 60, 24),
            22 * 16);
  EXPECT_EQ(RasterPixel(s, 1, 2), 0xFFFF00u);    // the box's corner
  EXPECT_EQ(RasterPixel(s, 22, 17), 0xFFFF00u);  // its far corner
  EXPECT_EQ(RasterPixel(s, 23, 17), 0x808080u);
  EXPECT_EQ(RasterPixel(s, 0, 2), 0x808080u);
  EXPECT_EQ(RasterPixel(s, 1, 18), 0x808080u);
  EXPECT_EQ(RasterPixel(s, 3, 4), 0x0000FFu);    // ink

  PlatFillRect(s, &all, grey);
  PlatSetBackMode(s, PlatTransparent);
  PlatDrawTextAt(s, 1, 2, nullptr, text, 3);
  EXPECT_EQ(CountPixels(s, 0xFFFF00, 0, 0, 60, 24), 0);
  // Alef's ink is 6 wide and bet's 8, one pixel less than the advance on each side, over 11 rows;
  // the space adds none.
  EXPECT_EQ(CountPixels(s, 0x0000FF, 0, 0, 60, 24), (6 + 8) * 11);
  PlatDeleteBrush(grey);
}

TEST_F(TextTest, TextAtAPointIsClipped) {
  PlatRect clip{0, 0, 5, 10};
  const char16_t text[] = {kAlef};
  PlatDrawTextAt(s, 2, 1, &clip, text, 1);  // opaque white on white, black ink
  // The ink would cover columns 3..8 and rows 3..13. The clip leaves columns 3..4 and rows 3..9,
  // the 2 * 7 pixels counted below.
  EXPECT_EQ(Row(s, 3, 0, 12), "...##.......");
  EXPECT_EQ(Column(s, 3, 0, 16), "...#######......");
  PlatDrawTextAt(s, 40, 30, nullptr, text, 1);  // wholly outside: nothing
  EXPECT_EQ(CountPixels(s, 0, 0, 0, 60, 24), 2 * 7);
}

TEST_F(TextTest, CentredTextSitsInTheMiddleOfTheBoxAndIsClippedToIt) {
  PlatSetBackColour(s, PlatRgb(255, 255, 0));
  const char16_t text[] = {kAlef, kBet};  // 18 wide, 16 high
  PlatRect box{0, 0, 41, 21};
  PlatDrawTextCentred(s, text, 2, &box);
  // x = (41 - 18) / 2 = 11 (half a pixel dropped to the left), top = (21 - 16) / 2 = 2.
  EXPECT_EQ(RasterPixel(s, 10, 2), 0xFFFFFFu);
  EXPECT_EQ(RasterPixel(s, 11, 2), 0xFFFF00u);
  EXPECT_EQ(RasterPixel(s, 28, 17), 0xFFFF00u);
  EXPECT_EQ(RasterPixel(s, 29, 17), 0xFFFFFFu);
  EXPECT_EQ(RasterPixel(s, 11, 1), 0xFFFFFFu);
  EXPECT_EQ(RasterPixel(s, 11, 18), 0xFFFFFFu);
  // 'o' is the yellow of the text box. It shows in the blank column on each side of a letter, so
  // two meet between alef and bet.
  EXPECT_EQ(Row(s, 4, 10, 30), ".o######oo########o.");

  // A box narrower than the text: the line stays centred and is cut at the box.
  PlatSurface t = RasterCreateSurface(30, 20);
  PlatFont old = PlatSelectFont(t, font);
  PlatRect narrow{5, 0, 15, 16};  // 10 wide: x = 5 + (10 - 18) / 2 = 1
  PlatDrawTextCentred(t, text, 2, &narrow);
  // alef's ink 2..7 and bet's 10..17, cut at 5 and 15.
  EXPECT_EQ(Row(t, 5, 0, 20), ".....###..#####.....");
  PlatSelectFont(t, old);
  PlatDeleteSurface(t);
}

TEST_F(TextTest, APointAloneIsCentredInTheBoxItIsGiven) {
  PlatSetBackMode(s, PlatTransparent);
  // The box 8..11 of a point at the left edge of a letter: ink 2 wide at 8..9.
  PlatRect box{8, 0, 11, 16};
  // A point has no width, so its origin is the middle of the box, 8 + 3 / 2 = 9, and its ink
  // starts one pixel to the left.
  PlatDrawTextCentred(s, &kHiriq, 1, &box);
  EXPECT_EQ(Row(s, 14, 6, 13), "..##...");
  EXPECT_EQ(Row(s, 15, 6, 13), "..##...");
  EXPECT_EQ(CountPixels(s, 0, 0, 0, 60, 24), 4);
  // In the 12-pixel box of a letter from 18 to 30: ink at 23..24, above.
  PlatRect letter{18, 0, 30, 16};
  PlatDrawTextCentred(s, &kHolam, 1, &letter);
  EXPECT_EQ(Row(s, 0, 18, 30), ".....##.....");
  EXPECT_EQ(Row(s, 1, 18, 30), ".....##.....");
  EXPECT_EQ(CountPixels(s, 0, 0, 0, 60, 24), 8);
}

TEST_F(TextTest, PointsInARunCentreOnTheLetterBeforeThem) {
  PlatSetBackMode(s, PlatTransparent);
  // The holam follows another point but still belongs to bet, the last unit with width: the middle
  // is 10 + 10 / 2 = 15, giving ink at 14..15. Points do not move the next letter, so alef starts
  // where bet ends, at 20.
  const char16_t text[] = {kHiriq, kBet, kHiriq, kHolam, kAlef};
  PlatDrawTextAt(s, 10, 0, nullptr, text, 5);
  // Leading point: the zero-width box at x = 10, ink 9..10.
  // bet 10..19 (ink 11..18), its points centred at 14..15; alef 20..27 (ink 21..26).
  EXPECT_EQ(Row(s, 0, 8, 30), "......##..............");
  EXPECT_EQ(Row(s, 5, 8, 30), "...########..######...");
  EXPECT_EQ(Row(s, 14, 8, 30), ".##...##..............");
  EXPECT_EQ(Row(s, 15, 8, 30), ".##...##..............");
}

TEST_F(TextTest, UnderlineRunsUnderTheAdvances) {
  PlatFont underlined = TestFont(0, PlatWeightNormal, true);
  PlatSelectFont(s, underlined);
  PlatSetBackMode(s, PlatTransparent);
  const char16_t text[] = {kAlef, u' '};
  PlatDrawTextAt(s, 1, 0, nullptr, text, 2);
  // The space has no ink but is underlined too: 8 + 4 = 12 columns from x = 1. The rows checked
  // next show that the line is one pixel thick.
  EXPECT_EQ(Row(s, 14, 0, 15), ".############..");  // row ascent + 1, advances 1..12
  EXPECT_EQ(Row(s, 13, 0, 15), "...............");
  EXPECT_EQ(Row(s, 15, 0, 15), "...............");
  PlatSelectFont(s, font);
  PlatDeleteFont(underlined);
}

TEST_F(TextTest, BoldIsOnePixelWider) {
  PlatFont bold = TestFont(0, PlatWeightBold);
  PlatSelectFont(s, bold);
  PlatSetBackMode(s, PlatTransparent);
  PlatDrawTextAt(s, 0, 0, nullptr, &kAlef, 1);
  // Advance and ink both grow by one: 9 columns, with ink at 1..7.
  EXPECT_EQ(Row(s, 5, 0, 10), ".#######..");
  EXPECT_EQ(Extent({kAlef, kBet}), 9 + 11);
  PlatSelectFont(s, font);
  PlatDeleteFont(bold);
}

TEST_F(TextTest, InkIsTheTextColour) {
  PlatSetTextColour(s, PlatRgb(0x11, 0x22, 0x33));
  PlatDrawTextAt(s, 0, 0, nullptr, &kAlef, 1);
  EXPECT_EQ(RasterPixel(s, 1, 2), 0x112233u);
  EXPECT_EQ(RasterPixel(s, 0, 2), 0xFFFFFFu);
}

TEST_F(TextTest, NothingToDrawIsHarmless) {
  PlatRect box{0, 0, 10, 10};
  PlatDrawTextCentred(s, nullptr, 3, &box);
  PlatDrawTextCentred(s, u"a", 0, &box);
  PlatDrawTextCentred(s, u"a", 1, nullptr);
  PlatDrawTextCentred(nullptr, u"a", 1, &box);
  PlatDrawTextAt(s, 0, 0, nullptr, u"a", -4);
  PlatDrawTextAt(nullptr, 0, 0, nullptr, u"a", 1);
  // With right below left and bottom above top, the rectangle holds no pixels, whether it serves
  // as the box or as the clip.
  PlatRect reversed{10, 10, 0, 0};
  PlatDrawTextCentred(s, u"a", 1, &reversed);
  PlatDrawTextAt(s, 0, 0, &reversed, u"a", 1);
  EXPECT_EQ(CountPixels(s, 0xFFFFFF, 0, 0, 60, 24), 60 * 24);
}

TEST(Fonts, TestFaceNameSelectsTheTestFace) {
  PlatFontRequest r = FontRequest(PLAT_TEST_FACE_NAME, 16);
  PlatFont f = PlatCreateFont(&r);
  ASSERT_NE(f, nullptr);
  PlatDeleteFont(f);
  EXPECT_EQ(PlatCreateFont(nullptr), nullptr);
  PlatDeleteFont(nullptr);
  // A name filling the whole field without its terminator is cut, not overread.
  PlatFontRequest full{};
  for (char16_t& c : full.faceName) c = u'x';
  PlatFont g = PlatCreateFont(&full);
  PlatDeleteFont(g);
}

}  // namespace

namespace {

TEST(ExtremeCoordinates, DrawNothingAndNeverOverflow) {
  PlatSurface s = RasterCreateSurface(20, 20);
  // Underlined, so the position of the line is worked out at the extreme coordinates too.
  PlatFont font = TestFont(0, PlatWeightNormal, true);
  PlatFont old = PlatSelectFont(s, font);
  const char16_t text[] = {0x05D0, 0x05B4, 0x05D1};
  const int32_t big = INT32_MAX, small = INT32_MIN;
  PlatDrawTextAt(s, big, big, nullptr, text, 3);
  PlatDrawTextAt(s, small, small, nullptr, text, 3);
  PlatDrawTextAt(s, small, 0, nullptr, text, 3);
  // Its width, INT32_MAX - INT32_MIN = 2^32 - 1, does not fit in 32 signed bits, so sizes and
  // middles have to be computed in a wider type.
  PlatRect huge{small, small, big, big};
  PlatDrawTextCentred(s, text, 3, &huge);  // centred far away from the surface
  PlatRect far{big - 5, big - 5, big, big};
  PlatDrawTextCentred(s, text, 3, &far);
  PlatRectangle(s, small, small, big, big);
  PlatRectangle(s, big - 1, big - 1, big, big);
  PlatFillRect(s, &huge, PlatStockBrush(PlatWhiteBrush));
  PlatCopySurface(s, big, big, big, big, s, small, small);
  int32_t width = 0, fit = 0;
  // 70000 units also go past a 16-bit count, and the 840000 pixels they add up to must come back
  // exact.
  std::u16string many(70000, u'\u05D2');  // 12 each: past 2^19 in all
  EXPECT_TRUE(PlatTextExtent(s, many.data(), int32_t(many.size()), big, &fit, &width));
  EXPECT_EQ(width, 12 * 70000);
  EXPECT_EQ(fit, 70000);
  PlatSelectFont(s, old);
  PlatDeleteFont(font);
  PlatDeleteSurface(s);
}

}  // namespace
