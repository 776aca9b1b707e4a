#pragma once
// The built-in test face: a font with fixed widths and solid-box glyphs, chosen by
// the face name PLAT_TEST_FACE_NAME, so that tests can predict every pixel without
// any installed font.
//
//   PlatFontRequest r{};                        // height 0: cell height 16
//   std::u16string(PLAT_TEST_FACE_NAME).copy(r.faceName, 31);
//   PlatFont f = PlatCreateFont(&r);
//   TestFaceAdvance(u'\u05D1', 400) == 10
//
// Cell height H: the requested height, or 16 for 0 (a negative request counts as
// its magnitude), kept within 4..255. Descent D = (3H + 8) / 16, ascent A = H - D:
// H 16 -> A 13, D 3; H 20 -> A 16, D 4; H 12 -> A 10, D 2.
//
// Advances (weight below 600; weight 600 and up adds 1 to every non-zero advance):
//   Hebrew letters U+05D0..U+05EA and Latin-1 U+00E0..U+00FA: 8, 10, 12, 8, 10, 12, ...
//     (alef 8, bet 10, gimel 12, dalet 8, ...; a-grave 8, a-acute 10, ...)
//   'A'..'Z' 9; 'a'..'z' and '0'..'9' 7; space and no-break space 4;
//   zero: code units below U+0020, U+007F, U+200B..U+200F, combining marks
//     U+0300..U+036F and the Hebrew points and accents U+0591..U+05BD, U+05BF,
//     U+05C1, U+05C2, U+05C4, U+05C5, U+05C7;
//   every other code unit 6.
//
// Ink, relative to the cell's top-left at the pen position (row 0 = cell top):
//   a glyph with an advance w (not a space): a solid box, columns 1 .. w-2, rows
//     2 .. A-1 (the baseline is row A);
//   a mark with zero advance: a solid 2 x 2 box, in rows 0..1 for the marks above
//     (U+05B9, U+05BA, U+05BF, U+05C1, U+05C2, U+05C4, U+0300..U+036F), else in
//     rows H-2 .. H-1; drawn centred in the box it is given;
//   spaces and the other zero-advance units: no ink.
// Underline: row A + 1, one pixel high, across the advances.
// Metrics: maxCharWidth 12, averageCharWidth 8 (each +1 at weight 600 and up);
// character set 177 (Hebrew).

#include <cstdint>

#include "platform/platform.h"

int32_t TestFaceCellHeight(int32_t requestedHeight);
int32_t TestFaceAscent(int32_t cellHeight);
int32_t TestFaceAdvance(char16_t unit, int32_t weight);
bool TestFaceMarkAbove(char16_t unit);
