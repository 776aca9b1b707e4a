// Modal dialogs: a dialog window and its controls made from a template, its
// handler called with the platform's dialog handling behind it, and a nested
// message loop that runs until the handler ends the dialog.

#include <algorithm>

#include "platform/window_system/front_end.h"
#include "platform/window_system/window_system.h"

namespace {

// Builds a dialog from a template and keeps the caller inside PlatDialogBox until it has a result.
// The window is made hidden, filled with controls and offered to its handler through
// PlatWmInitDialog, then shown while a nested loop takes messages, with DialogKey seeing each
// before it is dispatched. Messages for the dialog reach DialogWindowProc, which asks the handler
// first and falls back to its own handling. PlatEndDialog only marks the record; the loop sees the
// mark, and PlatDialogBox does the cleaning up and returns the result. The functions at the end
// reach controls by id.
constexpr uint16_t kBaseUnitX = 6;   // average character width of the dialog font
constexpr uint16_t kBaseUnitY = 13;  // its height

// Set just before the window is created and taken by DialogWindowProc on PlatWmCreate, because the
// handler must be on the record before later messages arrive.
PlatDialogProc g_nextProc = nullptr;  // handed to the dialog being created

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height, rounded towards zero: 100 units across are 150 pixels, 10 units down are 16.
int32_t UnitsX(int32_t units) { return units * kBaseUnitX / 4; }
int32_t UnitsY(int32_t units) { return units * kBaseUnitY / 8; }

PlatWindow MakeItem(PlatWindow dialog, PlatModule module, const PlatDialogItemTemplate& item) {
  // A template can't make an item a popup: it is forced to be a child, so that it is listed among
  // the dialog's children and found by id.
  uint32_t style = (item.style | PlatWsChild) & ~uint32_t(PlatWsPopup);
  int32_t x = UnitsX(item.x), y = UnitsY(item.y);
  int32_t width = UnitsX(item.width), height = UnitsY(item.height);
  PlatBitmap image = nullptr;
  bool picture = item.imageId != 0;
  if (picture) {
    // A picture takes its bitmap's own size.
    image = PlatLoadBitmap(module, item.imageId);
    // If the bitmap can't be loaded, the control is still made, with the size from the template.
    if (image) PlatBitmapSize(image, &width, &height);
  }
  PlatWindow control = PlatCreateWindow(item.exStyle, item.className, item.text, style, x, y,
                                        width, height, dialog, item.id, module, nullptr);
  if (PlatWindowRec* c = LiveWindow(control)) {
    // The control's record now holds the bitmap, and FreeImages deletes it for static controls
    // when the dialog ends. If the control could not be made, it is deleted here.
    c->image = image;
    // A front end mirrored the control when it was made, before it had its picture.
    if (image) Changed(c);
    if (c->kind == ControlKind::Edit) c->selStart = c->selEnd = uint32_t(c->title.size());
  } else if (image) {
    PlatDeleteBitmap(image);
  }
  return control;
}

// Tab order is the order of the children, which is that of the template; hidden and disabled
// controls are skipped.
PlatWindow FirstTabStop(PlatWindowRec* dialog) {
  for (PlatWindow child : dialog->children) {
    if ((child->style & PlatWsTabStop) && child->visible && child->enabled) return child;
  }
  return nullptr;
}

// The tab stop after the focused control, wrapping round.
PlatWindow NextTabStop(PlatWindowRec* dialog, PlatWindow focus) {
  auto& kids = dialog->children;
  auto at = std::find(kids.begin(), kids.end(), focus);
  size_t start = at == kids.end() ? kids.size() : size_t(at - kids.begin());
  // The focused control itself is tried last, so if it is the only tab stop it keeps the focus.
  for (size_t k = 1; k <= kids.size(); ++k) {
    PlatWindowRec* c = kids[(start + k) % kids.size()];
    if ((c->style & PlatWsTabStop) && c->visible && c->enabled) return c;
  }
  return nullptr;
}

// Enter and Escape inside a dialog choose OK and Cancel, and Tab moves to the
// next tab stop, as a person expects.
bool DialogKey(PlatWindowRec* dialog, const PlatMsg& msg) {
  if (msg.message != PlatWmKeyDown) return false;
  PlatWindowRec* target = LiveWindow(msg.window);
  if (!target || TopLevelOf(target) != dialog) return false;
  if (msg.wParam == PlatVkTab) {
    if (PlatWindow next = NextTabStop(dialog, target)) PlatSetFocus(next);
    return true;
  }
  if (msg.wParam == PlatVkEscape) {
    PlatSendMessage(dialog, PlatWmCommand, PlatIdCancel, 0);
    return true;
  }
  if (msg.wParam == PlatVkReturn) {
    if (target->kind == ControlKind::Edit && (target->style & PlatEsMultiLine)) return false;
    if (target == dialog && (PlatSendMessage(dialog, PlatWmGetDlgCode, msg.wParam, 0) & PlatDlgcWantAllKeys)) {
      return false;
    }
    // A focused push button takes Enter itself; a radio button or an
    // owner-drawn one (a link, pressed with Space) does not.
    uint32_t type = target->style & PlatBsTypeMask;
    bool pushButton = type == PlatBsPushButton || type == PlatBsDefPushButton;
    if (target->kind == ControlKind::Button && pushButton) return false;
    PlatSendMessage(dialog, PlatWmCommand, PlatIdOk, 0);
    return true;
  }
  return false;
}

// Clears the pointer after deleting, so the record doesn't keep a bitmap that is gone. It must run
// while the children still exist, before the dialog is destroyed.
void FreeImages(PlatWindowRec* dialog) {
  for (PlatWindow child : dialog->children) {
    if (child->kind == ControlKind::Static && child->image) {
      PlatDeleteBitmap(child->image);
      child->image = nullptr;
    }
  }
}

}  // namespace

