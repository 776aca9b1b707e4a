// The built-in child controls: scroll bars, list boxes, edit boxes, buttons and
// static texts and pictures, each kept in its window record and driven by the
// messages of its class.

#include <algorithm>

#include "platform/window_system/front_end.h"
#include "platform/window_system/window_system.h"

namespace {

// Runs the built-in child controls by turning a message or a simulated click into changes of the
// window record. ControlProc picks the procedure by the record's kind, and messages a procedure
// doesn't handle go on to PlatDefWindowProc. ClickControl enters from the other side with a
// position and reaches the same helpers, so a click and a key press end in the same state. Changes
// a person makes are told to the parent through Notify or a posted scroll message, while most that
// a program makes by message only call Changed. RegisterControlClasses has to run first, since it
// gives the classes their kinds.
constexpr unsigned kSetScrollInfo = 0xE9;  // wParam: redraw, lParam: const PlatScrollInfo*
constexpr unsigned kGetScrollInfo = 0xEA;  // lParam: PlatScrollInfo*
constexpr int32_t kArrowSize = 13;

// Folds only A to Z, so accented and other non-ASCII letters compare by their exact code unit.
char16_t Fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

// Orders by the first folded unit that differs; if one text is the beginning of the other, the
// shorter comes first, so "ab" sorts before "ABC".
int CompareFolded(const std::u16string& a, const std::u16string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// An empty prefix matches every text, so FindItem given a null or empty prefix returns the first
// entry it tries.
bool StartsWithFolded(const std::u16string& text, const std::u16string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Fold(text[i]) != Fold(prefix[i])) return false;
  }
  return true;
}

// Packs the control's id into the low 16 bits of wParam and the code into the next 16, with the
// control itself in lParam. The message is sent, not posted, so the parent's handler runs before
// this returns and may change or destroy the control; callers therefore make it their last use of
// the record.
void Notify(PlatWindowRec* control, unsigned code) {
  PlatWindow parent = LiveWindow(control->parent);
  if (!parent) return;
  PlatSendMessage(parent, PlatWmCommand,
                  PlatWParam(uint16_t(control->id)) | (PlatWParam(code & 0xFFFF) << 16),
                  reinterpret_cast<PlatLParam>(control));
}

const char16_t* TextArg(PlatLParam lParam) {
  return lParam ? reinterpret_cast<const char16_t*>(lParam) : u"";
}

// --- scroll bars

void ClampScroll(ScrollState* s) {
  // An inverted range collapses to the single value min. This has to come before the clamp below,
  // which needs its lower bound not to exceed its upper one.
  if (s->max < s->min) s->max = s->min;
  int32_t last = s->max;
  // The last position is the one where the final page just fits: with min 0, max 99 and page 10 it
  // is 90, showing 90 to 99. A page larger than the range leaves min as the only position.
  if (s->page > 0) last = std::max(s->min, s->max - int32_t(s->page) + 1);
  s->position = std::clamp(s->position, s->min, last);
}

// Copies only the fields named in the mask and returns the position after clamping, which may
// differ from the one asked for.
int32_t SetScroll(PlatWindowRec* w, ScrollState* s, const PlatScrollInfo* info, bool redraw) {
  if (info->mask & PlatSifRange) {
    s->min = info->min;
    s->max = info->max;
  }
  if (info->mask & PlatSifPage) s->page = info->page;
  if (info->mask & PlatSifPosition) s->position = info->position;
  s->present = true;
  // Clamping waits until range, page and position are all stored, so a new position is judged
  // against the new range and not the old one. A call that only shrinks the range can also move
  // the position.
  ClampScroll(s);
  if (redraw) PlatInvalidateRect(w, nullptr, true);
  Changed(w);
  return s->position;
}

