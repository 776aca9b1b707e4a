// The line table: its growth and the largest top line of a layout.

#include <cstring>

#include "platform/heap.h"
#include "view/line_layout.h"

// Grows a view's line table by copying it into a larger block, and walks back from the last line
// to find the largest top line. Each block has one entry beyond Capacity, which leaves room for
// the end marker when the table is full.
int GrowLineTable(TextView* view, int index) {
  const size_t capacity = view->Capacity;
  LineEntry* grown = nullptr;
  // Capacity is kept in 16 bits, so growth past 0xFFFF counts as a failure.
  if (capacity + LineTableStep <= 0xFFFF) {
    grown = static_cast<LineEntry*>(
        PlatAlloc(sizeof(LineEntry) * (capacity + LineTableStep + 1)));
  }
  if (!grown) {
    if (view->Lines && index >= 0 && size_t(index) <= capacity) {
      std::memset(&view->Lines[index], 0, sizeof(LineEntry));
    }
    return -2;
  }
  if (view->Lines) std::memcpy(grown, view->Lines, sizeof(LineEntry) * capacity);
  PlatFree(view->Lines);
  view->Lines = grown;
  view->Capacity = uint16_t(capacity + LineTableStep);
  return 0;
}

int ComputeMaxTopLine(TextView* view) {
  if (!view || !view->Lines || view->TotalLines == 0 || view->LineCount == 0) return -1;
  int16_t room = int16_t(view->Height);
  int count = 0;
  for (int i = view->LineCount - 1; i >= 0; --i) {
    const LineEntry& entry = view->Lines[i];
    if (room < entry.height) break;
    room = int16_t(room - entry.height);
    if (HasBlankLineAfter(entry.style)) {
      room = int16_t(room - entry.height);
      ++count;
    }
    ++count;
  }
  // A blank line that did not fit does not count.
  if (room < 0) --count;
  // With Height 100 and ten lines of 20, none followed by a blank, count is 5 and the result 10 -
  // 5 = 5.
  view->MaxTopLine = uint16_t(view->TotalLines - count);
  return view->MaxTopLine;
}
