#pragma once
// Where a view draws each character of the lines on its screen, as its paint
// places them: the letters of a run at the width table's advances (from the
// run's right edge under the Unicode code base, as the glyphs are drawn, and
// from its left edge under the others, as the selection and the highlight
// are), each in its line's box (the line's top and its font's height). A
// vowel point has no room of its own and shares the box of its letter.
//
//   for (const CharacterBox& c : ShownCharacterBoxes(view))
//     ... c.reading (where the character starts, a reading offset), c.box

#include <cstdint>
#include <vector>

#include "platform/drawing.h"
#include "view/text_view.h"

struct CharacterBox {
  uint32_t reading;  // the reading offset the character starts at
  PlatRect box;      // on the view's surface
  bool point;        // a vowel point, in its letter's box
};

// Line by line from the top line down, each line's characters in reading
// order; rules and blank lines have none.
[[nodiscard]] std::vector<CharacterBox> ShownCharacterBoxes(TextView* view);