// Fills only the fields the mask asks for; the others keep what the caller had in them.
void GetScroll(const ScrollState& s, PlatScrollInfo* info) {
  if (info->mask & PlatSifRange) {
    info->min = s.min;
    info->max = s.max;
  }
  if (info->mask & PlatSifPage) info->page = s.page;
  if (info->mask & PlatSifPosition) info->position = s.position;
  if (info->mask & PlatSifTrackPosition) info->trackPosition = s.trackPosition;
}

}  // namespace

void ClickScrollBar(PlatWindowRec* w, int32_t, int32_t y) {
  int32_t height = w->rect.bottom - w->rect.top;
  unsigned code;
  if (y < kArrowSize) {
    code = PlatSbLineUp;
  } else if (y >= height - kArrowSize) {
    code = PlatSbLineDown;
  } else {
    // Page towards the click from where the thumb stands.
    const ScrollState& s = w->scroll;
    int32_t span = std::max(1, s.max - s.min);
    int32_t track = std::max(1, height - 2 * kArrowSize);
    int32_t thumb = kArrowSize + int32_t(int64_t(s.position - s.min) * track / span);
    code = y < thumb ? PlatSbPageUp : PlatSbPageDown;
  }
  if (PlatWindow parent = LiveWindow(w->parent)) {
    PlatPostMessage(parent, PlatWmVScroll, code, reinterpret_cast<PlatLParam>(w));
  }
}

namespace {

// --- list boxes

PlatResult InsertItem(PlatWindowRec* w, int at, const char16_t* text) {
  ListItem item{text};
  int index;
  if (at < 0 && (w->style & PlatLbsSort)) {
    // The upper bound puts a new entry after those that compare equal, so entries differing only
    // in case keep the order they were added in.
    auto pos = std::upper_bound(w->items.begin(), w->items.end(), item,
                                [](const ListItem& a, const ListItem& b) {
                                  return CompareFolded(a.text, b.text) < 0;
                                });
    index = int(pos - w->items.begin());
  } else if (at < 0 || at > int(w->items.size())) {
    index = int(w->items.size());
  } else {
    index = at;
  }
  w->items.insert(w->items.begin() + index, std::move(item));
  // Keeps the same entry selected when one is put in at or above it. No selection is -1, which is
  // below any index and so stays as it is.
  if (w->selection >= index) ++w->selection;
  Changed(w);
  return index;
}

// Searches from the row after the given one, wraps round and tries the given row last. With 3
// entries and a start of 1 the order is 2, 0, 1.
PlatResult FindItem(const PlatWindowRec* w, PlatWParam after, PlatLParam prefix) {
  int count = int(w->items.size());
  if (count == 0) return PlatLbError;
  int start = int(PlatResult(after));
  // An out-of-range start becomes -1, which makes the first row tried (-1 + 1) % count = 0.
  if (start < -1 || start >= count) start = -1;
  std::u16string p = TextArg(prefix);
  for (int k = 1; k <= count; ++k) {
    int i = (start + k) % count;
    if (StartsWithFolded(w->items[size_t(i)].text, p)) return i;
  }
  return PlatLbError;
}

// The path for choices a person makes. Rows outside the list are ignored, and the parent is told
// only if the list has the notify style. Selecting by message, as PlatLbSetCurSel does, bypasses
// this and sends no notification.
void SelectAndNotify(PlatWindowRec* w, int row) {
  if (row < 0 || row >= int(w->items.size())) return;
  w->selection = row;
  Changed(w);
  if (w->style & PlatLbsNotify) Notify(w, PlatLbnSelChange);
}

// A typed character selects the next entry that begins with it, after the
// selected one, wrapping round: keyboard type-ahead.
PlatResult TypeAhead(PlatWindowRec* w, char16_t unit) {
  // Control characters such as Enter, Tab and Backspace arrive as characters too and must not
  // start a search.
  if (unit < 32) return 0;
  const char16_t prefix[2] = {unit, 0};
  PlatResult found = FindItem(w, PlatWParam(w->selection), reinterpret_cast<PlatLParam>(prefix));
  if (found != PlatLbError) SelectAndNotify(w, int(found));
  return 0;
}

// With nothing selected the row is -1, so both Up and Down land on row 0. At either end the row
// stays put and no notification is sent.
PlatResult MoveByKey(PlatWindowRec* w, unsigned key) {
  int last = int(w->items.size()) - 1;
  if (last < 0) return 0;
  int row = w->selection;
  switch (key) {
    case PlatVkUp: row = std::max(0, row - 1); break;
    case PlatVkDown: row = std::min(last, row + 1); break;
    case PlatVkHome: row = 0; break;
    case PlatVkEnd: row = last; break;
    default: return 0;
  }
  if (row != w->selection) SelectAndNotify(w, row);
  return 0;
}

}  // namespace

