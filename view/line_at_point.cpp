#include "view/line_at_point.h"

#include "view/paint.h"

const LineEntry* LineAtPoint(TextView* view, int32_t y) {
  if (!view || !view->Text || !view->Lines) return nullptr;
  VisibleStart start = FindFirstVisibleLine(view);
  int32_t top = start.y;
  int32_t room = start.room;
  for (const LineEntry* entry = start.entry; entry->style != 0; ++entry) {
    if (room < entry->height) break;
    const int32_t band = (HasBlankLineAfter(entry->style) ? 2 : 1) * entry->height;
    if (top <= y && y < top + band) return entry;
    top += band;
    room -= band;
  }
  return nullptr;
}
