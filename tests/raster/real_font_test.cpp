// Installed fonts (culmus, fonts-dejavu-core): sizes, metrics and drawing checked
// for sanity, not for exact pixels. A test whose font is not installed is skipped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/font_list.h"
#include "platform/raster/surface.h"
#include "tests/raster/raster_test_util.h"

namespace {

struct Probe {
  PlatSurface s = RasterCreateSurface(200, 60);
  PlatFont font = nullptr;
  PlatFont previous = nullptr;
  explicit Probe(const PlatFontRequest& r) {
    font = PlatCreateFont(&r);
    if (font) previous = PlatSelectFont(s, font);
  }
  ~Probe() {
    if (font) PlatSelectFont(s, previous);
    PlatDeleteFont(font);
    PlatDeleteSurface(s);
  }
  PlatTextMetrics Metrics() {
    PlatTextMetrics m{};
    PlatGetTextMetrics(s, &m);
    return m;
  }
  int32_t Width(const std::u16string& text) {
    int32_t w = -1;
    PlatTextExtent(s, text.data(), int32_t(text.size()), 0, nullptr, &w);
    return w;
  }
};

// The book's three reading fonts that are installed here.
std::vector<std::u16string> ReadingFonts() {
  std::vector<std::u16string> found;
  for (const char16_t* family : {u"David CLM", u"Frank Ruehl CLM", u"DejaVu Sans"}) {
    if (RasterFamilyInstalled(family)) found.push_back(family);
  }
  return found;
}

#define SKIP_WITHOUT(family) \
  if (!RasterFamilyInstalled(family)) GTEST_SKIP() << "font not installed"
#define SKIP_WITHOUT_ANY(families) \
  if ((families).empty()) GTEST_SKIP() << "no reading font installed"

TEST(RealFonts, CellHeightComesClosestToTheRequest) {
  std::vector<std::u16string> families = ReadingFonts();
  SKIP_WITHOUT_ANY(families);
  for (const std::u16string& family : families) {
    for (int32_t height : {10, 12, 14, 16, 18, 20, 24, 30}) {
      Probe p(FontRequest(family, height));
      ASSERT_NE(p.font, nullptr);
      PlatTextMetrics m = p.Metrics();
      EXPECT_LE(std::abs(m.height - height), 1) << height;
      EXPECT_EQ(m.height, m.ascent + m.descent);
      EXPECT_GT(m.ascent, m.descent);
      EXPECT_GT(m.maxCharWidth, 0);
      EXPECT_GT(m.averageCharWidth, 0);
      EXPECT_LE(m.averageCharWidth, m.maxCharWidth);
    }
  }
}

TEST(RealFonts, HebrewLettersHaveAdvancesAndPointsHaveNone) {
  std::vector<std::u16string> families = ReadingFonts();
  SKIP_WITHOUT_ANY(families);
  for (const std::u16string& family : families) {
    Probe p(FontRequest(family, 16));
    ASSERT_NE(p.font, nullptr);
    for (char16_t letter = 0x05D0; letter <= 0x05EA; ++letter) {
      int32_t w = p.Width({letter});
      EXPECT_GT(w, 2) << int(letter);
      EXPECT_LT(w, 16) << int(letter);
    }
    for (char16_t point : {0x05B0, 0x05B4, 0x05B7, 0x05B8, 0x05B9, 0x05BC}) {
      EXPECT_EQ(p.Width({point}), 0) << int(point);
    }
    // Advances add up, unit by unit, with no kerning.
    std::u16string word = u"\u05E9\u05DC\u05D5\u05DD";
    int32_t sum = 0;
    for (char16_t c : word) sum += p.Width({c});
    EXPECT_EQ(p.Width(word), sum);
  }
}

TEST(RealFonts, EmptyFaceWithTheHebrewCharacterSetCoversHebrew) {
  SKIP_WITHOUT_ANY(ReadingFonts());
  Probe p(FontRequest(u"", 16, PlatWeightNormal, false, PlatHebrewCharSet));
  ASSERT_NE(p.font, nullptr);
  PlatSetBackMode(p.s, PlatTransparent);
  PlatDrawTextAt(p.s, 10, 10, nullptr, u"\u05D0", 1);
  // A real alef, not a missing-glyph box: ink, and not a hollow rectangle.
  int ink = 200 * 60 - CountPixels(p.s, 0xFFFFFF, 0, 0, 200, 60);
  EXPECT_GT(ink, 10);
  EXPECT_GT(p.Width(u"\u05D0"), 0);
}

TEST(RealFonts, BoldChoosesTheBoldFace) {
  // DejaVu Sans Bold has the same vertical metrics as the book weight, wider letters.
  SKIP_WITHOUT(u"DejaVu Sans");
  for (std::u16string family : {u"DejaVu Sans"}) {
    Probe normal(FontRequest(family, 20, PlatWeightNormal));
    Probe bold(FontRequest(family, 20, PlatWeightBold));
    Probe heavy(FontRequest(family, 20, PlatWeightHeavy));
    std::u16string text = u"\u05D0\u05D1\u05D2\u05D3\u05D4 Abc";
    EXPECT_GT(bold.Width(text), normal.Width(text));
    EXPECT_GT(heavy.Width(text), normal.Width(text));
    EXPECT_EQ(bold.Metrics().height, normal.Metrics().height);
  }
}

TEST(RealFonts, PointIsCentredInItsBoxWhateverTheFont) {
  // DejaVu puts a point's ink off its origin, Culmus on it; either way a point
  // drawn alone in a box has its ink centred in that box.
  std::vector<std::u16string> families = ReadingFonts();
  SKIP_WITHOUT_ANY(families);
  for (const std::u16string& family : families) {
    for (char16_t point : {0x05B4, 0x05B9, 0x05B7}) {
      Probe p(FontRequest(family, 24));
      ASSERT_NE(p.font, nullptr);
      PlatSetBackMode(p.s, PlatTransparent);
      PlatRect box{40, 0, 60, 40};
      PlatDrawTextCentred(p.s, &point, 1, &box);
      int32_t left = 200, right = -1;
      for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 200; ++x)
          if (RasterPixel(p.s, x, y) != 0xFFFFFF) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      ASSERT_GE(right, left) << "no ink for " << int(point);
      int32_t margin = (left - 40) - (60 - 1 - right);
      EXPECT_LE(std::abs(margin), 1) << int(point) << " ink " << left << ".." << right;
    }
  }
}

