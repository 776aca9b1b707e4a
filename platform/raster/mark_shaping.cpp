// The mark table from HarfBuzz's shaping: every letter with every point in one
// buffer per point, every ordered pair of points on alef in one more. Offsets are
// read from where HarfBuzz puts each glyph, so they are what it would draw;
// kerning is left out, as it moves letters and never a point from its letter.

#include "platform/raster/mark_shaping.h"

#include <hb-ot.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr char16_t kPoints[] = {0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5,
                                0x05B6, 0x05B7, 0x05B8, 0x05B9, 0x05BB};
constexpr char16_t kAlef = 0x05D0;

// Whether the font's positioning has mark-to-base attachment for Hebrew.
bool HasHebrewMarkAnchors(hb_face_t* face) {
  hb_tag_t scripts[] = {HB_TAG('h', 'e', 'b', 'r'), HB_OT_TAG_DEFAULT_SCRIPT};
  unsigned script = 0;
  hb_tag_t chosen = 0;
  if (!hb_ot_layout_table_select_script(face, HB_OT_TAG_GPOS, 2, scripts, &script, &chosen)) {
    return false;
  }
  unsigned feature = 0;
  return hb_ot_layout_language_find_feature(face, HB_OT_TAG_GPOS, script,
                                            HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX,
                                            HB_TAG('m', 'a', 'r', 'k'), &feature);
}

struct ShapedGlyph {
  uint32_t glyph;
  int32_t x, y;  // origin, 1/64 pixel, y upwards
  bool advances;
};

// The glyphs of each cluster, in logical order (the first unit's glyph first).
using Clusters = std::vector<std::vector<ShapedGlyph>>;

class Shaper {
 public:
  Shaper(hb_face_t* face, int32_t pixelSize)
      : font_(hb_font_create(face)), buffer_(hb_buffer_create()) {
    hb_font_set_scale(font_, pixelSize * 64, pixelSize * 64);
    hb_font_set_ppem(font_, unsigned(pixelSize), unsigned(pixelSize));
  }
  ~Shaper() {
    hb_buffer_destroy(buffer_);
    hb_font_destroy(font_);
  }
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  uint32_t Nominal(char16_t unit) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, unit, &glyph) ? glyph : 0;
  }

  // Shapes the clusters (each a few units) one after another as one line.
  Clusters Shape(const std::vector<std::vector<char16_t>>& clusters) {
    hb_buffer_clear_contents(buffer_);
    for (size_t c = 0; c < clusters.size(); ++c) {
      for (char16_t unit : clusters[c]) hb_buffer_add(buffer_, unit, unsigned(c));
    }
    hb_buffer_set_content_type(buffer_, HB_BUFFER_CONTENT_TYPE_UNICODE);
    hb_buffer_set_direction(buffer_, HB_DIRECTION_RTL);
    hb_buffer_set_script(buffer_, HB_SCRIPT_HEBREW);
    hb_buffer_set_language(buffer_, hb_language_from_string("he", -1));
    static const hb_feature_t kNoKerning = {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                                            HB_FEATURE_GLOBAL_END};
    hb_shape(font_, buffer_, &kNoKerning, 1);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    Clusters shaped(clusters.size());
    int32_t pen = 0;
    for (unsigned i = 0; i < count; ++i) {
      shaped[info[i].cluster].push_back(
          {info[i].codepoint, pen + pos[i].x_offset, pos[i].y_offset, pos[i].x_advance != 0});
      pen += pos[i].x_advance;
    }
    // Right to left: each cluster came out last glyph first.
    for (auto& glyphs : shaped) std::reverse(glyphs.begin(), glyphs.end());
    return shaped;
  }

 private:
  hb_font_t* font_;
  hb_buffer_t* buffer_;
};

const ShapedGlyph* LetterGlyph(const std::vector<ShapedGlyph>& glyphs) {
  for (const ShapedGlyph& g : glyphs) {
    if (g.advances) return &g;
  }
  return nullptr;
}

