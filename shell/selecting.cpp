#include "shell/selecting.h"

#include <cstdlib>

#include "platform/windows.h"
#include "export/clipboard_export.h"
#include "shell/input.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "view/paint.h"
#include "view/scroll.h"
#include "view/selection.h"
#include "view/text_view.h"

namespace {

// How far the pointer goes before a press becomes a drag.
constexpr int32_t DragDistance = 4;

void RepaintPane(PlatWindow window, TextView* pane) {
  RepaintPanes(window, pane == Reader.panes.lower ? RepaintLower : RepaintUpper | EraseUpper);
}

// What is selected, as Copy would take it, offered to the desktop as its
// primary selection (none withdraws it).
void OfferSelection(const TextView* pane) {
  CopyRequest request;
  request.span = HasSelection(pane) ? SelectedSpan(pane) : ReadingSpan{0, 0};
  request.points = Reader.stored.copyWithoutPoints ? PointsCopied::Dropped : PointsCopied::Kept;
  OfferAsPrimarySelection(pane ? pane->Text : nullptr, pane ? pane->Letters : UnicodeReading, request);
}

TextView* PaneAt(int32_t x, int32_t y) {
  if (HitPane(Reader.panes.upper, x, y)) return Reader.panes.upper;
  if (HitPane(Reader.panes.lower, x, y)) return Reader.panes.lower;
  return nullptr;
}

void MakeActive(TextView* pane) {
  Reader.panes.active = pane;
  Reader.panes.activeScrollBar =
      pane == Reader.panes.lower ? Reader.panes.lowerScrollBar : Reader.panes.upperScrollBar;
}

// Dragged past the pane's top or bottom, the pane scrolls a line toward it.
void ScrollTowardPointer(TextView* pane, int32_t y) {
  int32_t delta = 0;
  if (y < pane->Top) delta = -1;
  if (y >= pane->Top + pane->Height) delta = 1;
  if (delta != 0 && ScrollTextView(pane, delta, ScrollStop::AtLastLine) == ScrollResult::Moved)
    UpdateScrollBar(Reader.panes.activeScrollBar);
}

struct CaretKey {
  uint32_t key;
  CaretStep step;
};

// The book reads right to left: Left goes on in reading order.
const CaretKey kCaretKeys[] = {
    {PlatVkLeft, CaretStep::Forward},   {PlatVkRight, CaretStep::Back},
    {PlatVkHome, CaretStep::LineStart}, {PlatVkEnd, CaretStep::LineEnd},
    {PlatVkDown, CaretStep::LineDown},  {PlatVkUp, CaretStep::LineUp},
    {PlatVkNext, CaretStep::PageDown},  {PlatVkPrior, CaretStep::PageUp},
};

// Where reading starts on the top line: its right end.
uint32_t TopLineStart(TextView* pane) {
  return OffsetAtPoint(pane, pane->Left + pane->Width, pane->Top);
}

// Where a caret starts without a selection: the start of the top line.
uint32_t CaretOf(TextView* pane) {
  return HasSelection(pane) ? pane->SelectionCaret : TopLineStart(pane);
}

}  // namespace

void EndSelection(PlatWindow window, TextView* pane) {
  if (!HasSelection(pane)) return;
  ClearSelection(pane);
  RepaintPane(window, pane);
  OfferSelection(pane);
}

void OnPointerDown(PlatWindow window, int32_t x, int32_t y) {
  TextView* pane = PaneAt(x, y);
  Reader.press = PointerPress{};
  if (!pane || !pane->Text) {
    OnTap(window, uint16_t(x), uint16_t(y));
    return;
  }
  const uint32_t offset = OffsetAtPoint(pane, x, y);
  if ((PlatKeysHeld() & PlatMkShift) && HasSelection(pane)) {
    MakeActive(pane);
    ExtendSelection(pane, offset);
    Reader.press = {PressState::Extended, pane, x, y, offset};
    RepaintPane(window, pane);
    return;
  }
  if (PlatKeysHeld() & PlatMkShift) {
    // Shift without a selection extends from the top of the pane.
    MakeActive(pane);
    StartSelection(pane, TopLineStart(pane));
    ExtendSelection(pane, offset);
    Reader.press = {PressState::Extended, pane, x, y, offset};
    RepaintPane(window, pane);
    return;
  }
  Reader.press = {PressState::Pressed, pane, x, y, offset};
}

