#pragma once
// Where a face puts the Hebrew vowel points on their letters: the offsets its
// own mark-to-base and mark-to-mark anchors give (as HarfBuzz applies them),
// worked out once per face (one font at one pixel size) for every letter and
// point the reader draws, so that drawing a point is a look-up.
//
//   const RasterMarkTable* table = RasterFaceMarks(face);  // none: centre the points
//   RasterClusterPlaces places;
//   RasterPlaceCluster(*table, u'\u05DA', points, 2, &places);
//   // places.marks[i]: where points[i] goes from the letter's pen, or not placed
//
// A face without such anchors (or the built-in test face) has no table, and its
// points are centred on their letters as before.

#include <cstdint>

// The points: U+05B0 (sheva) to U+05BB (qubuts); U+05BA is not among them.
constexpr char16_t kRasterFirstPoint = 0x05B0;
constexpr int kRasterPointSlots = 12;
// The letters: the 27 of U+05D0..U+05EA, then the presentation forms with a
// dagesh, a shin or sin dot or a holam that the reader draws.
constexpr int kRasterLetterSlots = 52;
// The most points placed on one letter; more are centred.
constexpr int kRasterMostPointsOnALetter = 6;

// Slots of a unit in the table; -1 for any other unit.
[[nodiscard]] int RasterPointSlot(char16_t unit);
[[nodiscard]] int RasterLetterSlot(char16_t unit);
// The unit of a letter slot (0 <= slot < kRasterLetterSlots).
[[nodiscard]] char16_t RasterLetterOfSlot(int slot);
// The order HarfBuzz sorts a letter's points in before it positions them.
[[nodiscard]] int RasterPointOrder(char16_t point);

// One point on one letter. Offsets are in 1/64 pixel, y downwards.
struct RasterMarkSpot {
  int32_t dx = 0, dy = 0;  // the point's pen from its letter's pen
  uint16_t glyph = 0;      // the font's glyph for the point there (it may substitute one)
  uint16_t joined = 0;     // a glyph that draws the letter and this point as one; 0: none
  bool nominal = true;     // `glyph` is the point's own glyph
  bool known = false;      // the face positions this pair
};

// A second point on the same letter, attached to the point before it.
struct RasterMarkStack {
  int32_t dx = 0, dy = 0;  // its pen from the first point's pen, 1/64 pixel
  bool attached = false;   // false: it goes where its letter alone puts it
};

struct RasterMarkTable {
  RasterMarkSpot onLetter[kRasterLetterSlots][kRasterPointSlots];
  RasterMarkStack onPoint[kRasterPointSlots][kRasterPointSlots];
};

// Where each point of one letter goes, in whole pixels from the letter's pen.
struct RasterPlacedPoint {
  bool placed = false;  // false: not in the table; centred on the letter instead
  bool drawn = true;    // false: the letter's joined glyph already draws it
  int32_t dx = 0, dy = 0;
  uint16_t glyph = 0;
  bool nominal = true;  // draw the point's own glyph, else `glyph`
};
struct RasterClusterPlaces {
  uint16_t letterGlyph = 0;  // a joined glyph drawn in place of the letter; 0: the letter's own
  RasterPlacedPoint points[kRasterMostPointsOnALetter];
};

// Places `count` points (at most kRasterMostPointsOnALetter, in any order) on
// `letter`, as HarfBuzz would: sorted into its order, each on the letter's
// anchor or on the point before it when the font stacks them.
void RasterPlaceCluster(const RasterMarkTable& table, char16_t letter, const char16_t* points,
                        int count, RasterClusterPlaces* places);

struct RasterFace;
// The face's table, made at the first call; none when the face has no anchors.
[[nodiscard]] const RasterMarkTable* RasterFaceMarks(RasterFace* face);

// Benchmarks measure the anchors against the centring in one run: while the
// anchors are ignored, every face is treated as having none.
enum class RasterAnchors { Used, Ignored };
void RasterUseAnchors(RasterAnchors use);
