// What a screen reader is told of the parts of a window the reader draws
// itself; a front end with an accessibility layer reads it from the record.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

// Not a change of the window itself: only the accessibility layer hears of it.
void Tell(PlatWindow window, int part) {
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->accessibleChanged) frontEnd->accessibleChanged(window, part);
}

}  // namespace

void PlatSetAccessibleText(PlatWindow window, int part, const PlatRect* area, const char16_t* name,
                           const char16_t* text) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return;
  if (!text) {
    w->accessible.erase(part);
  } else {
    AccessiblePart& p = w->accessible[part];
    if (area) p.area = *area;
    p.name = name ? name : u"";
    p.text = text;
    p.visibleStart = p.visibleEnd = 0;
  }
  Tell(w, part);
}

void PlatSetAccessibleView(PlatWindow window, int part, int32_t visibleStart, int32_t visibleEnd,
                           bool active) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return;
  auto it = w->accessible.find(part);
  if (it == w->accessible.end()) return;
  AccessiblePart& p = it->second;
  const int32_t size = int32_t(p.text.size());
  const int32_t start = std::clamp(visibleStart, 0, size);
  const int32_t end = std::clamp(visibleEnd, start, size);
  if (p.active == active && p.visibleStart == start && p.visibleEnd == end) return;
  p.visibleStart = start;
  p.visibleEnd = end;
  p.active = active;
  Tell(w, part);
}

void PlatSetAccessibleSelection(PlatWindow window, int part, int32_t start, int32_t end) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return;
  auto it = w->accessible.find(part);
  if (it == w->accessible.end()) return;
  AccessiblePart& p = it->second;
  const int32_t size = int32_t(p.text.size());
  start = std::clamp(start, 0, size);
  end = std::clamp(end, start, size);
  if (p.selectionStart == start && p.selectionEnd == end) return;
  p.selectionStart = start;
  p.selectionEnd = end;
  Tell(w, part);
}

void PlatAnnounce(PlatWindow window, const char16_t* text) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || !text) return;
  w->announcement = text;
  ++w->announcementCount;
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->announced) frontEnd->announced(window);
}

RecordedAnnouncement PlatTestAnnouncement(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  return w ? RecordedAnnouncement{w->announcement, w->announcementCount} : RecordedAnnouncement{};
}

void PlatSetAccessibleList(PlatWindow window, int part, const PlatRect* area, const char16_t* name,
                           const char16_t* const* rows, int32_t count, int32_t highlighted) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return;
  if (!rows || count <= 0) {
    if (w->accessible.erase(part) == 0) return;
  } else {
    AccessiblePart& p = w->accessible[part];
    std::vector<std::u16string> given(rows, rows + count);
    const int32_t chosen = highlighted >= 0 && highlighted < count ? highlighted : -1;
    if (p.isList && p.rows == given && p.highlighted == chosen) return;
    if (area) p.area = *area;
    p.name = name ? name : u"";
    p.isList = true;
    p.rows = std::move(given);
    p.highlighted = chosen;
    p.active = true;
  }
  Tell(w, part);
}
