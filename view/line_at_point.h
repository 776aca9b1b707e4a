#pragma once
// Which laid-out line of a view a point of the screen falls on.
//
//   const LineEntry* line = LineAtPoint(view, y);   // none: no line there
//   if (line && line->hang) ...                     // the first line of a hanging record

#include <cstdint>

#include "view/text_view.h"

// The painted line whose band (its height, and the blank line after it where
// it has one) holds `y`; none above the first, below the last, or without lines.
const LineEntry* LineAtPoint(TextView* view, int32_t y);
