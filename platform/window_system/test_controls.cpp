// Tests' and the command line's hold on the headless window system: scripted
// input, a person's taps, keys, commands and scroll bar actions, and reading
// windows, menus and bars back.

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>

#include "platform/testing.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

// Simulated input takes two routes: closures queued in a script, which RunScriptedInput hands out
// one at a time while no pump runs, and calls that act at once or post messages for a later
// message loop to fetch. Calls that stand for a person's input go to the foreground window, and
// those that must respect a modal message box look for one first. The readers at the end take
// titles, rectangles, menus and buttons straight from the window records and send nothing.
std::deque<std::function<void()>> g_script;
// True while PlatTestPump runs its loop. RunScriptedInput then refuses to run, so a pump inside a
// test does not use up the next scripted action.
bool g_pumping = false;

// A running dialog wins over the active window, and that over the first visible top-level window
// that is not a bar. Null when there is none, so callers must check.
PlatWindow Foreground() {
  if (PlatWindow dialog = RunningDialog()) return dialog;
  if (PlatWindow active = ActiveWindow()) return active;
  for (PlatWindow top : TopLevelWindows()) {
    if (top->kind != ControlKind::Bar && top->visible) return top;
  }
  return nullptr;
}

PlatWindow KeyTarget() {
  PlatWindow top = Foreground();
  PlatWindow focus = PlatGetFocus();
  // Focus counts only inside the foreground window. Focus left in a window behind a dialog is
  // ignored, and the keys go to the dialog itself.
  if (focus && TopLevelOf(focus) == top) return focus;
  return top;
}

bool Contains(const PlatRect& r, int32_t x, int32_t y) {
  // Right and bottom are outside: with left 10 and right 20, x = 10 hits and x = 20 misses, so
  // controls that touch never both claim a point.
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The deepest visible child under a point of the window's client area, with the
// point in its own client coordinates.
PlatWindow ChildAt(PlatWindow window, int32_t* x, int32_t* y) {
  PlatWindowRec* w = LiveWindow(window);
  // Last child first: later children are drawn over earlier ones, so where two overlap the one on
  // top takes the tap.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    PlatWindowRec* c = *it;
    if (!c->visible || !Contains(c->rect, *x, *y)) continue;
    *x -= c->rect.left;
    *y -= c->rect.top;
    // The point is already relative to this child: (50, 40) over a child at (30, 25) has become
    // (20, 15). If nothing deeper is hit, it stays that way for the caller.
    PlatWindow deeper = ChildAt(c, x, y);
    return deeper ? deeper : c;
  }
  return nullptr;
}

}  // namespace

bool RunScriptedInput() {
  if (g_pumping || g_script.empty()) return false;
  // Taken out of the queue before it runs, because the action may script further actions, as
  // EndRunRound does, or clear the queue.
  std::function<void()> action = std::move(g_script.front());
  g_script.pop_front();
  action();
  return true;
}

void PlatTestResetWindows() {
  g_script.clear();
  g_pumping = false;
  ResetWindowSystem();
}

void PlatHeadlessSetWindowSize(int32_t width, int32_t height) {
  EnsureStarted();
  SetDefaultWindowSize(width, height);
}

void PlatHeadlessSetScreenSize(int32_t width, int32_t height) {
  EnsureStarted();
  SetScreenSize(width, height);
}

void PlatHeadlessRequireWindowSize(int32_t width, int32_t height) {
  PlatHeadlessSetWindowSize(width, height);
  RequireDefaultWindowSize();
}

void PlatHeadlessSetRealScreen(int32_t width, int32_t height) {
  EnsureStarted();
  SetRealScreen(width, height);
}

void PlatHeadlessSetDesktop(bool desktop) {
  EnsureStarted();
  SetDesktop(desktop);
}

void PlatHeadlessSetPixelRatio(double ratio) {
  EnsureStarted();
  SetScreenPixelRatio(ratio);
}

