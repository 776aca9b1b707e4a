#pragma once
// How much of a view is selected, as a person would count it: the shown lines
// that hold selected characters, and the words selected.
//
//   const SelectionSize size = SizeOfSelection(view);
//   if (size.lines > 1) ... "2 lines" ... else ... "3 words" ...

#include <cstdint>

#include "view/text_view.h"

struct SelectionSize {
  uint32_t lines;  // text lines with a selected character, and rules selected
  uint32_t words;  // runs of selected characters between spaces
};

// {0, 0} without a selection.
[[nodiscard]] SelectionSize SizeOfSelection(const TextView* view);
