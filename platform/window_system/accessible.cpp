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
    p.boxes.clear();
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

void PlatSetAccessibleBoxes(PlatWindow window, int part, const PlatCharacterBox* boxes, int32_t count) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return;
  auto it = w->accessible.find(part);
  if (it == w->accessible.end()) return;
  // Where the letters are changes no event: a screen reader asks for it.
  it->second.boxes.assign(boxes, boxes + (boxes ? std::max(0, count) : 0));
}

void PlatSetAccessibleList(PlatWindow window, int part, const PlatRect* area, const char16_t* name,
                           const char16_t* const* rows, const PlatListRow* kinds, int32_t count,
                           int32_t highlighted) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return;
  if (!rows || count <= 0) {
    if (w->accessible.erase(part) == 0) return;
  } else {
    AccessiblePart& p = w->accessible[part];
    std::vector<std::u16string> given(rows, rows + count);
    std::vector<PlatListRow> givenKinds = kinds ? std::vector<PlatListRow>(kinds, kinds + count)
                                                : std::vector<PlatListRow>(size_t(count), PlatRowItem);
    const int32_t chosen = highlighted >= 0 && highlighted < count ? highlighted : -1;
    if (p.isList && p.rows == given && p.kinds == givenKinds && p.highlighted == chosen) return;
    if (area) p.area = *area;
    p.name = name ? name : u"";
    p.isList = true;
    p.rows = std::move(given);
    p.kinds = std::move(givenKinds);
    p.highlighted = chosen;
    p.active = true;
  }
  Tell(w, part);
}

void PlatSetAccessibleField(PlatWindow field, const char16_t* name, const char16_t* text, int32_t caret,
                            int32_t selectionStart, int32_t selectionEnd) {
  PlatWindowRec* w = LiveWindow(field);
  if (!w || !text) return;
  AccessiblePart told;
  told.name = name ? name : u"";
  told.text = text;
  const int32_t size = int32_t(told.text.size());
  told.visibleStart = told.visibleEnd = std::clamp(caret, 0, size);
  told.selectionStart = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
  told.selectionEnd = std::clamp(std::max(selectionStart, selectionEnd), 0, size);
  told.active = true;
  AccessiblePart& p = w->accessible[0];
  if (p.name == told.name && p.text == told.text && p.visibleStart == told.visibleStart &&
      p.selectionStart == told.selectionStart && p.selectionEnd == told.selectionEnd)
    return;
  p = std::move(told);
  Tell(w, 0);
}