void PlatHeadlessSetScreenReader(bool listening) {
  EnsureStarted();
  SetScreenReader(listening);
}

void PlatTestScript(std::function<void()> action) { g_script.push_back(std::move(action)); }
size_t PlatTestScriptLeft() { return g_script.size(); }

bool PlatTestPump() {
  g_pumping = true;
  PlatMsg msg;
  bool quit = false;
  for (;;) {
    int got = PlatGetMessage(&msg);
    if (got == 0) {
      // The quit message has been consumed here, so it is posted again with the same exit code for
      // an outer message loop to end on too.
      PlatPostQuitMessage(int(msg.wParam));
      quit = true;
      break;
    }
    if (got < 0) break;
    PlatTranslateMessage(&msg);
    PlatDispatchMessage(&msg);
  }
  g_pumping = false;
  return quit;
}

void PlatTestKey(unsigned virtualKey) {
  if (MessageBoxRec* box = OpenMessageBox()) {
    // Enter takes the first button, Escape the close button.
    if (virtualKey == PlatVkReturn) AnswerMessageBox(box, MessageBoxButtons(box->style).front());
    if (virtualKey == PlatVkEscape) AnswerMessageBox(box, MessageBoxCloseAnswer(box->style));
    // Other keys are swallowed while a box is open; none reaches the window behind it.
    return;
  }
  PlatWindow target = KeyTarget();
  if (!target) return;
  // Both messages go to the target chosen now, so the key-up follows the key-down even if handling
  // the first moves the focus.
  PlatPostMessage(target, PlatWmKeyDown, virtualKey, 1);
  PlatPostMessage(target, PlatWmKeyUp, virtualKey, 1);
}

void PlatTestKeyHeld(unsigned virtualKey, uint16_t keys) {
  PlatSetKeysHeld(keys);
  PlatTestKey(virtualKey);
  PlatSetKeysHeld(0);
}

void PlatTestType(const char16_t* text) {
  if (OpenMessageBox()) return;
  PlatWindow target = KeyTarget();
  if (!target || !text) return;
  // One message for each UTF-16 unit; a character outside the basic plane arrives as two.
  for (const char16_t* u = text; *u; ++u) PlatPostMessage(target, PlatWmChar, *u, 1);
}

void PlatTestTap(int32_t x, int32_t y) {
  if (OpenMessageBox()) return;
  PlatWindow top = Foreground();
  if (!top) return;
  int32_t cx = x, cy = y;
  if (PlatWindow child = ChildAt(top, &cx, &cy)) {
    const ControlKindBehaviour* behaviour = BehaviourOf(child->kind);
    const TapReaches reaches = behaviour ? behaviour->tap : TapReaches::TheControl;
    if (reaches == TapReaches::Nothing) return;
    if (reaches == TapReaches::TheControl) {
      ClickControl(child, cx, cy);
      return;
    }
  }
  PlatLParam at = PlatMakeLParam(uint16_t(x), uint16_t(y));
  PlatPostMessage(top, PlatWmLButtonDown, 1, at);
  PlatPostMessage(top, PlatWmLButtonUp, 0, at);
}

void PlatTestDrag(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int steps) {
  if (OpenMessageBox()) return;
  PlatWindow top = Foreground();
  if (!top) return;
  PlatPostMessage(top, PlatWmLButtonDown, 1, PlatMakeLParam(uint16_t(x0), uint16_t(y0)));
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    const int32_t x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
    PlatPostMessage(top, PlatWmMouseMove, 1, PlatMakeLParam(uint16_t(x), uint16_t(y)));
  }
  PlatPostMessage(top, PlatWmLButtonUp, 0, PlatMakeLParam(uint16_t(x1), uint16_t(y1)));
}

void PlatTestTapHeld(int32_t x, int32_t y, uint16_t keys) {
  PlatSetKeysHeld(keys);
  PlatTestTap(x, y);
  PlatSetKeysHeld(0);
}