PlatResult DialogWindowProc(PlatWindow window, unsigned message, PlatWParam wParam,
                            PlatLParam lParam) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return 0;
  // Creation is handled here and not passed on; the first message the handler is meant to prepare
  // the dialog on is PlatWmInitDialog, once the controls exist.
  if (message == PlatWmCreate) {
    w->dialog.proc = g_nextProc;
    g_nextProc = nullptr;
    return 0;
  }
  if (w->dialog.proc) {
    PlatResult handled = w->dialog.proc(w, message, wParam, lParam);
    // A nonzero result means the handler dealt with the message. For PlatWmInitDialog the result
    // is returned even when zero, since PlatDialogBox reads it to decide on the focus.
    if (handled || message == PlatWmInitDialog) return handled;
    // The handler may have destroyed the dialog, in which case the record must not be used for the
    // default handling.
    if (!LiveWindow(w)) return 0;
  }
  switch (message) {
    case PlatWmClose:
      // Closing the window acts as Cancel, the same command Escape sends, so a handler needs only
      // one way out.
      PlatSendMessage(w, PlatWmCommand, PlatIdCancel, 0);
      return 0;
    case PlatWmKeyDown:
      return 0;
    case PlatWmActivate:
      // An active dialog keeps the focus within it: on its control that had it,
      // else on its first tab stop.
      if (PlatLowWord(wParam) != PlatWaInactive) {
        PlatWindow focus = PlatGetFocus();
        if (!focus || TopLevelOf(focus) != w) {
          PlatWindow first = FirstTabStop(w);
          PlatSetFocus(first ? first : w);
        }
      }
      return 0;
    default:
      return PlatDefWindowProc(w, message, wParam, lParam);
  }
}

PlatResult PlatDialogBox(PlatModule module, const PlatDialogTemplate* t, PlatWindow owner,
                         PlatDialogProc proc, PlatLParam param) {
  if (!t || t->itemCount < 0 || (t->itemCount > 0 && !t->items)) return -1;
  EnsureStarted();
  ClassRec* dialogClass = FindClass(u"#Dialog");
  dialogClass->proc = DialogWindowProc;
  dialogClass->background = PlatStockBrush(PlatWhiteBrush);
  PlatWindow ownerTop = TopLevelOf(owner);

  // Centred on the screen below the task bar.
  int32_t width = UnitsX(t->width), height = UnitsY(t->height);
  int32_t top = TaskBarHeight();
  int32_t x = std::max(0, (ScreenWidth() - width) / 2);
  int32_t y = top + std::max(0, (ScreenHeight() - top - height) / 2);
  g_nextProc = proc;
  uint32_t style = (t->style | PlatWsPopup) & ~uint32_t(PlatWsChild | PlatWsVisible);
  PlatWindow dialog = PlatCreateWindow(t->exStyle, u"#Dialog", t->title, style, x, y, width,
                                       height, ownerTop, 0, module, nullptr);
  g_nextProc = nullptr;
  PlatWindowRec* d = LiveWindow(dialog);
  if (!d) return -1;
  d->dialog.baseUnits = PlatGetDialogBaseUnits();
  for (int i = 0; i < t->itemCount; ++i) MakeItem(dialog, module, t->items[i]);

  PlatWindow focus = FirstTabStop(d);
  if (CallProc(dialog, PlatWmInitDialog, reinterpret_cast<PlatWParam>(focus), param) && LiveWindow(dialog)) {
    PlatSetFocus(focus ? focus : dialog);
  }
  if (!LiveWindow(dialog)) return -1;

  PlatWindowRec* o = LiveWindow(ownerTop);
  if (o) o->enabled = false;
  RunningDialogs().push_back(dialog);
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->dialogStarted) frontEnd->dialogStarted(dialog);
  if (!d->dialog.ended) PlatShowWindow(dialog, PlatSwShow);

  PlatMsg msg;
  while (LiveWindow(dialog) && !d->dialog.ended) {
    int got = PlatGetMessage(&msg);
    if (got == 0) {
      // The quit message ends the dialog and goes on to the outer loop.
      PlatPostQuitMessage(int(msg.wParam));
      break;
    }
    if (got < 0) {
      if (!d->dialog.ended) d->dialog.result = -1;
      break;
    }
    if (DialogKey(d, msg)) continue;
    PlatTranslateMessage(&msg);
    PlatDispatchMessage(&msg);
  }

  PlatResult result = LiveWindow(dialog) ? d->dialog.result : -1;
  if (LiveWindow(dialog) && d->dialog.ended) result = d->dialog.result;
  if (frontEnd && frontEnd->dialogEnded) frontEnd->dialogEnded(dialog);
  auto& running = RunningDialogs();
  running.erase(std::remove(running.begin(), running.end(), dialog), running.end());
  if (o && LiveWindow(ownerTop)) {
    o->enabled = true;
    // A front end that showed the owner disabled meanwhile (it may copy the
    // record whenever the window moves) takes it up again.
    Changed(ownerTop);
  }
  if (LiveWindow(dialog)) {
    FreeImages(d);
    PlatDestroyWindow(dialog);
  }
  if (LiveWindow(ownerTop)) {
    // What the dialog covered is painted again, as on any screen.
    PlatInvalidateRect(ownerTop, nullptr, true);
    Activate(ownerTop, PlatWaActive);
  }
  return result;
}