PlatResult ListBoxProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  int count = int(w->items.size());
  // Goes through the signed type so that a -1 passed in wParam is read as -1 and takes the
  // negative branches below.
  int index = int(PlatResult(wParam));
  switch (message) {
    case PlatLbAddString: return InsertItem(w, -1, TextArg(lParam));
    // A negative index is turned into the count before the call, because InsertItem would take it
    // as a request for sorted placement. An explicit insert thus never sorts.
    case PlatLbInsertString: return InsertItem(w, index < 0 ? count : index, TextArg(lParam));
    case PlatLbDeleteString:
      if (index < 0 || index >= count) return PlatLbError;
      w->items.erase(w->items.begin() + index);
      // Deleting the selected entry leaves nothing selected; deleting one above it moves the index
      // down so the same entry stays selected.
      if (w->selection == index) w->selection = -1;
      else if (w->selection > index) --w->selection;
      Changed(w);
      return PlatResult(w->items.size());
    case PlatLbResetContent:
      w->items.clear();
      w->selection = -1;
      w->topIndex = 0;
      Changed(w);
      return 0;
    case PlatLbSetCurSel:
      // An index outside the list, -1 included, clears the selection and still returns the error
      // value, so a caller that clears on purpose shouldn't take it as a failure.
      if (index < 0 || index >= count) {
        w->selection = -1;
        Changed(w);
        return PlatLbError;
      }
      w->selection = index;
      Changed(w);
      return index;
    case PlatLbGetCurSel: return w->selection;
    case PlatLbGetText: {
      if (index < 0 || index >= count || !lParam) return PlatLbError;
      const std::u16string& t = w->items[size_t(index)].text;
      char16_t* out = reinterpret_cast<char16_t*>(lParam);
      // No capacity is passed with this message: the caller's buffer has to hold the text and its
      // closing zero, which is PlatLbGetTextLength plus one.
      std::copy(t.begin(), t.end(), out);
      out[t.size()] = 0;
      return PlatResult(t.size());
    }
    case PlatLbGetTextLength:
      if (index < 0 || index >= count) return PlatLbError;
      return PlatResult(w->items[size_t(index)].text.size());
    case PlatLbGetCount: return count;
    case PlatLbFindString: return FindItem(w, wParam, lParam);
    case PlatLbSelectString: {
      PlatResult found = FindItem(w, wParam, lParam);
      if (found != PlatLbError) {
        w->selection = int(found);
        Changed(w);
      }
      return found;
    }
    case PlatLbGetTopIndex: return w->topIndex;
    case PlatLbSetTopIndex:
      // The maximum with 1 lets an empty list accept a top index of 0.
      if (index < 0 || index >= std::max(count, 1)) return PlatLbError;
      w->topIndex = index;
      Changed(w);
      return 0;
    case PlatLbSetItemHeight: return 0;
    case PlatWmChar: return TypeAhead(w, char16_t(wParam));
    case PlatWmKeyDown: return MoveByKey(w, unsigned(wParam));
    default: return PlatDefWindowProc(w, message, wParam, lParam);
  }
}