void PlatTestDoubleClick(int32_t x, int32_t y) {
  if (OpenMessageBox()) return;
  PlatWindow top = Foreground();
  if (!top) return;
  const PlatLParam at = PlatMakeLParam(uint16_t(x), uint16_t(y));
  PlatPostMessage(top, PlatWmLButtonDown, 1, at);
  PlatPostMessage(top, PlatWmLButtonUp, 0, at);
  PlatPostMessage(top, PlatWmLButtonDblClk, 2, at);
  PlatPostMessage(top, PlatWmLButtonUp, 0, at);
}

void PlatTestTripleClick(int32_t x, int32_t y) {
  PlatTestDoubleClick(x, y);
  if (PlatWindow top = Foreground()) {
    const PlatLParam at = PlatMakeLParam(uint16_t(x), uint16_t(y));
    PlatPostMessage(top, PlatWmLButtonDblClk, 3, at);
    PlatPostMessage(top, PlatWmLButtonUp, 0, at);
  }
}

void PlatTestCommand(int command) {
  if (MessageBoxRec* box = OpenMessageBox()) {
    AnswerMessageBox(box, command);
    return;
  }
  if (PlatWindow top = Foreground()) PlatPostMessage(top, PlatWmCommand, PlatWParam(uint16_t(command)), 0);
}

void PlatTestClick(int id) {
  if (MessageBoxRec* box = OpenMessageBox()) {
    AnswerMessageBox(box, id);
    return;
  }
  PlatWindow top = Foreground();
  if (!top) return;
  PlatWindow control = top->kind == ControlKind::Dialog ? PlatGetDialogItem(top, id) : nullptr;
  if (control && control->kind == ControlKind::Button) {
    ClickControl(control, 0, 0);
  } else if (control) {
    // Focusing a control that is not a button makes it the KeyTarget for the keys and text that
    // follow.
    PlatSetFocus(control);
  } else {
    // No control of that number (the caption's OK, a menu command): the command itself.
    PlatPostMessage(top, PlatWmCommand, PlatWParam(uint16_t(id)), 0);
  }
}

void PlatTestPick(int listId, int index) {
  if (OpenMessageBox()) return;
  PlatWindow top = Foreground();
  if (PlatWindow list = top ? PlatGetDialogItem(top, listId) : nullptr) PickListItem(list, index);
}

void PlatTestWait(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->pause) {
    frontEnd->pause(milliseconds);
    return;
  }
  // Headless nothing is shown meanwhile, but the time passes as asked, so
  // keys a pause apart find the machine as a person's keys would.
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace {
// Enough rounds for nested dialogs and the boxes they open, each closed in turn.
constexpr int kEndRunRounds = 64;

// Each round closes one box or dialog, then queues the next round as a scripted action, so the
// message loop can unwind what was closed before the next look. When the rounds run out, the exit
// command is posted anyway.
void EndRunRound(PlatWindow main, int exitCommand, int roundsLeft) {
  if (roundsLeft > 0) {
    if (MessageBoxRec* box = OpenMessageBox()) {
      AnswerMessageBox(box, MessageBoxCloseAnswer(box->style));
    } else if (PlatWindow dialog = RunningDialog()) {
      PlatPostMessage(dialog, PlatWmCommand, PlatIdCancel, 0);
    } else {
      // Zero here means nothing is left open, which skips the requeue and falls through to the
      // exit command.
      roundsLeft = 0;
    }
    if (roundsLeft > 0) {
      PlatTestScript([=] { EndRunRound(main, exitCommand, roundsLeft - 1); });
      return;
    }
  }
  // The main window may have gone while the rounds ran.
  if (LiveWindow(main)) PlatPostMessage(main, PlatWmCommand, PlatWParam(uint16_t(exitCommand)), 0);
}
}  // namespace

void PlatTestEndRun(PlatWindow main, int exitCommand) { EndRunRound(main, exitCommand, kEndRunRounds); }

