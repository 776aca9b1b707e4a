#include "shell/find_all.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "platform/controls.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "search/find_all.h"
#include "shell/lesson_loading.h"
#include "shell/reader_state.h"
#include "shell/search_again.h"
#include "shell/shell_ids.h"

namespace {

constexpr uint16_t LessonCount = 10;
constexpr const char16_t* ListClass = u"TamrivelFindAll";
constexpr int CountLabelId = 1;
constexpr int HitListId = 2;
// The label's height and the room around the list, in pixels.
constexpr int32_t LabelHeight = 20;
constexpr int32_t Margin = 4;
// Characters of context on each side of a hit.
constexpr int32_t ContextCharacters = 24;
// The list window's client size.
constexpr int32_t ListWidth = 440, ListHeight = 480;

struct FindAllState {
  PlatWindow window = nullptr;
  PlatWindowProc listProc = nullptr;  // the list box's own handler
  std::vector<FoundRow> rows;
  int32_t chosen = -1;  // the row shown last
};
FindAllState g_list;

std::u16string CountText(size_t count) {
  const std::u16string number = [count] {
    std::u16string digits;
    for (size_t n = count; n > 0 || digits.empty(); n /= 10) digits.insert(digits.begin(), char16_t(u'0' + n % 10));
    return digits;
  }();
  return number + (count == 1 ? u" hit" : u" hits");
}

void LayOut(PlatWindow window, int32_t width, int32_t height) {
  if (PlatWindow label = PlatGetDialogItem(window, CountLabelId)) {
    PlatMoveWindow(label, Margin, Margin, width - 2 * Margin, LabelHeight, true);
  }
  if (PlatWindow list = PlatGetDialogItem(window, HitListId)) {
    const int32_t top = 2 * Margin + LabelHeight;
    PlatMoveWindow(list, Margin, top, width - 2 * Margin, height - top - Margin, true);
  }
}

// The list closed by Escape or its close button. The keyboard goes back to the
// reader's window: without a window manager nobody else gives it back.
void CloseList(PlatWindow window) {
  PlatDestroyWindow(window);
  PlatSetForegroundWindow(Reader.windows.main);
}

void ShowChosenRow(PlatWindow window) {
  const PlatResult row = PlatSendDialogItemMessage(window, HitListId, PlatLbGetCurSel, 0, 0);
  if (row >= 0) ShowFindAllRow(Reader.windows.main, int32_t(row));
}

// The list's own keys: Enter shows the chosen hit, F3 the next one, Escape
// closes the list; the arrows move in it as in any list.
PlatResult ListKeysProc(PlatWindow list, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  if (message == PlatWmKeyDown) {
    PlatWindow window = PlatGetParent(list);
    switch (wParam) {
      case PlatVkReturn:
        ShowChosenRow(window);
        return 0;
      case PlatVkF3:
        StepFindAll(Reader.windows.main);
        return 0;
      case PlatVkEscape:
        CloseList(window);
        return 0;
      default:
        break;
    }
  }
  return PlatCallWindowProc(g_list.listProc, list, message, wParam, lParam);
}

PlatResult ListWindowProc(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  switch (message) {
    case PlatWmSize:
      LayOut(window, PlatLowWord(uintptr_t(lParam)), PlatHighWord(uintptr_t(lParam)));
      return 0;
    case PlatWmCommand:
      if (PlatLowWord(wParam) == HitListId) {
        if (PlatHighWord(wParam) == PlatLbnDoubleClick) ShowChosenRow(window);
        return 0;
      }
      // A menu command or shortcut that reached this window is the reader's.
      return PlatSendMessage(Reader.windows.main, message, wParam, lParam);
    case PlatWmKeyDown:
      if (wParam == PlatVkEscape) CloseList(window);
      return 0;
    case PlatWmClose:
      CloseList(window);
      return 0;
    case PlatWmDestroy:
      g_list = FindAllState{};
      return 0;
    default:
      return PlatDefWindowProc(window, message, wParam, lParam);
  }
}

void RegisterListClass() {
  static bool registered = false;
  if (registered && PlatIsWindow(g_list.window)) return;
  PlatWindowClass windowClass{};
  windowClass.proc = ListWindowProc;
  windowClass.module = Reader.windows.instance;
  windowClass.background = PlatStockBrush(PlatWhiteBrush);
  windowClass.className = ListClass;
  PlatRegisterClass(&windowClass);
  registered = true;
}

// Beside the reader where its window stands now: right of it where the screen
// has room, else left of it, else over it at the screen's right edge; its top
// level with the reader's, raised as far as its bottom needs to stay on the
// screen; never larger than the screen.
PlatRect BesideOwner(PlatWindow owner) {
  PlatRect at{};
  PlatGetWindowRect(owner, &at);
  const int32_t screenWidth = PlatGetSystemMetrics(PlatSmCxScreen);
  const int32_t screenHeight = PlatGetSystemMetrics(PlatSmCyScreen);
  const int32_t width = std::min(ListWidth, screenWidth), height = std::min(ListHeight, screenHeight);
  int32_t left = at.right + Margin;
  if (left + width > screenWidth) left = at.left - Margin - width >= 0 ? at.left - Margin - width : screenWidth - width;
  left = std::clamp(left, 0, screenWidth - width);
  const int32_t top = std::clamp(at.top, 0, screenHeight - height);
  return {left, top, left + width, top + height};
}

PlatWindow OpenListWindow(PlatWindow owner) {
  if (PlatIsWindow(g_list.window)) return g_list.window;
  RegisterListClass();
  const PlatRect place = BesideOwner(owner);
  PlatWindow window =
      PlatCreateWindow(0, ListClass, u"Find All", PlatWsVisible, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, owner, 0, Reader.windows.instance, nullptr);
  if (!window) return nullptr;
  PlatCreateWindow(0, PLAT_STATIC_CLASS, u"", PlatWsChild | PlatWsVisible | PlatSsLeft, 0, 0, 10, 10, window,
                   CountLabelId, Reader.windows.instance, nullptr);
  PlatWindow list = PlatCreateWindow(0, PLAT_LISTBOX_CLASS, u"",
                                     PlatWsChild | PlatWsVisible | PlatWsBorder | PlatWsVScroll | PlatWsTabStop |
                                         PlatLbsNotify,
                                     0, 0, 10, 10, window, HitListId, Reader.windows.instance, nullptr);
  g_list.listProc = PlatSubclassWindow(list, ListKeysProc);
  PlatRect client{};
  PlatGetClientRect(window, &client);
  LayOut(window, client.right, client.bottom);
  g_list.window = window;
  return window;
}

// Every hit of the book, each lesson loaded and searched once; the rows' texts.
std::vector<std::u16string> Collect(const SearchPattern& pattern, std::vector<FoundRow>* rows) {
  std::vector<std::u16string> texts;
  const SearchOptions options = StoredSearchOptions();
  for (uint16_t lesson = 1; lesson <= LessonCount; ++lesson) {
    if (!SearchReaches(lesson)) continue;
    LessonText* text = LoadLessonShowingErrors(lesson);
    if (!text) continue;
    const std::u16string title = LessonTitle(text);
    for (const LessonHit& hit : FindAllInLesson(text, pattern, options)) {
      rows->push_back({lesson, hit.last, hit.length});
      texts.push_back(title + u": " + HitContext(text, hit, ContextCharacters));
    }
    PlatFree(text);
  }
  return texts;
}

}  // namespace

