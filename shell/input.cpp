#include "shell/input.h"

#include "shell/active_pane.h"
#include "shell/find_all.h"
#include "shell/navigation.h"
#include "shell/note_jumps.h"
#include "shell/paging.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/search_again.h"
#include "shell/search_dialog.h"
#include "shell/selecting.h"
#include "shell/shell_ids.h"
#include "view/paint.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

bool IsLowerPane(const TextView* pane) { return pane && pane == Reader.panes.lower; }

// Moves the pane by `count` line units and repaints it when it moved.
void MovePane(PlatWindow window, TextView* pane, int32_t count) {
  if (ScrollTextView(pane, count, ScrollStop::AtLastPage) != ScrollResult::Unchanged) {
    RepaintPanes(window, EraseUpper | (IsLowerPane(pane) ? RepaintLower : RepaintUpper));
  }
  UpdateScrollBar(Reader.panes.activeScrollBar);
}

}  // namespace

bool HitPane(const TextView* pane, int32_t x, int32_t y) {
  if (!pane) return false;
  const int32_t g = Reader.shared.surroundingGutter;
  return pane->Left - g <= x && x <= pane->Left + pane->Width + g && pane->Top - g <= y &&
         y <= pane->Top + pane->Height;
}

bool TapPage(PlatWindow, TextView* pane, int32_t x, int32_t y, TapRepaint repaint) {
  if (!HitPane(pane, x, y)) return false;
  (void)MakePaneActive(pane);
  if ((Reader.stored.flags & FlagTapPaging) == 0) return false;
  int32_t coordinate, middle;
  if (Reader.stored.flags & FlagTapVertical) {
    coordinate = y;
    middle = pane->Top + pane->Height / 2;
  } else {
    coordinate = x;
    middle = pane->Left + pane->Width / 2;
  }
  int32_t step = TapStep(Reader.stored.flags, pane->PaintedLines);
  const int32_t delta = coordinate < middle ? -step : step;
  const ScrollResult moved = ScrollTextView(pane, delta, ScrollStop::AtLastPage);
  if (repaint == TapRepaint::PaneWhenMoved && moved == ScrollResult::Moved) PaintTextView(pane, Erase::Yes);
  UpdateScrollBar(Reader.panes.activeScrollBar);
  return true;
}

void OnTap(PlatWindow window, uint16_t x, uint16_t y) {
  if (!Reader.panes.upper) return;
  if (JumpByTap(window, x, y) == TapJump::Jumped) return;
  const TextView* before = ActivePane();
  if (!TapPage(window, Reader.panes.upper, x, y, TapRepaint::PaneWhenMoved) &&
      TapPage(window, Reader.panes.lower, x, y, TapRepaint::ByCaller)) {
    RepaintPanes(window, RepaintLower);
  }
  // The focus frame moved from one pane to the other.
  if (ActivePane() != before) RepaintPanes(window, RepaintBothErased);
}

namespace {

void ScrollKey(PlatWindow window, TextView* pane, uint32_t key) {
  if (!pane) return;
  MovePane(window, pane,
           KeyScrollCount(key, Reader.stored.flags, pane->PaintedLines, pane->TopLine, pane->MaxTopLine));
}
void PreviousLessonKey(PlatWindow window, TextView*, uint32_t) { PreviousLesson(window); }
void NextLessonKey(PlatWindow window, TextView*, uint32_t) { NextLesson(window); }
// With Find All's list open, Enter steps through its hits.
void SearchAgainKey(PlatWindow window, TextView*, uint32_t) {
  if (!StepFindAll(Reader.windows.main)) SearchAgainOrOpenSearch(window);
}
void NextPaneKey(PlatWindow window, TextView*, uint32_t) { StepActivePane(window, PaneStep::Next); }
void PreviousPaneKey(PlatWindow window, TextView*, uint32_t) { StepActivePane(window, PaneStep::Previous); }

// The keys a row asks to be held with its key: any (the key alone decides),
// or exactly these of Shift and Ctrl.
enum class Held : uint16_t {
  Any = 0xFFFF,
  None = 0,
  Shift = PlatMkShift,
  Control = PlatMkControl,
  ControlShift = PlatMkControl | PlatMkShift,
};

struct KeyRow {
  uint32_t key;
  Held held;
  void (*action)(PlatWindow window, TextView* pane, uint32_t key);
};

// The keys the main window handles; a key without a row is left alone. The
// first row that matches the key and the keys held takes it.
const KeyRow kKeyTable[] = {
    {PlatVkPrior, Held::Any, ScrollKey},
    {PlatVkNext, Held::Any, ScrollKey},
    {PlatVkEnd, Held::Any, ScrollKey},
    {PlatVkHome, Held::Any, ScrollKey},
    {PlatVkLeft, Held::Any, PreviousLessonKey},
    {PlatVkUp, Held::Any, ScrollKey},
    {PlatVkRight, Held::Any, NextLessonKey},
    {PlatVkDown, Held::Any, ScrollKey},
    {PlatVkReturn, Held::Any, SearchAgainKey},
    {PlatVkF6, Held::None, NextPaneKey},
    {PlatVkF6, Held::Shift, PreviousPaneKey},
    {PlatVkTab, Held::Control, NextPaneKey},
    {PlatVkTab, Held::ControlShift, PreviousPaneKey},
    {0, Held::Any, nullptr},
};

bool Matches(const KeyRow& row, uint32_t key, uint16_t held) {
  if (row.key != key) return false;
  return row.held == Held::Any || uint16_t(row.held) == (held & (PlatMkShift | PlatMkControl));
}

}  // namespace

int OnKey(PlatWindow window, uint32_t key) {
  if (OnSelectionKey(window, key)) return 0;
  const uint16_t held = PlatKeysHeld();
  for (const KeyRow* row = kKeyTable; row->action; ++row) {
    if (Matches(*row, key, held)) {
      row->action(window, ActivePane(), key);
      return 0;
    }
  }
  return 1;
}

int OnScrollBar(PlatWindow window, PlatWParam wParam, PlatWindow scrollBar) {
  const bool lower = scrollBar && scrollBar == Reader.panes.lowerScrollBar;
  TextView* pane = lower ? Reader.panes.lower : Reader.panes.upper;
  const uint32_t bits = lower ? RepaintUpper | RepaintLower : RepaintUpper | EraseUpper;
  // The focus frame moved from one pane to the other.
  if (MakePaneActive(pane)) RepaintPanes(window, RepaintBothErased);
  int32_t count = 0;
  if (pane) {
    count = ScrollBarCount(PlatLowWord(wParam), int16_t(PlatHighWord(wParam)), pane->PaintedLines,
                           pane->TopLine);
  }
  if (count != 0 && ScrollTextView(pane, count, ScrollStop::AtLastPage) != ScrollResult::Unchanged) {
    RepaintPanes(window, bits);
  }
  PlatDefWindowProc(window, PlatWmVScroll, wParam, PlatLParam(scrollBar));
  if (count != 0) UpdateScrollBar(Reader.panes.activeScrollBar);
  return 1;
}
