#include "platform/qt/accessible_part_text.h"

#include <algorithm>

const AccessiblePart* PartOf(PlatWindow window, int part) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return nullptr;
  auto it = w->accessible.find(part);
  return it == w->accessible.end() ? nullptr : &it->second;
}

void PartSelection(const AccessiblePart* p, int index, int* start, int* end) {
  const bool has = p && index == 0 && p->selectionStart < p->selectionEnd;
  *start = has ? p->selectionStart : 0;
  *end = has ? p->selectionEnd : 0;
}

int PartSelectionCount(const AccessiblePart* p) { return p && p->selectionStart < p->selectionEnd ? 1 : 0; }

int PartCursor(const AccessiblePart* p) { return p ? p->visibleStart : 0; }

QString PartText(const AccessiblePart* p, int start, int end) {
  if (!p) return QString();
  const int size = int(p->text.size());
  start = std::clamp(start, 0, size);
  end = end < 0 ? size : std::clamp(end, start, size);
  return QString::fromUtf16(p->text.data() + start, end - start);
}

int PartCharacterCount(const AccessiblePart* p) { return p ? int(p->text.size()) : 0; }
