#include "shell/index_dialog.h"

#include "content/content_resource.h"
#include "index/bookmarks.h"
#include "index/index_highlight.h"
#include "index/index_list.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "shell/bars.h"
#include "shell/bookmark_command.h"
#include "shell/index_screen_reader.h"
#include "shell/lesson_loading.h"
#include "shell/navigation.h"
#include "shell/reader_state.h"
#include "shell/reading_settings.h"

IndexDialogStateRecord IndexDialogState;

namespace {

// InitDialogShell: sized to the screen, the input panel down, no menu bar.
constexpr uint32_t IndexDialogShellFlags = PlatShidifSizeDialog | PlatShidifSizeDialogFullScreen |
                                           PlatShidifSipDown | PlatShidifFullScreenNoMenuBar;

IndexDialogStateRecord& State() { return IndexDialogState; }

// The client rectangle with room for the vertical scroll bar at its right.
PlatRect ListRectangle(PlatWindow dialog) {
  PlatRect rect{};
  PlatGetClientRect(dialog, &rect);
  rect.right -= PlatGetSystemMetrics(PlatSmCxVScroll);
  // A client area narrower than the scroll bar gives an empty rectangle, not a negative width.
  if (rect.right < rect.left) rect.right = rect.left;
  return rect;
}

// Moves the list by `count` rows and draws it when it moved.
void ScrollBy(int32_t count) {
  if (ScrollIndex(State().List, count, ScrollStop::AtLastPage) == ScrollResult::Moved)
    PaintIndex(State().List, Erase::Yes);
}

// The rows a scroll bar action moves the list by.
int32_t ScrollCount(const IndexList* list, PlatWParam wParam) {
  // The thumb position comes as a signed 16-bit value in the high word, in the same unit as
  // TopRow. A thumb at 12 with TopRow 5 moves the list by 7 rows.
  const int32_t position = int16_t(PlatHighWord(wParam));
  switch (PlatLowWord(wParam)) {
    case PlatSbLineUp: return -1;
    case PlatSbLineDown: return 1;
    case PlatSbPageUp: return -list->PageRows;
    case PlatSbPageDown: return list->PageRows;
    case PlatSbThumbPosition:
    case PlatSbThumbTrack: return position - list->TopRow;
    case PlatSbTop: return -list->TopRow;
    case PlatSbBottom: return 1;  // one row, not to the end
    default: return 0;
  }
}

PlatResult OnInitDialog(PlatWindow dialog, unsigned, PlatWParam, PlatLParam) {
  State().Dialog = dialog;
  State().Surface = PlatGetSurface(dialog);
  State().Rect = ListRectangle(dialog);
  // Needs Surface and Rect from above. It runs before the shell sizes the dialog, so a size
  // message caused by that finds a list to lay out.
  SetUpIndexList();
  InitDialogShell(dialog, IndexDialogShellFlags);
  return 0;
}

PlatResult OnSize(PlatWindow dialog, unsigned, PlatWParam, PlatLParam) {
  IndexList* list = State().List;
  if (!list) return 0;
  // A new layout starts from the entries' own bits; the saved set brings back
  // what the user opened.
  uint16_t* saved = SaveExpandedSet(list);
  State().Rect = ListRectangle(dialog);
  const PlatRect& rect = State().Rect;
  SetIndexSize(list, rect.right - rect.left, rect.bottom - rect.top);
  RestoreExpandedSet(list, saved);
  PlatFree(saved);
  if (list->MaxTopRow == 0) list->TopRow = 0;
  KeepHighlightInView(list);
  PaintIndex(list, Erase::Yes);
  UpdateIndexScrollBar();
  return 0;
}

PlatResult OnPaint(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  PaintIndex(State().List, Erase::Yes);
  PlatDefWindowProc(dialog, message, wParam, lParam);
  // Handled: the default handling has ended the paint cycle already, and a second
  // round would drop the repaint that the background's erasing asked for.
  return 1;
}

PlatResult OnEraseBackground(PlatWindow dialog, unsigned, PlatWParam wParam, PlatLParam) {
  PlatSurface surface = reinterpret_cast<PlatSurface>(wParam);
  PlatRect client{};
  PlatGetClientRect(dialog, &client);
  if (surface) PlatFillRect(surface, &client, PlatStockBrush(PlatWhiteBrush));
  // The erased area has to be painted again. The false keeps this from asking for another erase,
  // which would lead back here.
  PlatInvalidateRect(dialog, &client, false);
  return 1;
}

bool OnDesktop() { return PlatGetSystemMetrics(PlatSmDesktop) != 0; }

// On a desktop the keys drive a highlight, as in any list: they move it, open
// and close groups, and choose. A device's keys scroll the list a row at a time.
enum class HighlightAction { Move, Open, Close, Choose };
struct HighlightKey {
  unsigned key;
  HighlightAction action;
  IndexStep step;
};
const HighlightKey kHighlightKeys[] = {
    {PlatVkUp, HighlightAction::Move, IndexStep::Up},
    {PlatVkDown, HighlightAction::Move, IndexStep::Down},
    {PlatVkPrior, HighlightAction::Move, IndexStep::PageUp},
    {PlatVkNext, HighlightAction::Move, IndexStep::PageDown},
    {PlatVkHome, HighlightAction::Move, IndexStep::Home},
    {PlatVkEnd, HighlightAction::Move, IndexStep::End},
    {PlatVkRight, HighlightAction::Open, IndexStep::Down},
    {PlatVkLeft, HighlightAction::Close, IndexStep::Up},
    {PlatVkReturn, HighlightAction::Choose, IndexStep::Down},
};
// The same, typed as characters.
const HighlightKey kHighlightCharacters[] = {
    {u'+', HighlightAction::Open, IndexStep::Down},
    {u'-', HighlightAction::Close, IndexStep::Up},
};

void RepaintList() {
  PaintIndex(State().List, Erase::Yes);
  UpdateIndexScrollBar();
}

void RunHighlightAction(PlatWindow dialog, const HighlightKey& row) {
  IndexList* list = State().List;
  if (!list) return;
  switch (row.action) {
    case HighlightAction::Move:
      if (MoveHighlight(list, row.step)) RepaintList();
      return;
    case HighlightAction::Open:
      if (OpenHighlightedGroup(list)) RepaintList();
      return;
    case HighlightAction::Close:
      if (CloseHighlightedGroup(list)) RepaintList();
      return;
    case HighlightAction::Choose: {
      const int32_t chosen = ChooseHighlighted(list);
      if (chosen > 0) {
        State().Result = uint16_t(chosen);
        PlatEndDialog(dialog, PlatIdOk);
      } else if (chosen < 0) {
        RepaintList();
      }
      return;
    }
  }
}

// A key of the table, run; false when it has no row.
template <size_t N>
bool RunHighlightKey(PlatWindow dialog, const HighlightKey (&table)[N], unsigned key) {
  for (const HighlightKey& row : table) {
    if (row.key != key) continue;
    RunHighlightAction(dialog, row);
    return true;
  }
  return false;
}

PlatResult OnKeyDown(PlatWindow dialog, unsigned, PlatWParam wParam, PlatLParam) {
  if (OnDesktop()) return RunHighlightKey(dialog, kHighlightKeys, unsigned(wParam)) ? 0 : 1;
  int32_t count;
  switch (wParam) {
    case PlatVkPrior:
    case PlatVkUp: count = -1; break;
    case PlatVkNext:
    case PlatVkDown: count = 1; break;
    default: return 1;
  }
  ScrollBy(count);
  UpdateIndexScrollBar();
  return 0;
}

PlatResult OnChar(PlatWindow dialog, unsigned, PlatWParam wParam, PlatLParam) {
  if (OnDesktop() && RunHighlightKey(dialog, kHighlightCharacters, unsigned(wParam))) return 0;
  return 1;
}

// A desktop's dialog takes Enter for its highlight.
PlatResult OnGetDlgCode(PlatWindow, unsigned, PlatWParam, PlatLParam) {
  return OnDesktop() ? PlatDlgcWantAllKeys : 0;
}

PlatResult OnVScroll(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  if (!State().List) return 1;
  // Worked out before the scroll, because thumb and top actions are measured from the present
  // TopRow. A count of 0 skips both the move and the scroll bar update.
  const int32_t count = ScrollCount(State().List, wParam);
  if (count != 0) ScrollBy(count);
  PlatDefWindowProc(dialog, message, wParam, lParam);
  if (count != 0) UpdateIndexScrollBar();
  return 1;
}

PlatResult OnCommand(PlatWindow dialog, unsigned, PlatWParam wParam, PlatLParam) {
  switch (PlatLowWord(wParam)) {
    case PlatIdOk:
      // Result is left alone: it still holds the start lesson, as a tap on a lesson closes the
      // dialog by itself.
      PlatEndDialog(dialog, PlatIdOk);
      return 1;
    case PlatIdCancel:
      State().Result = 0;
      PlatEndDialog(dialog, PlatIdCancel);
      return 1;
    default:
      return 0;
  }
}

PlatResult OnPenDown(PlatWindow dialog, unsigned, PlatWParam, PlatLParam lParam) {
  const int32_t x = PlatLowWord(uintptr_t(lParam)), y = PlatHighWord(uintptr_t(lParam));
  // A tap moves a desktop's highlight to the row tapped.
  IndexList* list = State().List;
  const uint16_t highlightBefore = list ? list->HighlightedEntry : 0;
  if (OnDesktop() && list) HighlightRowAt(list, x, y);
  const int32_t hit = HitTestIndex(list, x, y);
  if (hit == 0 && list && list->HighlightedEntry != highlightBefore) PaintIndex(list, Erase::Yes);
  if (hit > 0) {
    State().Result = uint16_t(hit);
    PlatEndDialog(dialog, PlatIdOk);
  } else if (hit < 0) {
    // A group opened or closed: the list is drawn again.
    if (hit != IndexNoRow) PaintIndex(State().List, Erase::Yes);
    UpdateIndexScrollBar();
  }
  return 0;
}

PlatResult OnActivate(PlatWindow, unsigned, PlatWParam wParam, PlatLParam) {
  if (PlatLowWord(wParam) == PlatWaActive && Reader.windows.taskBar) {
    PlatShowWindow(Reader.windows.taskBar, PlatSwHide);
  }
  return 0;
}

PlatResult OnDestroy(PlatWindow dialog, unsigned, PlatWParam, PlatLParam) {
  PlatReleaseSurface(dialog, State().Surface);
  State().Surface = nullptr;
  DestroyIndexList(State().List, FreeRecord::Yes);
  State().List = nullptr;
  return 0;
}

struct DialogMessageRow {
  unsigned message;
  PlatResult (*action)(PlatWindow, unsigned, PlatWParam, PlatLParam);
};

const DialogMessageRow kIndexDialogMessages[] = {
    {PlatWmInitDialog, OnInitDialog},
    {PlatWmSize, OnSize},
    {PlatWmPaint, OnPaint},
    {PlatWmEraseBackground, OnEraseBackground},
    {PlatWmKeyDown, OnKeyDown},
    {PlatWmChar, OnChar},
    {PlatWmGetDlgCode, OnGetDlgCode},
    {PlatWmVScroll, OnVScroll},
    {PlatWmCommand, OnCommand},
    {PlatWmLButtonDown, OnPenDown},
    {PlatWmActivate, OnActivate},
    {PlatWmDestroy, OnDestroy},
};

}  // namespace