namespace {

// --- edit boxes

void ClampSelection(PlatWindowRec* w) {
  uint32_t n = uint32_t(w->title.size());
  w->selStart = std::min(w->selStart, n);
  w->selEnd = std::min(w->selEnd, n);
}

// Replaces the selection; false when the limit refuses the text.
bool ReplaceSelection(PlatWindowRec* w, const std::u16string& text) {
  ClampSelection(w);
  // The start may lie after the end, so the two are put in order before the length is taken.
  uint32_t a = std::min(w->selStart, w->selEnd), b = std::max(w->selStart, w->selEnd);
  std::u16string inserted = text;
  size_t kept = w->title.size() - (b - a);
  // A limit of 0 means none. Otherwise the new text is cut to the room left: with a limit of 10, 8
  // units kept and 5 inserted, 2 go in and the result is still true.
  if (w->limit && kept + inserted.size() > w->limit) {
    if (kept >= w->limit) return false;
    inserted.resize(w->limit - kept);
  }
  w->title.replace(a, b - a, inserted);
  // Leaves an empty selection, the caret, just after the inserted text.
  w->selStart = w->selEnd = a + uint32_t(inserted.size());
  Changed(w);
  return true;
}

}  // namespace

PlatResult EditProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  switch (message) {
    case PlatEmGetSel: {
      ClampSelection(w);
      uint32_t a = std::min(w->selStart, w->selEnd), b = std::max(w->selStart, w->selEnd);
      // Either pointer may be null; the return value carries the same pair packed in 16-bit
      // halves.
      if (wParam) *reinterpret_cast<uint32_t*>(wParam) = a;
      if (lParam) *reinterpret_cast<uint32_t*>(lParam) = b;
      return PlatResult(uint32_t(a) | (uint32_t(b) << 16));
    }
    case PlatEmSetSel: {
      int32_t n = int32_t(w->title.size());
      int32_t a = int32_t(PlatResult(wParam)), b = int32_t(lParam);
      if (a < 0) {
        // Win32 convention: a start of -1 removes the selection.
        w->selStart = w->selEnd;
      } else {
        // A negative or too large end means the end of the text, so 0 and -1 select everything.
        if (b < 0 || b > n) b = n;
        w->selStart = uint32_t(std::min(a, n));
        w->selEnd = uint32_t(b);
      }
      Changed(w);
      return 0;
    }
    case PlatEmReplaceSel:
      ReplaceSelection(w, TextArg(lParam));
      return 0;
    case PlatEmLimitText:
      w->limit = uint32_t(wParam);
      return 0;
    case PlatWmSetText:
      // Replaces the whole text without applying the limit or sending PlatEnChange; only typed
      // characters notify the parent.
      w->title = TextArg(lParam);
      w->selStart = w->selEnd = 0;
      Changed(w);
      return 1;
    case PlatWmChar: {
      char16_t unit = char16_t(wParam);
      if (unit == PlatVkBack) {
        ClampSelection(w);
        // With no selection, Backspace first selects the unit before the caret, so one replacement
        // by empty text serves both cases.
        if (w->selStart == w->selEnd && w->selStart > 0) --w->selStart;
        if (ReplaceSelection(w, u"")) Notify(w, PlatEnChange);
        return 0;
      }
      // Drops control characters, except Enter in a multi-line box, which is stored as a single
      // line feed.
      if (unit < 32 && !(unit == u'\r' && (w->style & PlatEsMultiLine))) return 0;
      if (ReplaceSelection(w, std::u16string(1, unit == u'\r' ? u'\n' : unit))) Notify(w, PlatEnChange);
      return 0;
    }
    default: return PlatDefWindowProc(w, message, wParam, lParam);
  }
}

