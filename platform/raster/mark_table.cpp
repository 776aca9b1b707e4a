// Looking points up in a face's mark table, and placing the points of one letter.

#include "platform/raster/mark_table.h"

#include <algorithm>
#include <memory>

#include "platform/raster/font.h"

namespace {

constexpr char16_t kFirstLetter = 0x05D0;
constexpr int kPlainLetters = 27;

// The presentation forms after the 27 plain letters, in slot order.
constexpr char16_t kPresentationForms[kRasterLetterSlots - kPlainLetters] = {
    0xFB2A, 0xFB2B, 0xFB2C, 0xFB2D, 0xFB31, 0xFB32, 0xFB33, 0xFB34, 0xFB35,
    0xFB36, 0xFB38, 0xFB39, 0xFB3A, 0xFB3B, 0xFB3C, 0xFB3E, 0xFB40, 0xFB41,
    0xFB44, 0xFB46, 0xFB47, 0xFB48, 0xFB49, 0xFB4A, 0xFB4B};

// HarfBuzz's combining classes for the points (it reorders the Hebrew classes
// into the order fonts are made for): a letter's points are positioned in this
// order, and one may attach to the one before it.
constexpr int kPointOrder[kRasterPointSlots] = {
    22,  // sheva
    15,  // hataf segol
    16,  // hataf patah
    17,  // hataf qamats
    23,  // hiriq
    18,  // tsere
    19,  // segol
    20,  // patah
    21,  // qamats
    14,  // holam
    14,  // holam haser for vav
    24,  // qubuts
};

RasterAnchors anchors = RasterAnchors::Used;

int32_t WholePixels(int32_t sixtyFourths) {
  return sixtyFourths >= 0 ? (sixtyFourths + 32) >> 6 : -((-sixtyFourths + 32) >> 6);
}

}  // namespace

int RasterPointSlot(char16_t unit) {
  int slot = unit - kRasterFirstPoint;
  return slot >= 0 && slot < kRasterPointSlots && unit != 0x05BA ? slot : -1;
}

int RasterLetterSlot(char16_t unit) {
  if (unit >= kFirstLetter && unit < kFirstLetter + kPlainLetters) return unit - kFirstLetter;
  if (unit < kPresentationForms[0]) return -1;
  const char16_t* end = std::end(kPresentationForms);
  const char16_t* at = std::lower_bound(std::begin(kPresentationForms), end, unit);
  return at != end && *at == unit ? kPlainLetters + int(at - kPresentationForms) : -1;
}

char16_t RasterLetterOfSlot(int slot) {
  return slot < kPlainLetters ? char16_t(kFirstLetter + slot) : kPresentationForms[slot - kPlainLetters];
}

int RasterPointOrder(char16_t point) {
  int slot = RasterPointSlot(point);
  return slot >= 0 ? kPointOrder[slot] : 0;
}

void RasterPlaceCluster(const RasterMarkTable& table, char16_t letter, const char16_t* points,
                        int count, RasterClusterPlaces* places) {
  *places = RasterClusterPlaces{};
  const int letterSlot = RasterLetterSlot(letter);
  count = std::min(count, kRasterMostPointsOnALetter);
  if (letterSlot < 0) return;
  // Into HarfBuzz's order, keeping the text's order among equals: an
  // insertion sort, as a letter has few points.
  int order[kRasterMostPointsOnALetter], rank[kRasterMostPointsOnALetter];
  for (int i = 0; i < count; ++i) {
    const int r = RasterPointOrder(points[i]);
    int at = i;
    for (; at > 0 && rank[at - 1] > r; --at) {
      order[at] = order[at - 1];
      rank[at] = rank[at - 1];
    }
    order[at] = i;
    rank[at] = r;
  }
  int previous = -1;  // the index of the point placed before, on this letter
  int32_t x[kRasterMostPointsOnALetter], y[kRasterMostPointsOnALetter];  // 1/64 pixel
  for (int k = 0; k < count; ++k) {
    const int i = order[k];
    const int slot = RasterPointSlot(points[i]);
    if (slot < 0) continue;
    const RasterMarkSpot& spot = table.onLetter[letterSlot][slot];
    if (!spot.known) continue;
    RasterPlacedPoint& placed = places->points[i];
    placed.placed = true;
    if (k == 0 && spot.joined) {
      places->letterGlyph = spot.joined;
      placed.drawn = false;
      continue;
    }
    int32_t dx = spot.dx, dy = spot.dy;
    if (previous >= 0) {
      const RasterMarkStack& stack = table.onPoint[RasterPointSlot(points[previous])][slot];
      if (stack.attached) {
        dx = x[previous] + stack.dx;
        dy = y[previous] + stack.dy;
      }
    }
    x[i] = dx;
    y[i] = dy;
    placed.dx = WholePixels(dx);
    placed.dy = WholePixels(dy);
    placed.glyph = spot.glyph;
    placed.nominal = spot.nominal;
    previous = i;
  }
}

void RasterUseAnchors(RasterAnchors use) { anchors = use; }

const RasterMarkTable* RasterFaceMarks(RasterFace* face) {
  if (anchors == RasterAnchors::Ignored) return nullptr;
  if (!face->marksMade) {
    face->marksMade = true;
    if (!face->test && face->charSet == PlatHebrewCharSet) face->marks = RasterShapeFreeTypeMarks(face);
  }
  return face->marks.get();
}
