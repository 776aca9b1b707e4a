// A surface that draws in night colours must end every drawing with exactly
// the night palette's image of the same drawing by day: the pixels a screen
// showed when the day's pixels were mapped after drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/font.h"
#include "platform/raster/font_list.h"
#include "platform/raster/ink_blend.h"
#include "platform/raster/night_palette.h"
#include "platform/raster/surface.h"
#include "tests/raster/raster_test_util.h"

namespace {

constexpr int32_t kWidth = 160, kHeight = 90;

// The reader's paper and inks by day.
constexpr PlatColour kWhite = PlatRgb(255, 255, 255), kBand = PlatRgb(238, 255, 255),
                     kYellow = PlatRgb(255, 255, 0), kBlack = PlatRgb(0, 0, 0), kBlue = PlatRgb(0, 0, 255),
                     kRed = PlatRgb(255, 0, 0);

// Pointed words; the second has points inside and over its letters.
const std::u16string kPointed = u"\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u05D9\u05EA";
const std::u16string kDagesh = u"\u05D4\u05B7\u05E9\u05BC\u05C1\u05B8\u05DE\u05B7\u05D9\u05B4\u05DD";

// A day surface and a night one of the same size and scale, drawn alike.
struct Pair {
  PlatSurface day = RasterCreateSurface(kWidth, kHeight);
  PlatSurface night = RasterCreateSurface(kWidth, kHeight);

  explicit Pair(double scale = 1.0) {
    EXPECT_TRUE(RasterSetSurfaceScale(day, scale));
    EXPECT_TRUE(RasterSetSurfaceScale(night, scale));
    RasterSetSurfaceColours(night, RasterColours::Night);
  }
  ~Pair() {
    PlatDeleteSurface(day);
    PlatDeleteSurface(night);
  }
  void Both(const std::function<void(PlatSurface)>& draw) {
    draw(day);
    draw(night);
  }
  // The first pixel where the night surface is not the day's mapped, or "".
  std::string FirstDifference() const {
    int32_t w = 0, h = 0;
    RasterSurfaceDeviceSize(day, &w, &h);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        if (RasterPixel(night, x, y) != RasterNightPixel(RasterPixel(day, x, y))) {
          return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
      }
    }
    return "";
  }
  // The largest difference of a channel between the two.
  int LargestDifference() const {
    int32_t w = 0, h = 0;
    RasterSurfaceDeviceSize(day, &w, &h);
    int largest = 0;
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const uint32_t a = RasterPixel(night, x, y), b = RasterNightPixel(RasterPixel(day, x, y));
        for (int shift : {0, 8, 16}) largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
      }
    }
    return largest;
  }
};

void Fill(PlatSurface s, int32_t l, int32_t t, int32_t r, int32_t b, PlatColour colour) {
  PlatBrush brush = PlatCreateSolidBrush(colour);
  PlatRect rect{l, t, r, b};
  PlatFillRect(s, &rect, brush);
  PlatDeleteBrush(brush);
}

void Text(PlatSurface s, PlatFont font, int32_t x, int32_t y, const std::u16string& text, PlatColour ink) {
  PlatSelectFont(s, font);
  PlatSetBackMode(s, PlatTransparent);
  PlatSetTextColour(s, ink);
  PlatDrawTextAt(s, x, y, nullptr, text.data(), int32_t(text.size()));
}

// The reading font when installed (its anchors put points over and inside the
// letters), else the test face.
PlatFont ReadingFont(int32_t height) {
  PlatFontRequest r = FontRequest(RasterFamilyInstalled(u"David CLM") ? u"David CLM" : PLAT_TEST_FACE_NAME, height);
  return PlatCreateFont(&r);
}

struct Fonts {
  PlatFont reading = ReadingFont(28);
  PlatFont small = ReadingFont(14);
  PlatFont test = TestFont(16);
  PlatFont underlined = TestFont(12, PlatWeightNormal, true);
  ~Fonts() {
    for (PlatFont f : {reading, small, test, underlined}) PlatDeleteFont(f);
  }
};

struct Scene {
  const char* what;
  std::function<void(PlatSurface, const Fonts&)> draw;
};