uint16_t RunIndexDialog(PlatModule instance, PlatWindow owner, uint16_t lesson,
                        const FontSpec& font, Reading reading) {
  State() = {};
  State().Font = &font;
  State().Letters = reading;
  State().Result = lesson;
  State().StartLesson = lesson;
  PlatResource resource = PlatFindResource(PlatResDialog, IndexDialogId);
  const auto* dialog = static_cast<const PlatDialogTemplate*>(PlatLoadResource(resource));
  if (dialog) PlatDialogBox(instance, dialog, owner, IndexDialogProc, 0);
  return State().Result;
}

PlatResult IndexDialogProc(PlatWindow dialog, unsigned message, PlatWParam wParam,
                           PlatLParam lParam) {
  for (const DialogMessageRow& row : kIndexDialogMessages) {
    if (row.message == message) return row.action(dialog, message, wParam, lParam);
  }
  return 0;
}

void SetUpIndexList() {
  uint8_t* entries = MergeBookmarks(Reader.stored.bookmarks, LoadLessonShowingErrors(IndexLessonNumber));
  IndexList* list =
      CreateIndexList(State().Surface, &State().Rect, *State().Font, State().Letters, 100);
  State().List = list;
  if (list) list->Icons = Reader.windows.indexIcons;
  LayoutIndex(list, entries, ReplaceText::No);
  // A list that refused the entries does not own them.
  if (!list || list->Text != entries) PlatFree(entries);
  RevealLesson(list, State().StartLesson);
  if (OnDesktop()) HighlightLesson(list, State().StartLesson);
  UpdateIndexScrollBar();
}

void UpdateIndexScrollBar() {
  const IndexList* list = State().List;
  if (!list) return;
  PlatScrollInfo info{};
  info.mask = PlatSifRange | PlatSifPage | PlatSifPosition;
  info.min = 0;
  info.max = list->MaxTopRow;
  info.page = 0;
  info.position = list->TopRow;
  PlatSetScrollInfo(State().Dialog, PlatSbVertical, &info, true);
  TellIndexToScreenReader(State().Dialog, list, ListRectangle(State().Dialog));
}

void ChooseSection(PlatWindow window) {
  const uint16_t chosen =
      RunIndexDialog(Reader.windows.instance, Reader.windows.main, Reader.stored.lesson, Reader.stored.readingFont,
                     ReadingFromSettings());
  if (chosen > 0 && chosen != Reader.stored.lesson) ShowLesson(window, chosen);
}