// Destroys nothing, so a handler can call it and go on using the dialog until it returns. A second
// call before the loop looks replaces the first result.
bool PlatEndDialog(PlatWindow dialog, PlatResult result) {
  PlatWindowRec* d = LiveWindow(dialog);
  if (!d || d->kind != ControlKind::Dialog) return false;
  d->dialog.result = result;
  d->dialog.ended = true;
  return true;
}

// Looks only at direct children and returns the first match, so with duplicate ids the later
// controls can't be reached this way.
PlatWindow PlatGetDialogItem(PlatWindow dialog, int id) {
  PlatWindowRec* d = LiveWindow(dialog);
  if (!d) return nullptr;
  for (PlatWindow child : d->children) {
    if (child->id == id) return child;
  }
  return nullptr;
}

// A missing control gives 0, which can't be told apart from a control that answered 0.
PlatResult PlatSendDialogItemMessage(PlatWindow dialog, int id, unsigned message,
                                     PlatWParam wParam, PlatLParam lParam) {
  PlatWindow item = PlatGetDialogItem(dialog, id);
  return item ? PlatSendMessage(item, message, wParam, lParam) : 0;
}

bool PlatSetDialogItemText(PlatWindow dialog, int id, const char16_t* text) {
  PlatWindow item = PlatGetDialogItem(dialog, id);
  return item && PlatSetWindowText(item, text);
}

int PlatGetDialogItemText(PlatWindow dialog, int id, char16_t* buffer, int capacity) {
  // Emptied before the control is looked up, so a missing control leaves an empty string and not
  // old contents.
  if (buffer && capacity > 0) buffer[0] = 0;
  PlatWindow item = PlatGetDialogItem(dialog, id);
  if (!item || !buffer || capacity <= 0) return 0;
  return int(PlatSendMessage(item, PlatWmGetText, PlatWParam(capacity),
                             reinterpret_cast<PlatLParam>(buffer)));
}

// Width in the low half and height in the high half: 6 + 13 * 65536 = 851974.
uint32_t PlatGetDialogBaseUnits() { return uint32_t(kBaseUnitX) | (uint32_t(kBaseUnitY) << 16); }

// Each edge is converted by itself in place: a left of 10 and a right of 50 become 15 and 75.
void PlatMapDialogRect(PlatWindow, PlatRect* rect) {
  if (!rect) return;
  rect->left = UnitsX(rect->left);
  rect->right = UnitsX(rect->right);
  rect->top = UnitsY(rect->top);
  rect->bottom = UnitsY(rect->bottom);
}

// Goes through the ids, not the button groups, so the range should cover one group. Ids without a
// control are skipped, the ends may come in either order, and a check outside the range clears
// them all. Setting marks this way sends no PlatBnClicked.
bool PlatCheckRadioButton(PlatWindow dialog, int first, int last, int check) {
  if (!LiveWindow(dialog)) return false;
  for (int id = std::min(first, last); id <= std::max(first, last); ++id) {
    if (PlatWindow button = PlatGetDialogItem(dialog, id)) {
      PlatSendMessage(button, PlatBmSetCheck, id == check ? PlatBstChecked : PlatBstUnchecked, 0);
    }
  }
  return true;
}

bool PlatCheckDialogButton(PlatWindow dialog, int id, unsigned check) {
  PlatWindow button = PlatGetDialogItem(dialog, id);
  if (!button) return false;
  PlatSendMessage(button, PlatBmSetCheck, check, 0);
  return true;
}

// A missing button reads as unchecked.
unsigned PlatIsDialogButtonChecked(PlatWindow dialog, int id) {
  PlatWindow button = PlatGetDialogItem(dialog, id);
  return button ? unsigned(PlatSendMessage(button, PlatBmGetCheck, 0, 0)) : PlatBstUnchecked;
}