const Scene kScenes[] = {
    {"pointed text in black on white: the points' edges land on their letters' edges",
     [](PlatSurface s, const Fonts& f) {
       Text(s, f.reading, 4, 4, kPointed, kBlack);
       Text(s, f.reading, 4, 44, kDagesh, kBlack);
     }},
    {"a title in blue and a rule's red, pointed, small and large",
     [](PlatSurface s, const Fonts& f) {
       Text(s, f.small, 2, 2, kDagesh, kBlue);
       Text(s, f.reading, 10, 30, kPointed, kRed);
     }},
    {"text in the lower band, filled before the white beside it (not the last fill)",
     [](PlatSurface s, const Fonts& f) {
       Fill(s, 0, 40, kWidth, kHeight, kBand);
       Fill(s, 0, 0, kWidth, 40, kWhite);
       Text(s, f.reading, 4, 46, kDagesh, kBlack);
     }},
    {"a line across the search's yellow and the white around it",
     [](PlatSurface s, const Fonts& f) {
       Fill(s, 30, 0, 90, 40, kYellow);
       Text(s, f.reading, 2, 4, kPointed + kDagesh, kBlue);
     }},
    {"each letter, then the points over it one by one, as centred points are drawn",
     [](PlatSurface s, const Fonts& f) {
       int32_t x = 60;
       for (char16_t letter : {u'\u05D1', u'\u05E9', u'\u05D4'}) {
         PlatRect box{x, 20, x + 16, 56};
         Text(s, f.reading, x, 20, std::u16string(1, letter), kBlack);
         for (char16_t point : {u'\u05BC', u'\u05B8', u'\u05B9'}) PlatDrawTextCentred(s, &point, 1, &box);
         x -= 16;
       }
     }},
    {"opaque text on its own colour, underlined, and an outline drawn through ink",
     [](PlatSurface s, const Fonts& f) {
       PlatSelectFont(s, f.underlined);
       PlatSetBackMode(s, PlatOpaque);
       PlatSetBackColour(s, kYellow);
       PlatSetTextColour(s, kRed);
       PlatDrawTextAt(s, 6, 6, nullptr, u"Ab cd", 5);
       Text(s, f.test, 6, 30, u"\u05D1\u05B8\u05E8\u05B4\u05D0", kBlack);
       PlatPen pen = PlatCreatePen(kBlue);
       PlatPen old = PlatSelectPen(s, pen);
       PlatRectangle(s, 4, 28, 60, 50);
       PlatSelectPen(s, old);
       PlatDeletePen(pen);
     }},
    {"a day picture copied in (a bitmap), and the surface scrolled onto itself",
     [](PlatSurface s, const Fonts& f) {
       PlatSurface picture = RasterCreateSurface(30, 20);
       Text(picture, f.test, 0, 0, u"Ab", kRed);
       Fill(picture, 20, 10, 30, 20, kBlue);
       Text(s, f.reading, 4, 40, kPointed, kBlack);
       PlatCopySurface(s, 100, 10, 30, 20, picture, 0, 0);
       PlatCopySurface(s, 0, -12, kWidth, kHeight, s, 0, 0);
       PlatDeleteSurface(picture);
     }},
};

TEST(NightDrawing, EachWayOfDrawingEndsAsTheDaysPixelsMapped) {
  Fonts fonts;
  for (double scale : {1.0, 2.0}) {
    for (const Scene& scene : kScenes) {
      SCOPED_TRACE(std::string(scene.what) + (scale == 1.0 ? "" : ", at a ratio of 2"));
      Pair pair(scale);
      const size_t guesses = RasterNightInkGuesses();
      pair.Both([&](PlatSurface s) { scene.draw(s, fonts); });
      EXPECT_EQ(pair.FirstDifference(), "");
      EXPECT_EQ(RasterNightInkGuesses(), guesses) << "every blend knew the day colour under its ink";
    }
  }
}

