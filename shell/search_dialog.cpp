#include "shell/search_dialog.h"

#include <cstring>

#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/drawing.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "search/search_keyboard.h"
#include "shell/reader_state.h"
#include "shell/reading_settings.h"
#include "shell/search_again.h"
#include "shell/find_all.h"
#include "shell/search_field.h"
#include "shell/search_options_controls.h"
#include "shell/shell_ids.h"
#include "text/display_map.h"
#include "view/text_view.h"

namespace {

// The keyboard picture's place in the template, in dialog units.
constexpr int32_t KeyboardLeftUnits = 7;
constexpr int32_t KeyboardTopUnits = 71;
// The field holds at most 33 characters; the buffer read back adds the terminator.
constexpr int PatternLimit = 33;

// Kept from set-up to the end of the dialog.
struct SearchDialogState {
  PlatFont fieldFont;
  uint16_t baseUnitX;
  uint16_t baseUnitY;
};
SearchDialogState g_dialog{};

PlatWindow PatternField(PlatWindow dialog) { return PlatGetDialogItem(dialog, PatternFieldId); }

void SetFieldFont(PlatWindow field) {
  const FontSpec& font = Reader.panes.upper ? Reader.panes.upper->Font : Reader.stored.readingFont;
  PlatFontRequest request{};
  request.height = font.Size;
  std::memcpy(request.faceName, font.FaceName, sizeof request.faceName);
  g_dialog.fieldFont = PlatCreateFont(&request);
  if (g_dialog.fieldFont) PlatSendMessage(field, PlatWmSetFont, PlatWParam(g_dialog.fieldFont), 1);
}

void SetUp(PlatWindow dialog) {
  PlatWindow field = PatternField(dialog);
  const int32_t count = int32_t(std::strlen(reinterpret_cast<const char*>(Reader.stored.searchString)));
  const Reading reading = WithPointsShown(ReadingFromSettings());
  char16_t* shown = MapToDisplay(reading, Reader.stored.searchString, nullptr, count, nullptr);
  const uint32_t units = PlatGetDialogBaseUnits();
  g_dialog.baseUnitX = PlatLowWord(units);
  g_dialog.baseUnitY = PlatHighWord(units);
  SetFieldFont(field);
  PlatSendMessage(field, PlatEmLimitText, PatternLimit, 0);
  PlatSetWindowText(field, shown ? shown : u"");
  PlatFree(shown);
  // The last pattern selected, so that typing replaces it.
  PlatSendMessage(field, PlatEmSetSel, 0, PlatLParam(-1));
  TakeOverPatternField(field);
  ShowSearchOptionControls(dialog);
  // On a desktop the dialog is a window among others: its title says what it
  // is (and a screen reader names it so). The device keeps the reader's name.
  if (PlatGetSystemMetrics(PlatSmDesktop)) PlatSetWindowText(dialog, u"Search");
}

void CloseSearchDialog(PlatWindow dialog, PlatResult result) {
  PlatEndDialog(dialog, result);
  PlatShellSipPreference(Reader.windows.main, PlatSipForceDown);
  PlatSipShowInputPanel(PlatSipfOff);
  PlatShellFullScreen(Reader.windows.main, PlatShfsHideSipButton);
}

// The pattern the field holds. The field holds what the panes would show, so
// under a reversed display it is turned back first: OK without an edit gives
// the stored pattern as it was.
SearchPattern TypedPattern(PlatWindow dialog) {
  char16_t typed[PatternLimit + 1] = {};
  const int length = PlatGetDialogItemText(dialog, PatternFieldId, typed, PatternLimit + 1);
  const Reading reading = ReadingFromSettings();
  if (ReversesUnits(reading)) ReverseForDisplay(typed, length);
  return MapFromDisplay(typed, reading.codeBase);
}

// Find All: the field's pattern stored, the dialog closed; OpenSearchDialog
// then lists every hit.
void OnFindAll(PlatWindow dialog) {
  const SearchPattern pattern = TypedPattern(dialog);
  StorePattern(pattern);
  if (pattern.IsEmpty()) return;
  CloseSearchDialog(dialog, FindAllButtonId);
}

// Stores the field as the search pattern and searches.
void OnOk(PlatWindow dialog) {
  const SearchPattern pattern = TypedPattern(dialog);
  StorePattern(pattern);
  if (pattern.IsEmpty() || SearchAgain(dialog) == 1) {
    CloseSearchDialog(dialog, PlatIdOk);
    return;
  }
  // "Not Found!": the whole text selected, so that typing replaces it.
  PlatSendDialogItemMessage(dialog, PatternFieldId, PlatEmSetSel, 0, PlatLParam(-1));
}

void OnActivate(PlatWindow, unsigned how) {
  if (how == PlatWaInactive) return;
  if (Reader.shared.allowSipInHebrewSearch) PlatShellFullScreen(Reader.windows.main, PlatShfsShowSipButton);
  if (how == PlatWaActive && Reader.windows.taskBar) PlatShowWindow(Reader.windows.taskBar, PlatSwHide);
}

void OnDestroy() {
  if (g_dialog.fieldFont) PlatDeleteFont(g_dialog.fieldFont);
  g_dialog.fieldFont = nullptr;
}

}  // namespace