void OnPointerMove(PlatWindow window, int32_t x, int32_t y) {
  PointerPress& press = Reader.press;
  if (press.state == PressState::None || press.state == PressState::Extended) return;
  if (press.state == PressState::Pressed) {
    if (std::abs(x - press.x) < DragDistance && std::abs(y - press.y) < DragDistance) return;
    press.state = PressState::Dragging;
    MakeActive(press.pane);
    StartSelection(press.pane, press.offset);
  }
  ScrollTowardPointer(press.pane, y);
  ExtendSelection(press.pane, OffsetAtPoint(press.pane, x, y));
  RepaintPane(window, press.pane);
}

void OnPointerUp(PlatWindow window, int32_t x, int32_t y) {
  const PointerPress press = Reader.press;
  Reader.press = PointerPress{};
  if (press.state == PressState::Dragging || press.state == PressState::Extended) {
    OfferSelection(press.pane);
    return;
  }
  if (press.state != PressState::Pressed) return;
  // A click ends a selection; without one it is a tap.
  if (HasSelection(press.pane)) {
    MakeActive(press.pane);
    EndSelection(window, press.pane);
    return;
  }
  Reader.lastTap = {press.pane, press.pane->TopLine};
  OnTap(window, uint16_t(x), uint16_t(y));
}

void OnDoubleClick(PlatWindow window, int32_t x, int32_t y, ClickCount clicks) {
  TextView* pane = PaneAt(x, y);
  Reader.press = PointerPress{};
  if (!pane || !pane->Text) return;
  // The first click of a double click paged as a tap: the word is on the page
  // that was clicked.
  if (Reader.lastTap.pane == pane && pane->TopLine != Reader.lastTap.topLineBefore) {
    (void)ScrollTextView(pane, int32_t(Reader.lastTap.topLineBefore) - pane->TopLine,
                         ScrollStop::AtLastLine);
    UpdateScrollBar(Reader.panes.activeScrollBar);
  }
  Reader.lastTap = LastTap{};
  MakeActive(pane);
  const uint32_t at = OffsetAtPoint(pane, x, y);
  SelectSpan(pane, clicks == ClickCount::Three ? RecordAround(pane->Text, at) : WordAround(pane->Text, at));
  // The press after the double click does not end it.
  Reader.press = {PressState::Extended, pane, x, y, 0};
  RepaintPane(window, pane);
}

bool OnSelectionKey(PlatWindow window, uint32_t key) {
  TextView* pane = ActivePane();
  if (!pane || !pane->Text) return false;
  if (key == PlatVkEscape) {
    if (!HasSelection(pane)) return false;
    EndSelection(window, pane);
    return true;
  }
  if (!(PlatKeysHeld() & PlatMkShift)) return false;
  for (const CaretKey& row : kCaretKeys) {
    if (row.key != key) continue;
    const uint32_t from = CaretOf(pane);
    if (!HasSelection(pane)) StartSelection(pane, from);
    ExtendSelection(pane, StepCaret(pane, from, row.step));
    KeepCaretInView(pane);
    RepaintPane(window, pane);
    UpdateScrollBar(Reader.panes.activeScrollBar);
    OfferSelection(pane);
    return true;
  }
  return false;
}

void SelectAllInActivePane(PlatWindow window) {
  TextView* pane = ActivePane();
  if (!pane || !pane->Text) return;
  SelectSpan(pane, WholeLessonSpan(pane->Text));
  RepaintPane(window, pane);
  OfferSelection(pane);
}
