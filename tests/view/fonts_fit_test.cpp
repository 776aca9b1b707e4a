// The font cache, the width tables and the two ways of fitting text.

#include <algorithm>
#include <random>

#include "tests/view/view_fixture.h"

namespace {

// Helpers that look at the outcome from different sides: the height comes from the font really
// selected on the surface, the count from walking the view's cache list, the widths from the
// view's current table. WidthOf needs a font selected first, since the table may be null, and a
// code inside the table's range.
class Fonts : public PaneTest {
 protected:
  int32_t SelectedHeight() {
    PlatTextMetrics m = {};
    EXPECT_TRUE(PlatGetTextMetrics(surface, &m));
    return m.height;
  }
  int CacheEntries() const {
    int n = 0;
    for (FontCacheEntry* e = view->FontCache; e; e = e->next) ++n;
    return n;
  }
  uint16_t WidthOf(BookCode code) const { return view->WidthTable[code - FirstWidthCode]; }
};

TEST_F(Fonts, SizesFollowTheStyleKey) {
  struct Case {
    int32_t size;
    uint8_t key;
    int32_t height;
  } cases[] = {
      {16, 0x04, 20}, {16, 0x02, 12}, {16, 0x01, 16}, {16, 0x06, 20},
      {10, 0x04, 12}, {10, 0x02, 7},  {10, 0x01, 10},
      {0, 0x04, 20},  {0, 0x02, 14},  {0, 0x01, 16},  // 0: the default cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " key " << int(c.key));
    font.Size = c.size;
    MakeView(240, 268);
    SelectStyleFont(view, c.key);
    EXPECT_EQ(SelectedHeight(), c.height);
  }
}

TEST_F(Fonts, BoldKeysAreHeavierAndOnlyLargerBoldIsBlue) {
  MakeView(240, 268);
  SelectStyleFont(view, 0x08);
  EXPECT_EQ(WidthOf(Bet), 11) << "the test face's bold adds a pixel";
  SelectStyleFont(view, 0x01);
  EXPECT_EQ(WidthOf(Bet), 10);

  // Blue needs both 0x04 and 0x08 along with 0x100: 0x10C has them, 0x108 and 0x104 have one each.
  struct Case {
    int style;
    PlatColour colour;
  } cases[] = {{0x10C, ColourBlue}, {0x1DC, ColourBlue}, {0x10A, ColourBlack},
               {0x108, ColourBlack}, {0x104, ColourBlack}, {0x301, ColourBlack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    // Red is expected in none of the cases, so black afterwards proves that the colour was set and
    // not just left.
    PlatSetTextColour(surface, ColourRed);
    SelectStyleFont(view, c.style);
    // PlatSetTextColour returns the colour it replaces, which makes this a way to read the one
    // SelectStyleFont chose.
    EXPECT_EQ(PlatSetTextColour(surface, ColourRed), c.colour);
  }
  // Without 0x100 or 0x200 the colour stays.
  PlatSetTextColour(surface, ColourRed);
  SelectStyleFont(view, 0x0C);
  EXPECT_EQ(PlatSetTextColour(surface, ColourRed), ColourRed);
}

TEST_F(Fonts, WidthsAreMeasuredOncePerFont) {
  MakeView(240, 268);
  SelectStyleFont(view, 0x01);
  uint16_t* table = view->WidthTable;
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(WidthOf(Bet), 10);
  // A planted wrong width: it survives for as long as the table is reused, and a fresh measurement
  // would bring back 10.
  table[Bet - FirstWidthCode] = 77;  // would be overwritten by a new measurement

  SelectStyleFont(view, 0x04);
  SelectStyleFont(view, 0x01);
  EXPECT_EQ(view->WidthTable, table);
  EXPECT_EQ(WidthOf(Bet), 77);
  EXPECT_EQ(CacheEntries(), 2);

  RemakeViewFonts(view);
  // Remaking keeps the entry and its table but puts two marker values in the first slots. They
  // make the next selection measure again, which is why 77 turns into 10 while the count of
  // entries stays 2.
  EXPECT_EQ(table[0], WidthsNotBuiltFirst);
  EXPECT_EQ(table[1], WidthsNotBuiltSecond);
  SelectStyleFont(view, 0x01);
  EXPECT_EQ(WidthOf(Bet), 10);
  EXPECT_EQ(CacheEntries(), 2);
}

TEST_F(Fonts, ReleasedFontsAreMadeAgainOnSelection) {
  MakeView(240, 268);
  SelectStyleFont(view, 0x01);
  SelectStyleFont(view, 0x02);
  ReleaseViewFonts(view);
  // Releasing drops the fonts and keeps the entries, so a later selection has to create the font
  // anew for an entry that already exists.
  for (FontCacheEntry* e = view->FontCache; e; e = e->next) EXPECT_EQ(e->font, nullptr);
  SelectStyleFont(view, 0x02);
  EXPECT_EQ(SelectedHeight(), 12);
  EXPECT_EQ(WidthOf(Bet), 10);
}

TEST_F(Fonts, WidthTableCodes) {
  struct Case {
    int32_t base;
    BookCode code;
    uint16_t width;
  } cases[] = {
      {CodeBaseUnicode, 97, 8},  {CodeBaseUnicode, 99, 12},
      {CodeBaseUnicode, 16, 10},  // a pair measures as its letter, U+05DA
      {CodeBaseUnicode, 22, 0},  {CodeBaseUnicode, 31, 0},
      {CodeBaseUnicode, 32, 4},  {CodeBaseUnicode, 65, 6},  // U+FB2A: not a letter of the face
      {CodeBaseUnicode, 124, 6}, {CodeBaseUnicode, 127, 0},
      {CodeBaseWindows1255, 97, 8}, {CodeBaseWindows1255, 98, 10},
      {CodeBaseWindows1255, 16, 10},  // 234: U+00EA
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " code " << int(c.code));
    reading.codeBase = c.base;
    MakeView(240, 268);
    SelectStyleFont(view, 0x01);
    EXPECT_EQ(WidthOf(c.code), c.width);
  }
}

TEST_F(Fonts, NoMemoryForAnEntryLeavesFontAndTableAsTheyWere) {
  MakeView(240, 268);
  PlatFontRequest request = {};
  std::u16string(PLAT_TEST_FACE_NAME).copy(request.faceName, 31);
  request.height = 30;
  PlatFont own = PlatCreateFont(&request);
  ASSERT_NE(own, nullptr);
  PlatSelectFont(surface, own);

  PlatTestFailAllocation(0);
  EXPECT_EQ(SelectStyleFont(view, 0x01), nullptr);
  EXPECT_EQ(view->FontCache, nullptr);
  EXPECT_EQ(view->WidthTable, nullptr);
  EXPECT_EQ(PlatSelectFont(surface, nullptr), nullptr);
  EXPECT_EQ(SelectedHeight(), 30);

  // The next selection makes the entry.
  EXPECT_EQ(SelectStyleFont(view, 0x01), own);
  EXPECT_NE(view->WidthTable, nullptr);
  PlatSelectFont(surface, own);
  DestroyTextView(view, FreeRecord::Yes);
  view = nullptr;
  PlatDeleteFont(own);
}

TEST_F(Fonts, NoViewSelectsNothing) { EXPECT_EQ(SelectStyleFont(nullptr, 1), nullptr); }

// ---------------------------------------------------------------------------
// Fitting.

struct FitCase {
  const char* name;
  Bytes text;
  // The first pair goes in, the second is expected back in the same two variables.
  int32_t maxWidth, count;
  int32_t fitted, width;
};

TEST_F(Fonts, FitByWidthTable) {
  MakeView(240, 268);
  SelectStyleFont(view, 0x01);
  // Bet is 10 wide, Gimel 12, a space 4, points 0. So Bet, space and Gimel make 26, and with a
  // maximum of 20 two Bets fill the line, the two points after them still fit, and the next Bet
  // would make 30: four characters taken.
  const FitCase cases[] = {
      {"maximum 0 takes leading points", {22, 23, Bet, 22}, 0, 4, 2, 0},
      {"maximum 0x7FFF takes all up to the count", {Bet, Sp, Gimel, Alef}, 0x7FFF, 3, 3, 26},
      {"stops before the character that passes", {Bet, Bet, Bet}, 25, 3, 2, 20},
      {"takes the points after the last that fits", {Bet, Bet, 22, 23, Bet}, 20, 5, 4, 20},
      {"codes below 16 and from 128 are free", {5, Bet, 200, Bet}, 10, 4, 3, 10},
      {"stops at the text's end", {Bet, 0, Bet, Bet, Bet, Bet, Bet, Bet, Bet}, 0x7FFF, 9, 1, 10},
      {"a negative maximum is no room at all", {22, Bet, Bet}, -5, 3, 1, 0},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh copies for each case, because the fit overwrites both with its results.
    int32_t width = c.maxWidth, count = c.count;
    FitByWidthTable(view->FitTable, c.text.c_str(), &width, &count);
    EXPECT_EQ(count, c.fitted);
    EXPECT_EQ(width, c.width);
  }
  int32_t width = 50, count = 3;
  FitByWidthTable(nullptr, Bytes{Bet, Bet}.c_str(), &width, &count);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(count, 3) << "without a table the count stays";
}

// The table fit adds no width for the vowel points and for codes outside the
// table without testing each character; it must still stop exactly where the
// plain character-by-character rule does, or line tables would change. So
// must the fit that reads a text from its end back.
TEST_F(Fonts, FitByWidthTableStopsWhereThePlainRuleDoes) {
  uint16_t table[WidthTableSize];
  // Widths run from 1 to 13 and are never 0, so a point that is charged by mistake shows up in the
  // sum.
  for (int i = 0; i < WidthTableSize; ++i) table[i] = uint16_t(1 + i % 13);
  table[22 - FirstWidthCode] = 9;  // a table not built here may give a point a width
  uint32_t fit[FitTableSize];
  MakeFitTable(table, fit);
  // The reference: one character at a time. Free codes are passed without a width test, so they
  // are taken even when the room is used up. The break leaves n on the character that did not fit,
  // which makes it the count.
  auto plainFit = [&table](const Bytes& text, int32_t maxWidth, int32_t* count) {
    int32_t taken = 0, n = 0;
    for (; n < *count && text[size_t(n)] != 0; ++n) {
      const BookCode b = text[size_t(n)];
      if (b < FirstWidthCode || b >= FirstWidthCode + WidthTableSize || IsVowelPoint(b)) continue;
      if (taken + table[b - FirstWidthCode] > maxWidth) break;
      taken += table[b - FirstWidthCode];
    }
    *count = n;
    return taken;
  };
  // A fixed seed, so a failing round can be repeated exactly.
  std::mt19937 random(17);
  for (int round = 0; round < 200; ++round) {
    Bytes text;
    const int length = int(random() % 90);
    // Codes from 1 to 255: the text has no 0 before the one appended below.
    for (int i = 0; i < length; ++i) text += BookCode(1 + random() % 255);
    // Bytes after the text's end, up to the largest count: read in a block
    // that holds the end, they must not be taken.
    text += BookCode(0);
    while (text.size() < 100) text += BookCode(random() % 256);
    // Starts at -1 to cover the negative maximum, which the reference receives as 0.
    for (int32_t maxWidth = -1; maxWidth < 400; maxWidth += 1 + int32_t(random() % 7)) {
      SCOPED_TRACE(testing::Message() << "round " << round << " width " << maxWidth);
      // At most 99, within the 100 bytes filled above.
      int32_t count = int32_t(random() % 100), expectedCount = count;
      int32_t width = maxWidth;
      const int32_t expectedWidth = plainFit(text, std::max(maxWidth, 0), &expectedCount);
      int32_t backCount = count, backWidth = width;
      FitByWidthTable(fit, text.c_str(), &width, &count);
      ASSERT_EQ(count, expectedCount);
      ASSERT_EQ(width, expectedWidth);
      // The same characters kept last first, read back from their end; a
      // letter after the end must not be read.
      const Bytes back = Bytes(text.rbegin(), text.rend()) + BookCode(Alef);
      // The pointer stands just past the reversed characters, on the added Alef. Reading backwards
      // from there meets text[0] first, so count and width must match the forward fit.
      FitBackByWidthTable(fit, back.data() + text.size(), &backWidth, &backCount);
      ASSERT_EQ(backCount, expectedCount);
      ASSERT_EQ(backWidth, expectedWidth);
    }
  }
}

TEST_F(Fonts, MeasureFitCountsWholeCharactersFromTheStart) {
  struct Case {
    FitCase fit;
    int32_t base;
    bool reverse;
  } cases[] = {
      {{"one unit each", {Alef, Bet, Gimel}, 20, 3, 2, 18}, CodeBaseUnicode, false},
      {{"reverse puts the last units first", {Alef, Bet, Gimel}, 20, 3, 2, 18}, CodeBaseUnicode, true},
      {{"reverse, all fit", {Gimel, Alef, Bet}, 30, 3, 3, 30}, CodeBaseUnicode, true},
      {{"a pair is one character of two units", {16, Alef}, 12, 2, 1, 10}, CodeBaseUnicode, false},
      {{"half a pair does not fit", {16, Alef}, 5, 2, 0, 0}, CodeBaseUnicode, false},
      {{"a pair, reversed", {Alef, 16, Bet}, 18, 3, 2, 18}, CodeBaseUnicode, true},
      {{"a dropped point is taken with its letter", {Alef, 22, Bet, Gimel}, 18, 4, 3, 18},
       CodeBaseWindows1255, false},
      {{"dropped points, reversed", {Alef, 22, Bet, 23, Gimel}, 18, 5, 4, 18},
       CodeBaseWindows1255, true},
      {{"a negative maximum is no room", {Alef}, -3, 1, 0, 0}, CodeBaseUnicode, false},
      {{"stops at the text's end", {Alef}, 100, 5, 1, 8}, CodeBaseUnicode, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fit.name);
    reading.codeBase = c.base;
    reading.order = c.reverse ? ReadingOrder::Reversed : ReadingOrder::AsStored;
    MakeView(240, 268);
    PlatFont kept = SelectStyleFont(view, 0x01);
    int32_t width = c.fit.maxWidth, count = c.fit.count;
    MeasureFit(surface, reading, c.fit.text.c_str(), &width, &count);
    EXPECT_EQ(count, c.fit.fitted);
    EXPECT_EQ(width, c.fit.width);
    PlatSelectFont(surface, kept);
  }
}

TEST_F(Fonts, MeasureFitAgreesWithTheTableOnLongTexts) {
  MakeView(240, 268);
  SelectStyleFont(view, 0x01);
  Bytes text;
  for (int i = 0; i < 300; ++i) text += BookCode(i % 7 == 0 ? Sp : i % 11 == 0 ? 22 : 97 + i % 27);
  for (int32_t maxWidth : {0, 7, 100, 399, 400, 1000, 2000, 0x7FFF}) {
    SCOPED_TRACE(maxWidth);
    int32_t w1 = maxWidth, n1 = int32_t(text.size());
    int32_t w2 = maxWidth, n2 = int32_t(text.size());
    MeasureFit(surface, reading, text.c_str(), &w1, &n1);
    FitByWidthTable(view->FitTable, text.c_str(), &w2, &n2);
    EXPECT_EQ(w1, w2);
    // The platform stops at the first unit that passes; the table takes the
    // points after the last that fits as well.
    int32_t n = n1;
    while (n < int32_t(text.size()) && IsVowelPoint(text[n])) ++n;
    EXPECT_EQ(n, n2);
  }
}

}  // namespace