void FindAllCommand(PlatWindow owner) {
  const SearchPattern pattern = StoredPattern();
  if (pattern.IsEmpty()) return;
  std::vector<FoundRow> rows;
  const std::vector<std::u16string> texts = Collect(pattern, &rows);
  if (rows.empty()) {
    PlatMessageBox(owner, u"Not Found!", READER_WINDOW_NAME, PlatMbOk);
    return;
  }
  PlatWindow window = OpenListWindow(owner);
  if (!window) return;
  g_list.rows = std::move(rows);
  g_list.chosen = -1;
  PlatSetWindowText(PlatGetDialogItem(window, CountLabelId), CountText(g_list.rows.size()).c_str());
  PlatSendDialogItemMessage(window, HitListId, PlatLbResetContent, 0, 0);
  for (const std::u16string& text : texts) {
    PlatSendDialogItemMessage(window, HitListId, PlatLbAddString, 0, reinterpret_cast<PlatLParam>(text.c_str()));
  }
  PlatSendDialogItemMessage(window, HitListId, PlatLbSetCurSel, 0, 0);
  // In front with the keyboard, as a window opened by a key should be; without
  // a window manager nobody else would give it the keyboard.
  PlatSetForegroundWindow(window);
  PlatSetFocus(PlatGetDialogItem(window, HitListId));
}

bool StepFindAll(PlatWindow owner) {
  if (!PlatIsWindow(g_list.window) || g_list.rows.empty()) return false;
  ShowFindAllRow(owner, (g_list.chosen + 1) % int32_t(g_list.rows.size()));
  return true;
}

PlatWindow FindAllWindow() { return PlatIsWindow(g_list.window) ? g_list.window : nullptr; }

int32_t FindAllCount() { return FindAllWindow() ? int32_t(g_list.rows.size()) : 0; }

FoundRow FindAllRow(int32_t row) {
  return row >= 0 && row < int32_t(g_list.rows.size()) ? g_list.rows[size_t(row)] : FoundRow{0, 0, 0};
}

void ShowFindAllRow(PlatWindow owner, int32_t row) {
  if (row < 0 || row >= int32_t(g_list.rows.size())) return;
  const FoundRow hit = g_list.rows[size_t(row)];
  g_list.chosen = row;
  if (PlatIsWindow(g_list.window)) PlatSendDialogItemMessage(g_list.window, HitListId, PlatLbSetCurSel, PlatWParam(row), 0);
  ShowFoundHit(owner, hit.lesson, hit.last, hit.length);
}
