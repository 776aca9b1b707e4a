// A surface that skips fills of cells already holding the fill's colour must end
// every drawing exactly as a surface that writes every pixel.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/known_cells.h"
#include "platform/raster/surface.h"
#include "tests/raster/raster_test_util.h"

namespace {

// Not a multiple of 16 wide, so the last cell of each row is cut by the edge.
constexpr int32_t kWidth = 77, kHeight = 41;

// Few colours, so that a fill often meets cells already holding its colour. AnyColour picks
// indexes 0 to 4, so its range must change with this list.
const PlatColour kColours[] = {PlatRgb(255, 255, 255), PlatRgb(224, 255, 255), PlatRgb(255, 255, 0),
                               PlatRgb(0, 0, 0), PlatRgb(200, 0, 0)};

// One surface of each kind, with the same objects selected, drawn alike.
struct Pair {
  PlatSurface knowing = RasterCreateSurface(kWidth, kHeight);
  PlatSurface plain = RasterCreateSurface(kWidth, kHeight);
  PlatSurface picture = RasterCreateSurface(23, 19);  // copied from
  PlatFont font = TestFont(14);
  PlatFont underlined = TestFont(12, PlatWeightNormal, true);

  Pair() {
    // From here on this surface writes every pixel, which makes it the reference for the other
    // one.
    RasterStopKnowingCells(plain);
    uint32_t* p = RasterSurfacePixelsToWrite(picture);
    // Two pixels in three are white, the rest black or green in turn: i = 0 gives black, 1 and 2
    // white, 3 green. As 23 is no multiple of 3, the pattern shifts from row to row.
    for (int i = 0; i < 23 * 19; ++i) p[i] = i % 3 ? 0xFFFFFFu : 0x00FF00u * uint32_t(i % 2);
  }
  ~Pair() {
    // The surfaces go first, since text drawings leave a font selected in them.
    for (PlatSurface s : {knowing, plain, picture}) PlatDeleteSurface(s);
    PlatDeleteFont(font);
    PlatDeleteFont(underlined);
  }
  // Random values must be taken before this call, not inside the lambda: it runs twice, and the
  // second surface would get other values than the first.
  void Both(const std::function<void(PlatSurface)>& draw) {
    draw(knowing);
    draw(plain);
  }
};

// One way of changing pixels; the text names it in failure messages.
struct Drawing {
  const char* what;
  std::function<void(Pair&, std::mt19937&)> draw;
};

// Both ends are included. The same seed repeats the same run with the same standard library, as
// the standard does not fix the distribution's algorithm.
int32_t Any(std::mt19937& random, int32_t low, int32_t high) {
  return std::uniform_int_distribution<int32_t>(low, high)(random);
}

PlatColour AnyColour(std::mt19937& random) { return kColours[Any(random, 0, 4)]; }

// Mostly what a page does (fills in a few colours over ink), with every other
// way of writing pixels among them.
const std::vector<Drawing>& Drawings() {
  // The order matters: the weights in the random test are matched to these entries by position.
  static const std::vector<Drawing> drawings = {
      {"a fill in one of the colours, often over ink, sometimes past the edges",
       [](Pair& p, std::mt19937& r) {
         // The corners are drawn independently, so the rectangle can be empty or inverted, such as
         // left 50 with right 20.
         PlatRect rect{Any(r, -8, kWidth), Any(r, -8, kHeight), Any(r, 0, kWidth + 8), Any(r, 0, kHeight + 8)};
         PlatBrush brush = PlatCreateSolidBrush(AnyColour(r));
         p.Both([&](PlatSurface s) { PlatFillRect(s, &rect, brush); });
         PlatDeleteBrush(brush);
       }},
      {"a fill of whole rows in white, as a pane is erased",
       [](Pair& p, std::mt19937& r) {
         const int32_t top = Any(r, 0, kHeight - 1);
         // The bottom may pass the edge: top 35 plus 12 gives 47, beyond the height of 41.
         PlatRect rect{0, top, kWidth, top + Any(r, 1, 12)};
         p.Both([&](PlatSurface s) { PlatFillRect(s, &rect, PlatStockBrush(PlatWhiteBrush)); });
       }},
      {"an outlined rectangle: a pen and a brush of two colours",
       [](Pair& p, std::mt19937& r) {
         PlatPen pen = PlatCreatePen(AnyColour(r));
         PlatBrush brush = PlatCreateSolidBrush(AnyColour(r));
         const int32_t l = Any(r, -3, kWidth), t = Any(r, -3, kHeight);
         const int32_t right = l + Any(r, 1, 40), bottom = t + Any(r, 1, 20);
         p.Both([&](PlatSurface s) {
           PlatPen oldPen = PlatSelectPen(s, pen);
           PlatBrush oldBrush = PlatSelectBrush(s, brush);
           PlatRectangle(s, l, t, right, bottom);
           // The old pen and brush go back before the new ones are deleted below, so neither
           // surface keeps a deleted object selected.
           PlatSelectPen(s, oldPen);
           PlatSelectBrush(s, oldBrush);
         });
         PlatDeletePen(pen);
         PlatDeleteBrush(brush);
       }},
      {"text, transparent or opaque, in a colour, sometimes underlined, with marks",
       [](Pair& p, std::mt19937& r) {
         const std::u16string texts[] = {u"\u05D1\u05B8\u05E8\u05B4\u05D0", u"Ab cd", u"\u05E9\u05C1\u05DC"};
         const std::u16string& text = texts[Any(r, 0, 2)];
         PlatFont font = Any(r, 0, 3) == 0 ? p.underlined : p.font;
         const int mode = Any(r, 0, 1) ? PlatOpaque : PlatTransparent;
         const PlatColour ink = AnyColour(r), back = AnyColour(r);
         const int32_t x = Any(r, -10, kWidth), y = Any(r, -10, kHeight);
         p.Both([&](PlatSurface s) {
           // Font, mode and colours stay set on the surface after this drawing. Both surfaces get
           // the same ones, so later drawings that rely on them still match.
           PlatSelectFont(s, font);
           PlatSetBackMode(s, mode);
           PlatSetTextColour(s, ink);
           PlatSetBackColour(s, back);
           PlatDrawTextAt(s, x, y, nullptr, text.data(), int32_t(text.size()));
         });
       }},
      {"a single mark centred in a box, as points are drawn over their letters",
       [](Pair& p, std::mt19937& r) {
         const char16_t mark = Any(r, 0, 1) ? u'\u05B8' : u'\u05B9';
         PlatRect box{Any(r, 0, kWidth), Any(r, 0, kHeight), 0, 0};
         // The box may have no width at all or reach past the edge, so the mark's ink need not
         // stay inside the box or the surface.
         box.right = box.left + Any(r, 0, 12);
         box.bottom = box.top + Any(r, 4, 16);
         p.Both([&](PlatSurface s) {
           // No text colour is set here: the mark takes the one left by the last text drawing.
           PlatSelectFont(s, p.font);
           PlatSetBackMode(s, PlatTransparent);
           PlatDrawTextCentred(s, &mark, 1, &box);
         });
       }},
      {"a copy from another surface",
       [](Pair& p, std::mt19937& r) {
         const int32_t x = Any(r, -10, kWidth), y = Any(r, -10, kHeight);
         const int32_t sx = Any(r, -2, 10), sy = Any(r, -2, 10);
         // The 30 by 20 block is larger than the 23 by 19 picture, so part of the source lies
         // outside it; with sx = 10 only 13 columns are left to copy.
         p.Both([&](PlatSurface s) { PlatCopySurface(s, x, y, 30, 20, p.picture, sx, sy); });
       }},
      {"a surface copied onto itself, as a pane scrolls",
       [](Pair& p, std::mt19937& r) {
         const int32_t dy = Any(r, -9, 9), dx = Any(r, -3, 3);
         // Source and destination overlap unless both shifts are 0, when they coincide. With dy =
         // 4, rows 0 to 3 are not in the destination and keep what they held.
         p.Both([&](PlatSurface s) { PlatCopySurface(s, dx, dy, kWidth, kHeight, s, 0, 0); });
       }},
      {"pixels written straight into the surface",
       [](Pair& p, std::mt19937& r) {
         const int32_t x = Any(r, 0, kWidth - 1), y = Any(r, 0, kHeight - 1);
         const uint32_t pixel = uint32_t(Any(r, 0, 0xFFFFFF));
         // The pointer is asked for anew at each write: a store through it passes no drawing
         // function, so this call is the surface's only notice that its pixels change.
         p.Both([&](PlatSurface s) { RasterSurfacePixelsToWrite(s)[y * RasterSurfaceStride(s) + x] = pixel; });
       }},
      {"a resize, smaller or larger, and back",
       [](Pair& p, std::mt19937& r) {
         const int32_t w = Any(r, 1, kWidth + 20), h = Any(r, 1, kHeight + 10);
         p.Both([&](PlatSurface s) {
           // A failed assertion leaves only this lambda; the other surface is still resized.
           ASSERT_TRUE(RasterResizeSurface(s, w, h));
           // Back to the common size, which FirstDifference and the other drawings take for
           // granted. Pixels cut off and uncovered again must also match on both surfaces.
           ASSERT_TRUE(RasterResizeSurface(s, kWidth, kHeight));
         });
       }},
  };
  return drawings;
}

// The first pixel where the two surfaces differ, or "".
std::string FirstDifference(PlatSurface a, PlatSurface b) {
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      if (RasterPixel(a, x, y) != RasterPixel(b, x, y)) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

TEST(KnownCells, RandomDrawingEndsAsOnASurfaceThatWritesEveryPixel) {
  const std::vector<Drawing>& drawings = Drawings();
  // Fills are the most common drawing, as on a page.
  std::discrete_distribution<size_t> pick({6, 4, 2, 5, 3, 1, 1, 1, 1});
  // The largest index the distribution can give is 8, so nine weights must face nine drawings. The
  // weights add up to 24, and the two kinds of fill take 10 of them.
  ASSERT_EQ(pick.max() + 1, drawings.size());
  // Each seed starts from a fresh pair, so a failure can be replayed from its seed and step alone.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Pair p;
    std::mt19937 random(seed);
    std::vector<const char*> done;
    for (int step = 0; step < 150; ++step) {
      const Drawing& d = drawings[pick(random)];
      d.draw(p, random);
      done.push_back(d.what);
      // Comparing after every step ties a difference to the drawing that brought it out. The cause
      // may lie earlier, in a write that left a cell wrongly known, so the message names the step
      // before too.
      const std::string at = FirstDifference(p.knowing, p.plain);
      if (!at.empty()) {
        ADD_FAILURE() << "seed " << seed << ": pixel " << at << " differs after step " << step << ", "
                      << d.what << "; the step before: " << (step ? done[size_t(step - 1)] : "none");
        // Gives up this seed only; once the surfaces differ, later steps would mostly report the
        // same fault again.
        break;
      }
    }
  }
}

// Each kind of writing on its own, then a white fill over all of it: the fill
// must reach every pixel the writing changed.
TEST(KnownCells, AWhiteFillAfterEachKindOfWritingLeavesAllWhite) {
  for (const Drawing& d : Drawings()) {
    Pair p;
    std::mt19937 random(7);
    // Five rounds with a fixed seed put the same kind of writing in several places.
    for (int i = 0; i < 5; ++i) d.draw(p, random);
    PlatRect all{0, 0, kWidth, kHeight};
    PlatFillRect(p.knowing, &all, PlatStockBrush(PlatWhiteBrush));
    // Only the surface that skips fills is looked at: a cell wrongly held to be white would be
    // passed over and keep its ink, making the count less than 77 * 41 = 3157.
    EXPECT_EQ(CountPixels(p.knowing, 0xFFFFFF, 0, 0, kWidth, kHeight), kWidth * kHeight) << d.what;
  }
}

}  // namespace