TEST(RealFonts, AntiAliasedInkBlendsInTheTextColour) {
  SKIP_WITHOUT(u"DejaVu Sans");
  Probe p(FontRequest(u"DejaVu Sans", 20));
  ASSERT_NE(p.font, nullptr);
  PlatSetTextColour(p.s, PlatRgb(0, 0, 255));
  PlatSetBackMode(p.s, PlatTransparent);
  PlatDrawTextAt(p.s, 5, 5, nullptr, u"\u05E9O", 2);
  int solid = 0, partial = 0, other = 0;
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 0; x < 200; ++x) {
      uint32_t px = RasterPixel(p.s, x, y);
      if (px == 0xFFFFFF) continue;
      uint32_t r = px >> 16, g = (px >> 8) & 0xFF, b = px & 0xFF;
      if (px == 0x0000FF) ++solid;
      else if (r == g && b == 0xFF) ++partial;  // between white and blue
      else ++other;
    }
  EXPECT_GT(solid, 0);
  EXPECT_GT(partial, 0);
  EXPECT_EQ(other, 0);
}

TEST(RealFonts, FontsOfTheSameFaceAndSizeShareTheirGlyphs) {
  SKIP_WITHOUT(u"DejaVu Sans");
  Probe a(FontRequest(u"DejaVu Sans", 16));
  Probe b(FontRequest(u"DejaVu Sans", 16, PlatWeightNormal, true));
  ASSERT_NE(a.font, nullptr);
  EXPECT_EQ(a.Width(u"abc"), b.Width(u"abc"));
  // Underline: b draws a row a does not.
  PlatDrawTextAt(a.s, 0, 0, nullptr, u"ab", 2);
  PlatDrawTextAt(b.s, 0, 0, nullptr, u"ab", 2);
  EXPECT_GT(CountPixels(a.s, 0xFFFFFF, 0, 0, 200, 60), CountPixels(b.s, 0xFFFFFF, 0, 0, 200, 60));
}

TEST(RealFonts, TheDefaultFontDrawsText) {
  SKIP_WITHOUT_ANY(ReadingFonts());
  PlatSurface s = RasterCreateSurface(100, 30);
  PlatTextMetrics m{};
  ASSERT_TRUE(PlatGetTextMetrics(s, &m));  // nothing selected: the default font
  EXPECT_EQ(m.height, 16);
  PlatDrawTextAt(s, 0, 0, nullptr, u"Hello \u05E9\u05DC\u05D5\u05DD", 10);
  EXPECT_GT(100 * 30 - CountPixels(s, 0xFFFFFF, 0, 0, 100, 30), 20);
  PlatDeleteSurface(s);
}

