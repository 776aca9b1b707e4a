// Vowel points in the installed Hebrew faces, measured against HarfBuzz shaping
// the same units with the same font file at the same pixel size (read here with
// hb_shape on FreeType): every point the reader places lies within a pixel of
// HarfBuzz's, touches its letter or another point only where HarfBuzz's does,
// and the picture drawn has the points' ink where HarfBuzz puts it. Words are
// written as the reader draws them: letters with a dagesh or a shin or sin dot
// in their precomposed forms, the vowel points after their letter. A face that
// is not installed is skipped.

#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/font.h"
#include "platform/raster/font_list.h"
#include "platform/raster/mark_table.h"
#include "platform/raster/records.h"
#include "platform/raster/surface.h"
#include "tests/raster/raster_test_util.h"

namespace {

struct Word {
  const char* why;
  std::u16string units;
};

// The words that fonts and renderers commonly get wrong, then the cases of
// HarfBuzz's own Hebrew diacritics tests that a book can hold.
const std::vector<Word> kWords = {
    {"final kaf with qamats, after a lamed with sheva (lecha)", u"\u05DC\u05B0\u05DA\u05B8"},
    {"final kaf with sheva", u"\u05DE\u05B6\u05DC\u05B6\u05DA\u05B0"},
    {"final kaf with dagesh and qamats", u"\u05D0\u05B9\u05EA\u05B8\uFB3A\u05B8"},
    {"final kaf with dagesh and sheva", u"\u05D0\u05B7\u05EA\u05B0\uFB3A\u05B0"},
    {"final nun with qamats", u"\u05D1\u05B5\u05DF\u05B8"},
    {"final nun with sheva", u"\u05D0\u05B5\u05DC\u05B6\u05D9\u05DF\u05B0"},
    {"vowels under resh", u"\u05E8\u05B8\u05D0\u05B8\u05D4 \u05E8\u05B4\u05D9\u05E8\u05B6\u05D4"},
    {"vowels under dalet", u"\u05D3\u05B8\u05D1\u05B8\u05E8 \u05D3\u05B0\u05BB\u05D1"},
    {"vowels under vav", u"\u05D5\u05B0\u05D4\u05B8\u05D9\u05B8\u05D4 \u05D5\u05B7\u05D9\u05B5\u05D0"},
    {"holam on lamed (lo)", u"\u05DC\u05B9\u05D0"},
    {"holam on a letter before shin (moshe)", u"\u05DE\u05B9\uFB2A\u05B6\u05D4"},
    {"shin dot with dagesh and qamats", u"\u05D4\u05B7\uFB2C\u05B8\u05DE\u05B7\u05D9\u05B4\u05DD"},
    {"sin dot with holam (sonei)", u"\uFB2B\u05B9\u05E0\u05B5\u05D0"},
    {"sin dot with dagesh and vowels", u"\u05D9\u05B4\uFB2D\u05B8\uFB2B\u05B0"},
    {"shin dot with holam", u"\u05D7\u05B9\uFB2A\u05B6\u05DA\u05B0"},
    {"shuruk", u"\u05E8\uFB35\u05D7\u05B7"},
    {"holam male", u"\u05E7\uFB4B\u05DC"},
    {"dagesh in final kaf", u"\u05DC\u05B8\uFB3A"},
    {"patah genuvah under het", u"\u05E8\uFB35\u05D7\u05B7"},
    {"patah genuvah under ayin", u"\u05D9\u05B8\u05D3\u05B9\u05D5\u05B7\u05E2"},
    {"hataf vowels", u"\u05D0\u05B2\u05E0\u05B4\u05D9 \u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u05D9\u05DD \u05D7\u05B3\u05DC\u05B4\u05D9"},
    {"qubuts and tsere", u"\u05E7\u05BB\u05DE\u05B5\u05DD"},
    {"diacritics: dagesh letters with each vowel", u"\uFB31\u05B0\uFB31\u05B4\uFB31\u05B5\uFB31\u05B6\uFB31\u05B7\uFB31\u05B8\uFB31\u05B9\uFB31\u05BB"},
    {"diacritics: shin with both dots forms and qamats", u"\uFB2A\u05B8\uFB2B\u05B8\uFB2C\u05B8\uFB2D\u05B8"},
    {"diacritics: two points on one letter, in either order", u"\u05D0\u05B9\u05B8\u05D0\u05B8\u05B9"},
    {"diacritics: hiriq under yod and under final mem", u"\u05D9\u05B4\u05DD\u05B4"},
    {"diacritics: vowels under the wide letters", u"\u05DE\u05B8\u05E9\u05B8\u05E6\u05B8\u05E2\u05B7\u05D8\u05B6\u05E4\u05B4"},
};

// The faces measured; the first two are required where installed, the rest
// are measured for the collision counts docs/development.md reports.
const std::vector<std::u16string> kFaces = {u"David CLM", u"DejaVu Sans", u"Frank Ruehl CLM",
                                            u"Miriam CLM", u"Keter YG", u"Nachlieli CLM",
                                            u"Simple CLM"};
constexpr int32_t kSizes[] = {16, 24, 48};

// A glyph placed in a word, in whole pixels from its letter's pen, y down.
struct Placed {
  uint32_t glyph;
  double dx, dy;
};

// One letter with its points: what HarfBuzz puts there, and what the reader does.
struct Cluster {
  size_t at;  // the letter's unit
  uint32_t letterGlyph;
  std::vector<Placed> points;
};

// HarfBuzz on the face's own FreeType face at its size. Every letter's points
// come out in the letter's cluster; offsets are from the letter's origin.
std::map<size_t, Cluster> ShapedByHarfBuzz(RasterFace* face, const std::u16string& units) {
  FT_Face ft = static_cast<FT_Face>(face->ftFace);
  FT_Activate_Size(static_cast<FT_Size>(face->ftSize));
  hb_font_t* font = hb_ft_font_create_referenced(ft);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(units.data()), int(units.size()), 0,
                      int(units.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  struct Origin {
    uint32_t glyph;
    double x, y;
    bool advances;
  };
  std::map<size_t, std::vector<Origin>> byCluster;
  int32_t pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    byCluster[info[i].cluster].push_back({info[i].codepoint, (pen + pos[i].x_offset) / 64.0,
                                          -pos[i].y_offset / 64.0, pos[i].x_advance != 0});
    pen += pos[i].x_advance;
  }
  std::map<size_t, Cluster> clusters;
  for (auto& [at, glyphs] : byCluster) {
    auto letter = std::find_if(glyphs.begin(), glyphs.end(), [](const Origin& o) { return o.advances; });
    if (letter == glyphs.end()) continue;
    Cluster c{at, letter->glyph, {}};
    for (const Origin& o : glyphs) {
      if (!o.advances) c.points.push_back({o.glyph, o.x - letter->x, o.y - letter->y});
    }
    clusters[at] = c;
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  return clusters;
}

// The reader's placing of each letter that has points after it.
std::map<size_t, Cluster> PlacedByReader(RasterFace* face, const std::u16string& units) {
  std::map<size_t, Cluster> clusters;
  const RasterMarkTable* table = RasterFaceMarks(face);
  FT_Face ft = static_cast<FT_Face>(face->ftFace);
  for (size_t i = 0; i < units.size(); ++i) {
    size_t n = 0;
    while (i + 1 + n < units.size() && RasterPointSlot(units[i + 1 + n]) >= 0) ++n;
    if (n == 0 || RasterLetterSlot(units[i]) < 0) continue;
    RasterClusterPlaces places;
    RasterPlaceCluster(*table, units[i], units.data() + i + 1, int(n), &places);
    Cluster c{i, places.letterGlyph ? places.letterGlyph : FT_Get_Char_Index(ft, units[i]), {}};
    for (size_t k = 0; k < n; ++k) {
      const RasterPlacedPoint& p = places.points[k];
      EXPECT_TRUE(p.placed) << "point " << k + 1 << " of the letter at " << i;
      if (!p.placed || !p.drawn) continue;
      uint32_t glyph = p.nominal ? FT_Get_Char_Index(ft, units[i + 1 + k]) : p.glyph;
      c.points.push_back({glyph, double(p.dx), double(p.dy)});
    }
    clusters[i] = c;
    i += n;
  }
  return clusters;
}

// Pixels of a glyph's ink of at least this coverage count as ink for touching.
constexpr uint8_t kSolid = 96;

struct InkMap {
  std::map<std::pair<int32_t, int32_t>, int> owner;  // pixel -> index of the glyph
  void Add(RasterFace* face, uint32_t glyph, int32_t x, int32_t y, int index) {
    const RasterGlyph& g = RasterFaceGlyphAt(face, glyph);
    const uint8_t* ink = RasterGlyphCoverage(face, g);
    for (int32_t r = 0; r < g.inkHeight; ++r)
      for (int32_t c = 0; c < g.inkWidth; ++c)
        if (ink[r * g.inkWidth + c] >= kSolid) owner.emplace(std::make_pair(x + g.inkLeft + c, y + g.inkTop + r), index);
  }
  // Whether glyph `index` has ink next to (or on) the ink of another glyph.
  bool Touches(RasterFace* face, uint32_t glyph, int32_t x, int32_t y, int index) const {
    const RasterGlyph& g = RasterFaceGlyphAt(face, glyph);
    const uint8_t* ink = RasterGlyphCoverage(face, g);
    for (int32_t r = 0; r < g.inkHeight; ++r)
      for (int32_t c = 0; c < g.inkWidth; ++c) {
        if (ink[r * g.inkWidth + c] < kSolid) continue;
        for (int32_t oy = -1; oy <= 1; ++oy)
          for (int32_t ox = -1; ox <= 1; ++ox) {
            auto it = owner.find({x + g.inkLeft + c + ox, y + g.inkTop + r + oy});
            if (it != owner.end() && it->second != index) return true;
          }
      }
    return false;
  }
};

// For each point: whether it touches its letter or another of its points.
std::vector<bool> Touching(RasterFace* face, const Cluster& c) {
  InkMap map;
  map.Add(face, c.letterGlyph, 0, 0, 0);
  for (size_t k = 0; k < c.points.size(); ++k) {
    map.Add(face, c.points[k].glyph, int32_t(std::lround(c.points[k].dx)),
            int32_t(std::lround(c.points[k].dy)), int(k + 1));
  }
  std::vector<bool> touching;
  for (size_t k = 0; k < c.points.size(); ++k) {
    touching.push_back(map.Touches(face, c.points[k].glyph, int32_t(std::lround(c.points[k].dx)),
                                   int32_t(std::lround(c.points[k].dy)), int(k + 1)));
  }
  return touching;
}

struct FaceAtSize {
  PlatFont font = nullptr;
  RasterFace* face = nullptr;
  FaceAtSize(const std::u16string& family, int32_t pixelSize) {
    PlatFontRequest r = FontRequest(family, -pixelSize, PlatWeightNormal, false, PlatHebrewCharSet);
    font = PlatCreateFont(&r);
    if (font) face = font->face;
  }
  ~FaceAtSize() { PlatDeleteFont(font); }
};

struct Measure {
  double worst = 0;  // pixels, either way
  int faults = 0;    // points touching where HarfBuzz's do not
  int fontTouches = 0;  // points touching in HarfBuzz's own placing: the font's data
  int points = 0;
  std::vector<std::string> problems;  // points off by more than a pixel, or missing
};

// Compares the reader's points in `word` with HarfBuzz's: the worst offset,
// the touching faults, and every point more than 1 px off or not found.
Measure CompareWord(RasterFace* face, const Word& word, int32_t size) {
  Measure m;
  auto problem = [&](size_t at, const std::string& what) {
    m.problems.push_back(std::string(word.why) + ", size " + std::to_string(size) +
                         ", letter at " + std::to_string(at) + ": " + what);
  };
  const auto theirs = ShapedByHarfBuzz(face, word.units);
  const auto ours = PlacedByReader(face, word.units);
  for (const auto& [at, mine] : ours) {
    auto found = theirs.find(at);
    if (found == theirs.end()) {
      problem(at, "HarfBuzz has no cluster here");
      continue;
    }
    const Cluster& hb = found->second;
    const bool joined = mine.letterGlyph != FT_Get_Char_Index(static_cast<FT_Face>(face->ftFace), word.units[at]);
    if (joined && mine.letterGlyph != hb.letterGlyph) {
      problem(at, "joined glyph " + std::to_string(mine.letterGlyph) + ", HarfBuzz's " + std::to_string(hb.letterGlyph));
    }
    Cluster matched{at, hb.letterGlyph, {}};
    for (const Placed& p : mine.points) {
      auto same = std::find_if(hb.points.begin(), hb.points.end(), [&](const Placed& q) { return q.glyph == p.glyph; });
      if (same == hb.points.end()) {
        problem(at, "HarfBuzz draws no glyph " + std::to_string(p.glyph) + " on this letter");
        continue;
      }
      const double off = std::max(std::abs(p.dx - same->dx), std::abs(p.dy - same->dy));
      m.worst = std::max(m.worst, off);
      if (off > 1.0) {
        char text[160];
        std::snprintf(text, sizeof text, "glyph %u at %.0f,%.0f, HarfBuzz's at %.2f,%.2f", p.glyph,
                      p.dx, p.dy, same->dx, same->dy);
        problem(at, text);
      }
      matched.points.push_back(*same);
    }
    // Touching is judged on the reader's letter glyph both ways, so that a
    // font that decomposes a precomposed letter is compared point for point.
    Cluster mineCompared = mine;
    matched.letterGlyph = mine.letterGlyph;
    const std::vector<bool> mineTouch = Touching(face, mineCompared);
    const std::vector<bool> hbTouch = Touching(face, matched);
    for (size_t k = 0; k < mineTouch.size() && k < hbTouch.size(); ++k) {
      if (mineTouch[k] && !hbTouch[k]) ++m.faults;
    }
    for (bool touching : hbTouch) m.fontTouches += touching;
    m.points += int(hbTouch.size());
  }
  return m;
}

TEST(PointPlacement, PointsLieWithinAPixelOfHarfBuzzAndTouchOnlyWhereItsDo) {
  int measured = 0;
  for (const std::u16string& family : kFaces) {
    if (!RasterFamilyInstalled(family)) continue;
    const bool required = family == u"David CLM" || family == u"DejaVu Sans";
    for (int32_t size : kSizes) {
      FaceAtSize f(family, size);
      ASSERT_NE(f.face, nullptr);
      if (!RasterFaceMarks(f.face)) {
        EXPECT_FALSE(required) << "no mark table";
        continue;
      }
      ++measured;
      Measure all;
      for (const Word& word : kWords) {
        Measure m = CompareWord(f.face, word, size);
        all.worst = std::max(all.worst, m.worst);
        all.faults += m.faults;
        all.fontTouches += m.fontTouches;
        all.points += m.points;
        all.problems.insert(all.problems.end(), m.problems.begin(), m.problems.end());
      }
      const std::string name(family.begin(), family.end());
      if (required) {
        for (const std::string& p : all.problems) ADD_FAILURE() << name << ": " << p;
        EXPECT_EQ(all.faults, 0) << name << " " << size << " px: points touching where HarfBuzz's do not";
      }
      if (!required) {
        for (const std::string& p : all.problems) std::printf("  measured only, %s: %s\n", name.c_str(), p.c_str());
      }
      std::printf("%-16s %2d px: worst %.2f px, %zu points off, %d touching faults; "
                  "%d of %d points touch in the font's own placing\n",
                  name.c_str(), size, all.worst, all.problems.size(), all.faults, all.fontTouches,
                  all.points);
    }
  }
  if (measured == 0) GTEST_SKIP() << "no Hebrew face with anchors installed";
}

}  // namespace

namespace {

// A box of ink, grown by a pixel each way.
struct Box {
  int32_t left, top, right, bottom;
  bool Holds(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Box InkBox(RasterFace* face, uint32_t glyph, int32_t x, int32_t y) {
  const RasterGlyph& g = RasterFaceGlyphAt(face, glyph);
  return {x + g.inkLeft - 1, y + g.inkTop - 1, x + g.inkLeft + g.inkWidth + 1,
          y + g.inkTop + g.inkHeight + 1};
}

// The word drawn with its points and drawn without them differ only inside
// the boxes of the points where HarfBuzz puts them (and of the letter, where
// the font joins it and a point into one glyph), and every point leaves ink in
// its box.
TEST(PointPlacement, DrawnPointsHaveTheirInkWhereHarfBuzzPutsIt) {
  int measured = 0;
  for (const std::u16string& family : {std::u16string(u"David CLM"), std::u16string(u"DejaVu Sans")}) {
    if (!RasterFamilyInstalled(family)) continue;
    for (int32_t size : kSizes) {
      FaceAtSize f(family, size);
      ASSERT_NE(f.face, nullptr);
      ASSERT_NE(RasterFaceMarks(f.face), nullptr);
      ++measured;
      const int32_t x0 = 8, top = 8;
      const int32_t baseline = top + f.face->ascent;
      for (const Word& word : kWords) {
        SCOPED_TRACE(testing::Message() << std::string(family.begin(), family.end()) << " " << size
                                        << " px, " << word.why);
        std::u16string bare;
        for (char16_t u : word.units) {
          if (RasterPointSlot(u) < 0) bare += u;
        }
        const int32_t width = 2 * x0 + int32_t(word.units.size()) * size * 2;
        const int32_t height = 2 * top + 2 * size;
        PlatSurface with = RasterCreateSurface(width, height), without = RasterCreateSurface(width, height);
        for (PlatSurface s : {with, without}) {
          PlatSelectFont(s, f.font);
          PlatSetBackMode(s, PlatTransparent);
        }
        PlatDrawTextAt(with, x0, top, nullptr, word.units.data(), int32_t(word.units.size()));
        PlatDrawTextAt(without, x0, top, nullptr, bare.data(), int32_t(bare.size()));

        std::vector<Box> allowed, points;
        const auto theirs = ShapedByHarfBuzz(f.face, word.units);
        const auto ours = PlacedByReader(f.face, word.units);
        int32_t pen = x0;
        for (size_t i = 0; i < word.units.size(); ++i) {
          auto c = theirs.find(i);
          if (c != theirs.end()) {
            const FT_UInt own = FT_Get_Char_Index(static_cast<FT_Face>(f.face->ftFace), word.units[i]);
            if (c->second.letterGlyph != own) {  // the joined glyph in place of the letter
              allowed.push_back(InkBox(f.face, c->second.letterGlyph, pen, baseline));
              allowed.push_back(InkBox(f.face, own, pen, baseline));
            }
            for (const Placed& p : c->second.points) {
              // Only the vowel points: a dot of a precomposed letter that the font
              // takes apart is drawn as part of the letter.
              auto mine = ours.find(i);
              if (mine == ours.end() ||
                  std::none_of(mine->second.points.begin(), mine->second.points.end(),
                               [&](const Placed& q) { return q.glyph == p.glyph; })) {
                continue;
              }
              points.push_back(InkBox(f.face, p.glyph, pen + int32_t(std::lround(p.dx)),
                                      baseline + int32_t(std::lround(p.dy))));
            }
          }
          pen += RasterFaceAdvance(f.face, word.units[i]);
        }
        allowed.insert(allowed.end(), points.begin(), points.end());
        std::vector<int> inkIn(points.size(), 0);
        int stray = 0;
        for (int32_t y = 0; y < height; ++y) {
          for (int32_t x = 0; x < width; ++x) {
            if (RasterPixel(with, x, y) == RasterPixel(without, x, y)) continue;
            bool inside = false;
            for (const Box& b : allowed) inside = inside || b.Holds(x, y);
            stray += !inside;
            for (size_t k = 0; k < points.size(); ++k) inkIn[k] += points[k].Holds(x, y);
          }
        }
        EXPECT_EQ(stray, 0) << "changed pixels outside HarfBuzz's point boxes";
        for (size_t k = 0; k < points.size(); ++k) EXPECT_GT(inkIn[k], 0) << "point " << k << " left no ink";
        PlatDeleteSurface(with);
        PlatDeleteSurface(without);
      }
    }
  }
  if (measured == 0) GTEST_SKIP() << "neither David CLM nor DejaVu Sans is installed";
}

}  // namespace
