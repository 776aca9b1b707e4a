// Runs drawn in a reading font that places the vowel points by its own
// anchors: a point drawn with its letter comes out the same whichever way the
// text holds the pair (a point before its letter, or one code for both), in
// either order of two points, and hidden points leave the bare letter; every
// point and dot leaves ink, also where it reaches past its letter's box.
// Skipped where the font is not installed.

#include "tests/view/view_fixture.h"

namespace {

struct SamePicture {
  const char* why;
  Bytes run, same;
  PointsShown points;
};

const SamePicture kCases[] = {
    {"qamats before final kaf, and the code of the pair", {22, 107}, {16}, PointsShown::Yes},
    {"sheva before final kaf with dagesh, and the code of the pair", {27, 77}, {19}, PointsShown::Yes},
    {"holam before lamed with dagesh, and the code of the pair", {31, 79}, {89}, PointsShown::Yes},
    {"holam before lamed, and the code of the pair", {31, 109, 97}, {90, 97}, PointsShown::Yes},
    {"holam and qamats before alef, in either order", {31, 22, 97}, {22, 31, 97}, PointsShown::Yes},
    {"points hidden: the letters alone", {22, 107, 27, 109}, {107, 109}, PointsShown::No},
    {"points hidden: a pair code gives its letter", {16, 90}, {107, 109}, PointsShown::No},
};

struct PointLeavesInk {
  const char* why;
  Bytes with, without;
};

const PointLeavesInk kInk[] = {
    {"holam on lamed, at the left of its box (lo)", {97, 90}, {97, 109}},
    {"holam on mem before shin (moshe)", {101, 25, 65, 31, 111}, {101, 25, 65, 111}},
    {"shin dot over the right of its letter", {65}, {122}},
    {"holam with the sin dot", {31, 66}, {66}},
    {"qamats in final kaf", {16}, {107}},
    {"sheva under final nun", {27, 112}, {112}},
};

class PointsOnLetters : public PaneTest {
 protected:
  std::vector<uint32_t> Drawn(const Bytes& run) {
    FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatWhiteBrush);
    DrawGlyphRun(view, run.data(), int32_t(run.size()), PlatRect{kLeft, kTop, kLeft + 200, kTop + 40});
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < kSurfaceHeight; ++y)
      for (int32_t x = 0; x < kSurfaceWidth; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
};

TEST_F(PointsOnLetters, EachFormOfALetterWithItsPointsDrawsAlike) {
  int measured = 0;
  for (const char16_t* face : {u"David CLM", u"DejaVu Sans"}) {
    std::memset(font.FaceName, 0, sizeof font.FaceName);
    std::u16string(face).copy(font.FaceName, 31);
    font.Size = 24;
    MakeView(240, 268);
    ASSERT_NE(view, nullptr);
    const PlatFont previous = SelectStyleFont(view, 0x01);  // the body text's font and widths
    if (PlatGetPointPlacing(view->Dc) != PlatPointsByFont) continue;  // not installed
    ++measured;
    for (const SamePicture& c : kCases) {
      SCOPED_TRACE(c.why);
      view->Letters.points = c.points;
      const std::vector<uint32_t> run = Drawn(c.run);
      EXPECT_EQ(run, Drawn(c.same));
      EXPECT_NE(std::count(run.begin(), run.end(), White), int(run.size())) << "nothing drawn";
    }
    view->Letters.points = PointsShown::Yes;
    PlatSelectFont(view->Dc, previous);
  }
  if (measured == 0) GTEST_SKIP() << "no reading font with anchors installed";
}

TEST_F(PointsOnLetters, EveryPointLeavesInk) {
  int measured = 0;
  for (const char16_t* face : {u"David CLM", u"DejaVu Sans"}) {
    std::memset(font.FaceName, 0, sizeof font.FaceName);
    std::u16string(face).copy(font.FaceName, 31);
    font.Size = 24;
    MakeView(240, 268);
    ASSERT_NE(view, nullptr);
    const PlatFont previous = SelectStyleFont(view, 0x01);
    if (PlatGetPointPlacing(view->Dc) == PlatPointsByFont) {
      ++measured;
      for (const PointLeavesInk& c : kInk) {
        SCOPED_TRACE(c.why);
        EXPECT_NE(Drawn(c.with), Drawn(c.without));
      }
    }
    PlatSelectFont(view->Dc, previous);
  }
  if (measured == 0) GTEST_SKIP() << "no reading font with anchors installed";
}

}  // namespace