void OpenSearchDialog(PlatWindow) {
  PlatResource resource = PlatFindResource(PlatResDialog, SearchDialogId);
  const auto* dialogTemplate = static_cast<const PlatDialogTemplate*>(PlatLoadResource(resource));
  if (!dialogTemplate) return;
  // The list opens once the dialog is gone: the end of a dialog gives its
  // owner the keyboard and brings it to the front, which would cover a list
  // opened while the dialog still stood.
  if (PlatDialogBox(Reader.windows.instance, dialogTemplate, Reader.windows.main, RunSearchDialog, 0) ==
      FindAllButtonId) {
    FindAllCommand(Reader.windows.main);
  }
}

void SearchAgainOrOpenSearch(PlatWindow window) {
  if (Reader.stored.searchString[0] == 0) {
    OpenSearchDialog(window);
    return;
  }
  SearchAgain(Reader.windows.main);
}

PlatResult RunSearchDialog(PlatWindow dialog, unsigned message, PlatWParam wParam,
                           PlatLParam lParam) {
  switch (message) {
    case PlatWmInitDialog:
      SetUp(dialog);
      return 1;
    case PlatWmCommand:
      if (PlatLowWord(wParam) == PlatIdOk) {
        OnOk(dialog);
        return 1;
      }
      if (PlatLowWord(wParam) == PlatIdCancel) {
        CloseSearchDialog(dialog, PlatIdCancel);
        return 1;
      }
      if (PlatLowWord(wParam) == FindAllButtonId) {
        OnFindAll(dialog);
        return 1;
      }
      return SearchOptionCommand(dialog, PlatLowWord(wParam)) ? 1 : 0;
    case PlatWmActivate:
      // Handled here, so that the focus stays in the pattern field.
      OnActivate(dialog, PlatLowWord(wParam));
      return 1;
    case PlatWmLButtonDown:
      KeyboardHitTest(dialog, PlatLowWord(uintptr_t(lParam)), PlatHighWord(uintptr_t(lParam)));
      return 1;
    case PlatWmDestroy:
      OnDestroy();
      return 0;
    default:
      return 0;
  }
}

void KeyboardHitTest(PlatWindow dialog, uint16_t x, uint16_t y) {
  // The picture's place in dialog units, turned into pixels.
  const int32_t left = (KeyboardLeftUnits * g_dialog.baseUnitX) / 4;
  const int32_t top = (KeyboardTopUnits * g_dialog.baseUnitY) / 8;
  const int key = KeyAtPicturePoint(int32_t(x) - left, int32_t(y) - top);
  if (key != NoKey) InsertKeyCharacter(dialog, key);
}

void InsertKeyCharacter(PlatWindow dialog, int key) {
  PlatWindow field = PatternField(dialog);
  if (!field || key < SpaceKey || key > LetterKeyCount) return;
  TypeIntoPatternField(field, KeyCharacter(key, ReadingFromSettings().codeBase));
}