// Pages as the reader draws them: an area filled, then text, points and
// rules in it, over and over, among scrolls and resizes. Ink stays inside the
// area filled for it, so every blend can know the day colour under it.
TEST(NightDrawing, RandomPagesEndAsTheDaysPixelsMapped) {
  Fonts fonts;
  const PlatColour papers[] = {kWhite, kBand, kYellow};
  const PlatColour inks[] = {kBlack, kBlue, kRed};
  const std::u16string texts[] = {kPointed, kDagesh, u"Ab cd", u"\u05E9\u05C1\u05DC"};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Pair pair(seed % 3 == 0 ? 2.0 : 1.0);
    std::mt19937 random(seed);
    auto any = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    const size_t guesses = RasterNightInkGuesses();
    for (int step = 0; step < 60; ++step) {
      const int kind = any(0, 9);
      if (kind == 0) {
        const int32_t dy = any(-20, 20);
        pair.Both([&](PlatSurface s) { PlatCopySurface(s, 0, dy, kWidth, kHeight, s, 0, 0); });
      } else if (kind == 1) {
        const int32_t w = any(20, kWidth + 20), h = any(10, kHeight + 10);
        pair.Both([&](PlatSurface s) {
          ASSERT_TRUE(RasterResizeSurface(s, w, h));
          ASSERT_TRUE(RasterResizeSurface(s, kWidth, kHeight));
        });
      } else {
        const PlatRect area{any(-10, kWidth - 20), any(-10, kHeight - 20), 0, 0};
        const PlatRect clip{area.left, area.top, area.left + any(20, 120), area.top + any(20, 60)};
        const PlatColour paper = papers[any(0, 2)], ink = inks[any(0, 2)];
        const std::u16string& text = texts[any(0, 3)];
        const PlatFont font = any(0, 1) ? fonts.reading : fonts.small;
        const int32_t x = any(clip.left - 20, clip.right), y = any(clip.top - 10, clip.bottom);
        // A point over the glyph drawn last (the rightmost), as centred points go.
        int32_t extent = 0;
        PlatSelectFont(pair.day, font);
        PlatTextExtent(pair.day, text.data(), int32_t(text.size()), 0, nullptr, &extent);
        const char16_t point = any(0, 1) ? u'\u05B8' : u'\u05BC';
        const PlatRect pointBox{x + extent - any(4, 14), y, x + extent, y + any(10, 30)};
        pair.Both([&](PlatSurface s) {
          Fill(s, clip.left, clip.top, clip.right, clip.bottom, paper);
          PlatSelectFont(s, font);
          PlatSetBackMode(s, PlatTransparent);
          PlatSetTextColour(s, ink);
          PlatDrawTextAt(s, x, y, &clip, text.data(), int32_t(text.size()));
          PlatDrawTextCentredClipped(s, &point, 1, &pointBox, &clip);
        });
      }
      const std::string at = pair.FirstDifference();
      if (!at.empty()) {
        ADD_FAILURE() << "seed " << seed << ": pixel " << at << " differs after step " << step << " (kind " << kind
                      << ")";
        break;
      }
    }
    EXPECT_EQ(RasterNightInkGuesses(), guesses) << "seed " << seed;
  }
}

// The one blend a night surface cannot know: ink over the edge of a glyph
// whose day colours were forgotten (moved by a scroll). It is blended in
// night colours, a step off at most, and counted.
TEST(NightDrawing, InkOverAnEdgeWhoseDayColourIsLostIsAStepOffAtMostAndCounted) {
  Fonts fonts;
  Pair pair;
  pair.Both([&](PlatSurface s) {
    Text(s, fonts.reading, 4, 30, kDagesh, kBlack);
    PlatCopySurface(s, 0, -2, kWidth, kHeight, s, 0, 0);
  });
  const size_t guesses = RasterNightInkGuesses();
  pair.Both([&](PlatSurface s) { Text(s, fonts.reading, 5, 29, kDagesh, kBlue); });
  EXPECT_GT(RasterNightInkGuesses(), guesses);
  EXPECT_LE(pair.LargestDifference(), 1);
}