namespace {

// --- buttons

uint32_t ButtonType(const PlatWindowRec* w) { return w->style & PlatBsTypeMask; }

bool IsRadio(const PlatWindowRec* w) {
  return w->kind == ControlKind::Button &&
         (ButtonType(w) == PlatBsRadioButton || ButtonType(w) == PlatBsAutoRadioButton);
}

// Unchecks the other radio buttons of the control's group: the run of radio
// buttons around it among its siblings, a group starting at PlatWsGroup.
void UncheckGroup(PlatWindowRec* w) {
  // The group is found by position among the siblings, so the order in which controls were created
  // matters. The walk back stops at a button with PlatWsGroup or after a non-radio sibling; the
  // walk forward stops before the next one of either.
  PlatWindowRec* parent = LiveWindow(w->parent);
  if (!parent) return;
  auto& kids = parent->children;
  auto at = std::find(kids.begin(), kids.end(), w);
  if (at == kids.end()) return;
  auto first = at;
  while (first != kids.begin() && !((*first)->style & PlatWsGroup) && IsRadio(*(first - 1))) --first;
  for (auto it = first; it != kids.end() && IsRadio(*it); ++it) {
    if (it != first && ((*it)->style & PlatWsGroup)) break;
    if (*it != w && (*it)->check != PlatBstUnchecked) {
      (*it)->check = PlatBstUnchecked;
      Changed(*it);
    }
  }
}

// Only the automatic types change their own check mark. A plain radio button just notifies, and
// its parent sets the mark, for instance with PlatCheckRadioButton. The mark is set before the
// notification so that a handler asking for it sees the new state.
void Click(PlatWindowRec* w) {
  if (!w->enabled) return;
  uint32_t type = ButtonType(w);
  if (type == PlatBsAutoRadioButton) {
    UncheckGroup(w);
    w->check = PlatBstChecked;
    Changed(w);
  } else if (type == PlatBsAutoCheckBox) {
    w->check = w->check == PlatBstChecked ? PlatBstUnchecked : PlatBstChecked;
    Changed(w);
  }
  Notify(w, PlatBnClicked);
}

void DrawOwnerButton(PlatWindowRec* w) {
  // The parent draws, but the paint is begun and ended here, also when there is no parent or
  // surface. The item lives on this stack frame, which works because the message is sent and
  // finished before the frame ends.
  PlatPaint paint;
  PlatBeginPaint(w, &paint);
  PlatWindow parent = LiveWindow(w->parent);
  if (parent && paint.surface) {
    PlatDrawItem item{w->id, w, paint.surface, paint.area, 0};
    if (PlatGetFocus() == w) item.state |= PlatOdsFocus;
    PlatSendMessage(parent, PlatWmDrawItem, PlatWParam(w->id), reinterpret_cast<PlatLParam>(&item));
  }
  PlatEndPaint(w, &paint);
}

}  // namespace

PlatResult ButtonProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  switch (message) {
    case PlatBmGetCheck: return w->check;
    case PlatBmSetCheck:
      w->check = unsigned(wParam);
      Changed(w);
      return 0;
    case PlatBmClick:
      Click(w);
      return 0;
    case PlatWmPaint:
      if (ButtonType(w) == PlatBsOwnerDraw) {
        DrawOwnerButton(w);
        return 0;
      }
      return PlatDefWindowProc(w, message, wParam, lParam);
    case PlatWmKeyDown:
      if (wParam == PlatVkSpace || wParam == PlatVkReturn) Click(w);
      return 0;
    default: return PlatDefWindowProc(w, message, wParam, lParam);
  }
}

// Setting a picture hands the previous one back to the sender and deletes neither.
PlatResult StaticProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  if (message == PlatStmSetImage) {
    PlatBitmap old = w->image;
    w->image = reinterpret_cast<PlatBitmap>(lParam);
    Changed(w);
    return reinterpret_cast<PlatResult>(old);
  }
  return PlatDefWindowProc(w, message, wParam, lParam);
}

PlatResult ScrollBarProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  switch (message) {
    case kSetScrollInfo:
      if (!lParam) return w->scroll.position;
      return SetScroll(w, &w->scroll, reinterpret_cast<const PlatScrollInfo*>(lParam), wParam != 0);
    case kGetScrollInfo:
      if (!lParam) return 0;
      GetScroll(w->scroll, reinterpret_cast<PlatScrollInfo*>(lParam));
      return 1;
    default: return PlatDefWindowProc(w, message, wParam, lParam);
  }
}

