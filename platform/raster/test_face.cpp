// The built-in test face: widths and ink follow the table in test_face.h.

#include "platform/raster/test_face.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/raster/font.h"
#include "platform/raster/test_face_internal.h"

namespace {

// The gaps are deliberate in effect: U+05BE, U+05C0, U+05C3 and U+05C6 fail this test and so get
// the ordinary advance of 6.
bool IsMark(char16_t u) {
  return (u >= 0x0300 && u <= 0x036F) || (u >= 0x0591 && u <= 0x05BD) || u == 0x05BF ||
         u == 0x05C1 || u == 0x05C2 || u == 0x05C4 || u == 0x05C5 || u == 0x05C7;
}

bool IsZeroAdvance(char16_t u) {
  return u < 0x20 || u == 0x7F || (u >= 0x200B && u <= 0x200F) || IsMark(u);
}

int32_t BoldExtra(int32_t weight) { return weight >= 600 ? 1 : 0; }

// A logical length of the face's design at its scale.
int32_t Scaled(const RasterFace* face, int32_t v) {
  const double d = v * face->testScale;
  return int32_t(d >= 0 ? d + 0.5 : -(-d + 0.5));
}

}  // namespace

int32_t TestFaceCellHeight(int32_t requested) {
  // Widened first, because the lowest int32_t has no positive counterpart. A request of -20 gives
  // 20, 2 gives 4 and 1000 gives 255.
  int64_t h = requested < 0 ? -int64_t(requested) : requested;
  if (h == 0) h = 16;
  return int32_t(std::clamp<int64_t>(h, 4, 255));
}

// The descent is 3/16 of the height, rounded to nearest. At the smallest height, 4, it is 20 / 16
// = 1, which leaves an ascent of 3.
int32_t TestFaceAscent(int32_t cellHeight) { return cellHeight - (3 * cellHeight + 8) / 16; }

bool TestFaceMarkAbove(char16_t u) {
  return u == 0x05B9 || u == 0x05BA || u == 0x05BF || u == 0x05C1 || u == 0x05C2 ||
         u == 0x05C4 || (u >= 0x0300 && u <= 0x036F);
}

int32_t TestFaceAdvance(char16_t u, int32_t weight) {
  // Returns before the bold pixel is added, so marks stay at zero in every weight.
  if (IsZeroAdvance(u)) return 0;
  int32_t w = 6;
  if (u >= 0x05D0 && u <= 0x05EA) w = 8 + 2 * ((u - 0x05D0) % 3);
  else if (u >= 0x00E0 && u <= 0x00FA) w = 8 + 2 * ((u - 0x00E0) % 3);
  else if (u >= 'A' && u <= 'Z') w = 9;
  else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) w = 7;
  else if (u == 0x20 || u == 0xA0) w = 4;
  return w + BoldExtra(weight);
}

RasterFace* RasterMakeTestFace(int32_t requestedHeight, int32_t weight, double scale) {
  int32_t h = TestFaceCellHeight(requestedHeight);
  int32_t bold = BoldExtra(weight);
  std::string key = "@test/" + std::to_string(h) + "/" + std::to_string(bold);
  if (scale != 1.0) key += "/x" + std::to_string(scale);
  if (RasterFace* face = RasterFindFace(key)) return face;
  RasterFace* face = new RasterFace{};
  face->key = key;
  face->test = true;
  face->testScale = scale;
  face->testAscent = TestFaceAscent(h);
  face->testHeight = h;
  face->ascent = Scaled(face, face->testAscent);
  face->descent = Scaled(face, h) - face->ascent;
  face->maxCharWidth = Scaled(face, 12 + bold);
  face->averageCharWidth = Scaled(face, 8 + bold);
  face->underlineOffset = Scaled(face, 1);
  face->underlineThickness = Scaled(face, 1);
  face->testWeight = bold ? 700 : 400;
  face->charSet = PlatHebrewCharSet;
  RasterAddFace(face);
  return face;
}

void RasterLoadTestGlyph(RasterFace* face, char16_t u, RasterGlyph* glyph) {
  // The design in logical pixels; each edge at the face's scale.
  const int32_t a = face->testAscent, h = face->testHeight;
  const int32_t advance = TestFaceAdvance(u, face->testWeight);
  glyph->advance = Scaled(face, advance);
  std::vector<uint8_t> ink;
  // A solid box from (left, top) to (right, bottom), from the pen and the baseline.
  auto box = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t x = Scaled(face, left), y = Scaled(face, top);
    const int32_t w = std::max(Scaled(face, right) - x, 0), rows = std::max(Scaled(face, bottom) - y, 0);
    ink.assign(size_t(w) * rows, 255);
    RasterStoreInk(face, glyph, ink.data(), w, rows, w, x, y);
  };
  if (advance > 0 && u != 0x20 && u != 0xA0) {
    box(1, 2 - a, 1 + std::max(advance - 2, 0), 2 - a + std::max(a - 2, 0));
  } else if (advance == 0 && IsMark(u)) {
    const int32_t top = TestFaceMarkAbove(u) ? -a : h - 2 - a;
    box(-1, top, 1, top + 2);
  } else {
    RasterStoreInk(face, glyph, nullptr, 0, 0, 0, 0, 0);
  }
}