void PlatTestScroll(PlatWindow scrollBar, unsigned code, int32_t position) {
  PlatWindowRec* bar = LiveWindow(scrollBar);
  if (!bar) return;
  // Code in the low 16 bits, position in the next 16: code 5 at position 300 gives 0x012C0005.
  // Higher bits of the position are lost, so 70000 arrives as 4464.
  PlatWParam wParam = PlatWParam(code & 0xFFFF) | (PlatWParam(uint16_t(position)) << 16);
  if (bar->kind == ControlKind::ScrollBar) {
    // A scroll bar control reports to its parent and names itself in the last parameter; a
    // window's own bar sends zero there.
    if (PlatWindow parent = LiveWindow(bar->parent)) {
      PlatPostMessage(parent, PlatWmVScroll, wParam, reinterpret_cast<PlatLParam>(bar));
    }
  } else {
    PlatPostMessage(bar, PlatWmVScroll, wParam, 0);
  }
}

void PlatTestResize(int32_t width, int32_t height) {
  PlatWindow top = Foreground();
  if (!top) return;
  ApplyRect(top, {top->rect.left, top->rect.top, top->rect.left + width, top->rect.top + height}, 0);
}

namespace {
PlatResult OtherProgramProc(PlatWindow w, unsigned m, PlatWParam wp, PlatLParam lp) {
  return PlatDefWindowProc(w, m, wp, lp);
}
}  // namespace

PlatWindow PlatTestOtherProgramInFront() {
  PlatWindowClass c{0, OtherProgramProc, nullptr, 0, nullptr, u"OtherProgram"};
  PlatRegisterClass(&c);
  return PlatCreateWindow(0, u"OtherProgram", u"Other", PlatWsVisible, PlatUseDefault,
                          PlatUseDefault, PlatUseDefault, PlatUseDefault, nullptr, 0, nullptr, nullptr);
}

PlatWindow PlatTestForeground() { return Foreground(); }

std::vector<PlatWindow> PlatTestChildren(PlatWindow window, const char16_t* className) {
  std::vector<PlatWindow> out;
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return out;
  for (PlatWindow c : w->children) {
    if (!className || c->windowClass->name == className) out.push_back(c);
  }
  return out;
}

std::vector<PlatWindow> PlatTestScrollBars(PlatWindow window) {
  std::vector<PlatWindow> bars = PlatTestChildren(window, PLAT_SCROLLBAR_CLASS);
  // Ordered from top to bottom; bars with equal tops keep their child order.
  std::stable_sort(bars.begin(), bars.end(),
                   [](PlatWindow a, PlatWindow b) { return a->rect.top < b->rect.top; });
  return bars;
}

std::u16string PlatTestWindowText(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  return w ? w->title : std::u16string();
}

PlatRect PlatTestWindowRect(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  return w ? w->rect : PlatRect{};
}

PlatMenu PlatTestBarMenu(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return nullptr;
  if (w->kind == ControlKind::Bar) return w->menu;
  for (PlatWindow c : w->children) {
    if (c->kind == ControlKind::Bar && c->menu) return c->menu;
  }
  return nullptr;
}

uint32_t PlatTestMenuState(int command) {
  for (const auto& w : AllWindows()) {
    if (!w->live || w->kind != ControlKind::Bar || !w->menu) continue;
    uint32_t state = PlatGetMenuState(w->menu, command, PlatMfByCommand);
    // The first live bar whose menu knows the command decides; later bars are not asked.
    if (state != PlatMenuItemMissing) return state;
  }
  return PlatMenuItemMissing;
}

std::vector<RecordedToolButton> PlatTestToolButtons(PlatWindow bar) {
  std::vector<RecordedToolButton> out;
  PlatWindowRec* b = LiveWindow(bar);
  if (!b) return out;
  for (const ToolButtonRec& t : b->buttons) out.push_back({t.button.image, t.button.command, t.tip});
  return out;
}