// The font a surface had before its first selection is handed out without its
// face being made; selected back onto another surface, it must still measure
// and draw as the default font. (CTest runs each test in a process of its own,
// so here the default face is first made through that handed-out font.)
TEST(RealFonts, TheFontASurfaceHadBeforeAnySelectionWorksWhenSelectedBack) {
  SKIP_WITHOUT(u"David CLM");
  Probe reading(FontRequest(u"David CLM", 20));
  ASSERT_NE(reading.font, nullptr);
  PlatSurface other = RasterCreateSurface(100, 30);
  PlatSelectFont(other, reading.previous);
  int32_t width = -1;
  ASSERT_TRUE(PlatTextExtent(other, u"abc", 3, 0, nullptr, &width));
  PlatTextMetrics m{};
  ASSERT_TRUE(PlatGetTextMetrics(other, &m));
  EXPECT_EQ(m.height, 16);  // the default font's, not the reading font's
  PlatDrawTextAt(other, 0, 0, nullptr, u"abc", 3);
  EXPECT_GT(100 * 30 - CountPixels(other, 0xFFFFFF, 0, 0, 100, 30), 10);

  PlatSurface fresh = RasterCreateSurface(100, 30);
  int32_t defaultWidth = -2;
  PlatTextExtent(fresh, u"abc", 3, 0, nullptr, &defaultWidth);
  EXPECT_EQ(width, defaultWidth);
  PlatDeleteSurface(fresh);
  PlatDeleteSurface(other);
}

}  // namespace

namespace {

TEST(RealFonts, AnUnknownFaceGetsASubstitute) {
  SKIP_WITHOUT_ANY(ReadingFonts());
  Probe p(FontRequest(u"No Such Face Anywhere", 16));
  ASSERT_NE(p.font, nullptr);  // as the reader's platform does: the nearest font
  EXPECT_GT(p.Width(u"abc"), 0);
}

TEST(RealFonts, FontsRemadeManyTimesKeepTheirMetrics) {
  SKIP_WITHOUT(u"DejaVu Sans");
  // More sizes than the idle faces kept, made, dropped and made again.
  int32_t widths[40] = {};
  for (int round = 0; round < 2; ++round) {
    for (int32_t h = 8; h < 48; ++h) {
      Probe p(FontRequest(u"DejaVu Sans", h));
      ASSERT_NE(p.font, nullptr);
      int32_t w = p.Width(u"\u05D0\u05D1abc");
      if (round == 0) widths[h - 8] = w;
      else EXPECT_EQ(w, widths[h - 8]) << h;
    }
  }
}

}  // namespace

namespace {

// Ink over the colour the surface was filled with last goes through a table,
// ink over any other colour is blended: a line across two colours must come
// out the same whichever of them was filled last.
TEST(RealFonts, InkIsTheSameOverTheColourFilledLastAndOverAnyOther) {
  SKIP_WITHOUT(u"David CLM");
  const std::u16string text = u"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD abc \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD";
  const PlatRect left = {0, 0, 100, 60}, right = {100, 0, 200, 60};
  auto drawn = [&](bool yellowLast) {
    Probe p(FontRequest(u"David CLM", 30));
    PlatBrush yellow = PlatCreateSolidBrush(PlatRgb(255, 255, 0));
    PlatBrush white = PlatCreateSolidBrush(PlatRgb(255, 255, 255));
    if (yellowLast) {
      PlatFillRect(p.s, &right, white);
      PlatFillRect(p.s, &left, yellow);
    } else {
      PlatFillRect(p.s, &left, yellow);
      PlatFillRect(p.s, &right, white);
    }
    PlatSetTextColour(p.s, PlatRgb(0, 0, 255));
    PlatSetBackMode(p.s, PlatTransparent);
    PlatDrawTextAt(p.s, 4, 10, nullptr, text.data(), int32_t(text.size()));
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < 60; ++y)
      for (int32_t x = 0; x < 200; ++x) pixels.push_back(RasterPixel(p.s, x, y));
    PlatDeleteBrush(yellow);
    PlatDeleteBrush(white);
    return pixels;
  };
  const std::vector<uint32_t> yellowLast = drawn(true), whiteLast = drawn(false);
  int partial = 0;
  for (uint32_t pixel : yellowLast) {
    partial += pixel != 0x0000FF && pixel != 0xFFFF00 && pixel != 0xFFFFFF;
  }
  EXPECT_GT(partial, 20) << "the line has edges of partial coverage on both colours";
  ASSERT_EQ(yellowLast.size(), whiteLast.size());
  int differing = 0;
  for (size_t i = 0; i < yellowLast.size(); ++i) differing += yellowLast[i] != whiteLast[i];
  EXPECT_EQ(differing, 0);
}

}  // namespace