namespace {

// Does nothing with messages: ControlProc handles the control kinds, and PlatDialogBox puts
// DialogWindowProc in its place for dialogs.
PlatResult PlaceholderProc(PlatWindow, unsigned, PlatWParam, PlatLParam) { return 0; }

void RegisterBuiltIn(const char16_t* name, ControlKind kind) {
  PlatWindowClass c{0, PlaceholderProc, nullptr, 0, nullptr, name};
  PlatRegisterClass(&c);
  // The class description has no field for the kind, so it is set on the class record, which
  // exists only after registration.
  FindClass(name)->kind = kind;
}

}  // namespace

void RegisterControlClasses() {
  RegisterBuiltIn(PLAT_SCROLLBAR_CLASS, ControlKind::ScrollBar);
  RegisterBuiltIn(PLAT_LISTBOX_CLASS, ControlKind::ListBox);
  RegisterBuiltIn(PLAT_EDIT_CLASS, ControlKind::Edit);
  RegisterBuiltIn(PLAT_BUTTON_CLASS, ControlKind::Button);
  RegisterBuiltIn(PLAT_STATIC_CLASS, ControlKind::Static);
  RegisterBuiltIn(u"#Dialog", ControlKind::Dialog);
  RegisterBuiltIn(u"#Bar", ControlKind::Bar);
  RegisterBuiltIn(u"HHTaskBar", ControlKind::Bar);
}

PlatResult ControlProc(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return 0;
  const ControlKindBehaviour* row = BehaviourOf(w->kind);
  if (row && row->proc) return row->proc(w, message, wParam, lParam);
  return PlatDefWindowProc(w, message, wParam, lParam);
}

int32_t ListRowHeight() { return 16; }

// Focus moves to the list even when the index is outside it; only the selection is then left
// alone.
void PickListItem(PlatWindow list, int index) {
  PlatWindowRec* w = LiveWindow(list);
  if (!w || w->kind != ControlKind::ListBox || !w->enabled) return;
  PlatSetFocus(w);
  SelectAndNotify(w, index);
}

void ClickControl(PlatWindow control, int32_t x, int32_t y) {
  PlatWindowRec* w = LiveWindow(control);
  if (!w || !w->enabled) return;
  const ControlKindBehaviour* row = BehaviourOf(w->kind);
  if (row && row->click) row->click(w, x, y);
}

void ClickListBox(PlatWindowRec* w, int32_t, int32_t y) {
  PickListItem(w, w->topIndex + y / ListRowHeight());
}

void ClickEdit(PlatWindowRec* w, int32_t, int32_t) {
  PlatSetFocus(w);
  w->selStart = w->selEnd = uint32_t(w->title.size());
  Changed(w);
}

void ClickButton(PlatWindowRec* w, int32_t, int32_t) {
  PlatSetFocus(w);
  Click(w);
}

// A window's own vertical bar and a scroll bar control share the same scroll field of the record.
// Failure returns 0, which can also be a valid position.
int32_t PlatSetScrollInfo(PlatWindow window, int bar, const PlatScrollInfo* info, bool redraw) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || !info) return 0;
  if (bar == PlatSbControl) {
    if (w->kind != ControlKind::ScrollBar) return 0;
    return SetScroll(w, &w->scroll, info, redraw);
  }
  if (bar != PlatSbVertical) return 0;
  return SetScroll(w, &w->scroll, info, redraw);
}

bool PlatGetScrollInfo(PlatWindow window, int bar, PlatScrollInfo* info) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || !info) return false;
  if (bar == PlatSbControl && w->kind != ControlKind::ScrollBar) return false;
  if (bar != PlatSbControl && bar != PlatSbVertical) return false;
  // A window has no vertical bar to report until one was set, which SetScroll records in its
  // present flag.
  if (bar == PlatSbVertical && !w->scroll.present) return false;
  GetScroll(w->scroll, info);
  return true;
}