// A night surface keeps its last glyphs by their place in their face's
// coverage: a face closed since must not be read (the sanitizers of the test
// build report such a read), and the ink over those glyphs is then a guess.
TEST(NightDrawing, AGlyphKeptAtNightIsForgottenWhenItsFaceCloses) {
  // Anti-aliased ink, which the test face's solid glyphs do not have.
  if (!RasterFamilyInstalled(u"David CLM")) GTEST_SKIP() << "font not installed";
  Pair pair;
  PlatFontRequest request = FontRequest(u"David CLM", 31);
  PlatFont once = PlatCreateFont(&request);
  pair.Both([&](PlatSurface s) { Text(s, once, 10, 10, u"\u05E9", kBlack); });
  PlatDeleteFont(once);
  RasterCloseIdleFaces();
  Fonts fonts;
  const size_t guesses = RasterNightInkGuesses();
  // The letter again over its edges, in a face of another size.
  pair.Both([&](PlatSurface s) { Text(s, fonts.reading, 11, 12, u"\u05E9", kBlue); });
  EXPECT_GT(RasterNightInkGuesses(), guesses);
  EXPECT_LE(pair.LargestDifference(), 1);
}

TEST(NightDrawing, ASurfaceChangesColoursAndCopiesBetweenColoursMapOnce) {
  Fonts fonts;
  PlatSurface s = RasterCreateSurface(kWidth, kHeight);
  EXPECT_EQ(RasterSurfaceColours(s), RasterColours::Day);
  Fill(s, 0, 40, kWidth, kHeight, kBand);
  Text(s, fonts.reading, 4, 4, kPointed, kBlue);
  std::vector<uint32_t> day;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) day.push_back(RasterPixel(s, x, y));

  // Into night colours: the pixels held become their images, as if drawn so.
  RasterSetSurfaceColours(s, RasterColours::Night);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      ASSERT_EQ(RasterPixel(s, x, y), RasterNightPixel(day[size_t(y * kWidth + x)])) << x << ", " << y;

  // A memory surface made for it draws in its colours; copied back, unmapped.
  PlatSurface memory = PlatCreateMemorySurface(s, 20, 20);
  EXPECT_EQ(RasterSurfaceColours(memory), RasterColours::Night);
  EXPECT_EQ(RasterPixel(memory, 5, 5), RasterNightPixel(0xFFFFFF)) << "its white paper";
  PlatCopySurface(s, 0, 0, 20, 20, memory, 0, 0);
  EXPECT_EQ(RasterPixel(s, 5, 5), RasterNightPixel(0xFFFFFF));

  // Its pixels copied onto a day surface stay what they are.
  PlatSurface plain = RasterCreateSurface(20, 20);
  PlatCopySurface(plain, 0, 0, 20, 20, s, 0, 40);
  EXPECT_EQ(RasterPixel(plain, 3, 3), RasterNightPixel(0xEEFFFF)) << "the band's night colour";

  // Back to day colours: nothing to map back from, so all white, all drawn.
  PlatRect changed;
  (void)RasterTakeChanged(s, &changed);
  RasterSetSurfaceColours(s, RasterColours::Day);
  EXPECT_EQ(CountPixels(s, 0xFFFFFF, 0, 0, kWidth, kHeight), kWidth * kHeight);
  ASSERT_TRUE(RasterTakeChanged(s, &changed));
  EXPECT_EQ(changed.right - changed.left, kWidth);
  EXPECT_EQ(changed.bottom - changed.top, kHeight);
  for (PlatSurface each : {s, memory, plain}) PlatDeleteSurface(each);
}

// Night ink takes a pixel holding its paper's night colour for paper. That
// holds only if no faint edge of an ink over that paper maps to the same
// colour: true of the reader's inks on its papers.
TEST(NightDrawing, NoEdgeOfTheReadersInksMapsToItsPapersNightColour) {
  for (PlatColour paper : {kWhite, kBand, kYellow}) {
    for (PlatColour ink : {kBlack, kBlue, kRed}) {
      const uint32_t p = RasterPixelFromColour(paper), c = RasterPixelFromColour(ink);
      for (uint32_t a = 1; a < 256; ++a) {
        ASSERT_NE(RasterNightPixel(RasterInkOver(p, c, a)), RasterNightPixel(p))
            << std::hex << "ink " << c << " on " << p << std::dec << " at coverage " << a;
      }
    }
  }
}

}  // namespace
