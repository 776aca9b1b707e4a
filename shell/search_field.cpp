#include "shell/search_field.h"

#include "export/clipboard_export.h"
#include "export/rtf_writer.h"
#include "platform/controls.h"
#include "platform/heap.h"
#include "platform/windows.h"
#include "search/search_keyboard.h"
#include "shell/pattern_screen_reader.h"
#include "shell/reader_state.h"
#include "shell/reading_settings.h"
#include "text/display_map.h"

namespace {

PlatWindowProc g_fieldDefault = nullptr;  // the edit box's own handler

struct Selection {
  uint32_t start, end;
};

Selection SelectionOf(PlatWindow field) {
  Selection s{0, 0};
  PlatSendMessage(field, PlatEmGetSel, PlatWParam(&s.start), PlatLParam(&s.end));
  return s;
}

void Select(PlatWindow field, uint32_t start, uint32_t end) {
  PlatSendMessage(field, PlatEmSetSel, PlatWParam(start), PlatLParam(end));
}

uint32_t TextLength(PlatWindow field) {
  return uint32_t(PlatSendMessage(field, PlatWmGetTextLength, 0, 0));
}

// In the field's stored order, typing runs from right to left unless the
// display is reversed.
bool TypesInFront() { return !ReversesUnits(ReadingFromSettings()); }

// Removes the selection, or else the one unit on the side `after` names.
void Erase(PlatWindow field, bool after) {
  Selection s = SelectionOf(field);
  if (s.start == s.end) {
    if (after && s.end < TextLength(field)) {
      ++s.end;
    } else if (!after && s.start > 0) {
      --s.start;
    } else {
      return;
    }
  }
  Select(field, s.start, s.end);
  PlatSendMessage(field, PlatEmReplaceSel, 1, PlatLParam(u""));
}

void MoveCaret(PlatWindow field, int32_t to) {
  const int32_t length = int32_t(TextLength(field));
  if (to < 0) to = 0;
  if (to > length) to = length;
  Select(field, uint32_t(to), uint32_t(to));
}

// Editing keys act on what the user sees: the arrows move the caret left and
// right across the units as drawn; Backspace takes the character before the
// caret in reading order, Delete the one after it.
bool EditingKey(PlatWindow field, unsigned key) {
  const Selection s = SelectionOf(field);
  switch (key) {
    case PlatVkLeft: MoveCaret(field, s.start == s.end ? int32_t(s.start) - 1 : int32_t(s.start)); return true;
    case PlatVkRight: MoveCaret(field, s.start == s.end ? int32_t(s.end) + 1 : int32_t(s.end)); return true;
    // Home is where reading starts: the right end while the field reads right to left.
    case PlatVkHome: MoveCaret(field, TypesInFront() ? int32_t(TextLength(field)) : 0); return true;
    case PlatVkEnd: MoveCaret(field, TypesInFront() ? 0 : int32_t(TextLength(field))); return true;
    case PlatVkDelete: Erase(field, !TypesInFront()); return true;
    default: return false;
  }
}

// Puts one unit in place of the selection; false when the field refused it.
[[nodiscard]] bool Insert(PlatWindow field, char16_t unit) {
  const char16_t text[2] = {unit, 0};
  const uint32_t before = SelectionOf(field).start;
  PlatSendMessage(field, PlatEmReplaceSel, 1, PlatLParam(text));
  const uint32_t after = SelectionOf(field).start;
  if (after != before + 1) return false;
  // The caret goes back in front of the character just typed.
  if (TypesInFront()) Select(field, before, before);
  return true;
}

// A character from the desktop keyboard or the clipboard, as the pattern takes
// it: a presentation form (a letter and its point in one character, as some
// programs copy them) as its letter; 0 for one it cannot hold (a vowel point,
// another script).
char16_t PatternCharacter(char16_t unit) {
  if (const DecompositionRow* letterAndPoints = FindDecomposition(unit)) unit = letterAndPoints->replacement[0];
  const int32_t base = ReadingFromSettings().codeBase;
  const char16_t typed = TypedCharacter(unit, base, Reader.stored.latinTypesHebrew != 0);
  return PatternHolds(typed, base) ? typed : char16_t(0);
}

// The clipboard's text, in reading order, goes in as if typed letter by letter,
// until the field is full.
void Paste(PlatWindow field) {
  constexpr unsigned UnicodeText = 0;  // ReadClipboardText's name for it
  const ClipboardCopy copy = ReadClipboardText(UnicodeText);
  if (copy.result != ClipboardRead::Copied) return;
  for (const auto* unit = static_cast<const char16_t*>(copy.data); *unit; ++unit) {
    const char16_t typed = PatternCharacter(*unit);
    if (typed && !Insert(field, typed)) break;
  }
  PlatFree(copy.data);
}

// The control characters of Ctrl+A and Ctrl+V.
constexpr char16_t SelectAllUnit = 0x01;
constexpr char16_t PasteUnit = 0x16;

bool TypedUnit(PlatWindow field, char16_t unit) {
  switch (unit) {
    case PlatVkBack: Erase(field, TypesInFront()); return true;
    case SelectAllUnit: Select(field, 0, TextLength(field)); return true;
    case PasteUnit: Paste(field); return true;
    default: break;
  }
  if (unit < u' ') return false;
  if (const char16_t typed = PatternCharacter(unit)) (void)Insert(field, typed);
  return true;
}

PlatResult HandlePatternField(PlatWindow field, unsigned message, PlatWParam wParam,
                              PlatLParam lParam) {
  if (message == PlatWmChar && TypedUnit(field, char16_t(wParam))) return 0;
  if (message == PlatWmKeyDown && EditingKey(field, unsigned(wParam))) return 0;
  return PlatCallWindowProc(g_fieldDefault, field, message, wParam, lParam);
}

// The messages after which the field's text or caret may have changed.
bool MayEdit(unsigned message) {
  switch (message) {
    case PlatWmChar:
    case PlatWmKeyDown:
    case PlatWmSetText:
    case PlatWmSetFocus:
    case PlatWmLButtonUp:
    case PlatEmSetSel:
    case PlatEmReplaceSel:
      return true;
    default:
      return false;
  }
}

PlatResult PatternFieldProc(PlatWindow field, unsigned message, PlatWParam wParam,
                            PlatLParam lParam) {
  // Telling the screen reader reads the field, through this handler again.
  static bool telling = false;
  const PlatResult result = HandlePatternField(field, message, wParam, lParam);
  if (!telling && MayEdit(message)) {
    telling = true;
    TellPatternToScreenReader(field);
    telling = false;
  }
  return result;
}

}  // namespace

void TakeOverPatternField(PlatWindow field) {
  PlatWindowProc before = PlatSubclassWindow(field, PatternFieldProc);
  if (before && before != PatternFieldProc) g_fieldDefault = before;
  TellPatternToScreenReader(field);
}

void TypeIntoPatternField(PlatWindow field, char16_t unit) { (void)Insert(field, unit); }