// The point's glyph in a shaped cluster: its own glyph, else (substituted) the
// last glyph of no advance.
const ShapedGlyph* PointGlyph(const std::vector<ShapedGlyph>& glyphs, uint32_t own,
                              const ShapedGlyph* letter) {
  for (const ShapedGlyph& g : glyphs) {
    if (&g != letter && g.glyph == own) return &g;
  }
  for (auto g = glyphs.rbegin(); g != glyphs.rend(); ++g) {
    if (&*g != letter && !g->advances) return &*g;
  }
  return nullptr;
}

RasterMarkSpot SpotOf(const std::vector<ShapedGlyph>& glyphs, uint32_t ownPoint,
                      uint32_t ownLetter) {
  RasterMarkSpot spot;
  const ShapedGlyph* letter = LetterGlyph(glyphs);
  if (!letter) return spot;
  if (glyphs.size() == 1) {
    if (letter->glyph == ownLetter) return spot;  // the point was lost
    spot.joined = uint16_t(letter->glyph);
    spot.known = true;
    return spot;
  }
  const ShapedGlyph* point = PointGlyph(glyphs, ownPoint, letter);
  if (!point) return spot;
  spot.dx = point->x - letter->x;
  spot.dy = letter->y - point->y;
  spot.glyph = uint16_t(point->glyph);
  spot.nominal = point->glyph == ownPoint;
  spot.known = true;
  return spot;
}

void FillLetters(Shaper& shaper, RasterMarkTable* table) {
  std::vector<std::vector<char16_t>> clusters(kRasterLetterSlots);
  uint32_t letters[kRasterLetterSlots];
  for (int l = 0; l < kRasterLetterSlots; ++l) letters[l] = shaper.Nominal(RasterLetterOfSlot(l));
  for (char16_t point : kPoints) {
    for (int l = 0; l < kRasterLetterSlots; ++l) clusters[size_t(l)] = {RasterLetterOfSlot(l), point};
    const Clusters shaped = shaper.Shape(clusters);
    const int slot = RasterPointSlot(point);
    const uint32_t own = shaper.Nominal(point);
    for (int l = 0; l < kRasterLetterSlots; ++l) {
      table->onLetter[l][slot] = SpotOf(shaped[size_t(l)], own, letters[l]);
    }
  }
}

// A second point whose place on alef differs from where alef alone puts it
// hangs on the first.
void FillStacks(Shaper& shaper, RasterMarkTable* table) {
  struct Pair {
    char16_t first, second;
  };
  std::vector<Pair> pairs;
  std::vector<std::vector<char16_t>> clusters;
  for (char16_t a : kPoints) {
    for (char16_t b : kPoints) {
      if (RasterPointOrder(a) >= RasterPointOrder(b)) continue;
      pairs.push_back({a, b});
      clusters.push_back({kAlef, a, b});
    }
  }
  const Clusters shaped = shaper.Shape(clusters);
  const int alef = RasterLetterSlot(kAlef);
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::vector<ShapedGlyph>& glyphs = shaped[i];
    const int a = RasterPointSlot(pairs[i].first), b = RasterPointSlot(pairs[i].second);
    const RasterMarkSpot& alone = table->onLetter[alef][b];
    const ShapedGlyph* letter = LetterGlyph(glyphs);
    if (!letter || glyphs.size() != 3 || !alone.known || alone.joined) continue;
    const ShapedGlyph& first = glyphs[1];
    const ShapedGlyph& second = glyphs[2];
    const int32_t dx = second.x - letter->x, dy = letter->y - second.y;
    if (std::abs(dx - alone.dx) <= 1 && std::abs(dy - alone.dy) <= 1) continue;
    table->onPoint[a][b] = {second.x - first.x, first.y - second.y, true};
  }
}

}  // namespace

std::unique_ptr<RasterMarkTable> RasterShapeMarkTable(hb_face_t* face, int32_t pixelSize) {
  if (!face || pixelSize <= 0 || !HasHebrewMarkAnchors(face)) return nullptr;
  auto table = std::make_unique<RasterMarkTable>();
  Shaper shaper(face, pixelSize);
  FillLetters(shaper, table.get());
  FillStacks(shaper, table.get());
  return table;
}
