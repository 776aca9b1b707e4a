#include "shell/input.h"

#include "shell/find_all.h"

#include "shell/navigation.h"
#include "shell/note_jumps.h"
#include "shell/paging.h"
#include "shell/search_dialog.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/search_again.h"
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
  Reader.panes.active = pane;
  Reader.panes.activeScrollBar = IsLowerPane(pane) ? Reader.panes.lowerScrollBar : Reader.panes.upperScrollBar;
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
  if (TapPage(window, Reader.panes.upper, x, y, TapRepaint::PaneWhenMoved)) return;
  if (TapPage(window, Reader.panes.lower, x, y, TapRepaint::ByCaller)) RepaintPanes(window, RepaintLower);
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

struct KeyRow {
  uint32_t key;
  void (*action)(PlatWindow window, TextView* pane, uint32_t key);
};

// The keys the main window handles; a key without a row is left alone.
const KeyRow kKeyTable[] = {
    {PlatVkPrior, ScrollKey},
    {PlatVkNext, ScrollKey},
    {PlatVkEnd, ScrollKey},
    {PlatVkHome, ScrollKey},
    {PlatVkLeft, PreviousLessonKey},
    {PlatVkUp, ScrollKey},
    {PlatVkRight, NextLessonKey},
    {PlatVkDown, ScrollKey},
    {PlatVkReturn, SearchAgainKey},
    {0, nullptr},
};

}  // namespace

int OnKey(PlatWindow window, uint32_t key) {
  if (OnSelectionKey(window, key)) return 0;
  for (const KeyRow* row = kKeyTable; row->action; ++row) {
    if (row->key == key) {
      row->action(window, ActivePane(), key);
      return 0;
    }
  }
  return 1;
}

int OnScrollBar(PlatWindow window, PlatWParam wParam, PlatWindow scrollBar) {
  TextView* pane;
  uint32_t bits;
  if (scrollBar && scrollBar == Reader.panes.lowerScrollBar) {
    Reader.panes.activeScrollBar = scrollBar;
    pane = Reader.panes.active = Reader.panes.lower;
    bits = RepaintUpper | RepaintLower;
  } else {
    Reader.panes.activeScrollBar = Reader.panes.upperScrollBar;
    pane = Reader.panes.active = Reader.panes.upper;
    bits = RepaintUpper | EraseUpper;
  }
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
