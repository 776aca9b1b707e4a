// The one message queue: posted messages in order, then the quit message, then
// the paints that are due. When all is done the front end waits for input, or,
// headless, the next scripted input of a test is delivered.

#include <algorithm>

#include "platform/testing.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/window_system.h"

namespace {

std::deque<PlatMsg> g_queue;
bool g_quitPosted = false;
int g_quitCode = 0;
int g_quitRequests = 0;  // for tests: every post since the last reset
uint16_t g_keysToPost = 0;   // what the front end says is held now
uint16_t g_keysHandled = 0;  // what was held when the message being handled was posted

// The first live, visible window that waits for a paint: top-level windows
// before their children.
PlatWindow PendingPaint() {
  for (const auto& w : AllWindows()) {
    if (w->live && w->needsPaint && IsTopLevel(w.get()) && PlatIsWindowVisible(w.get())) return w.get();
  }
  for (const auto& w : AllWindows()) {
    if (w->live && w->needsPaint && PlatIsWindowVisible(w.get())) return w.get();
  }
  return nullptr;
}

// The character a key types, when the front end did not say.
char16_t TypedUnit(const PlatMsg& msg) {
  char16_t given = char16_t(PlatHighWord(uintptr_t(msg.lParam)));
  if (given) return given;
  unsigned vk = unsigned(msg.wParam);
  if (vk >= 'A' && vk <= 'Z') return char16_t(vk - 'A' + 'a');
  if ((vk >= '0' && vk <= '9') || vk == PlatVkSpace) return char16_t(vk);
  if (vk == PlatVkReturn || vk == PlatVkBack) return char16_t(vk);
  return 0;
}

}  // namespace

void ResetQueue() {
  g_queue.clear();
  g_keysToPost = g_keysHandled = 0;
  g_quitPosted = false;
  g_quitCode = 0;
}

bool QueueEmpty() { return g_queue.empty(); }
bool QuitPosted() { return g_quitPosted; }

void PostFront(const PlatMsg& msg) { g_queue.push_front(msg); }

namespace {
uint64_t g_messagesHandled = 0;
}  // namespace

uint64_t PlatMessagesHandled() { return g_messagesHandled; }

PlatResult CallProc(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return 0;
  ++g_messagesHandled;
  if (w->ownProc) return w->ownProc(w, message, wParam, lParam);
  return ClassProc(w, message, wParam, lParam);
}

PlatResult ClassProc(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return 0;
  switch (w->kind) {
    case ControlKind::Dialog:
    case ControlKind::None: return w->windowClass->proc(w, message, wParam, lParam);
    default: return ControlProc(w, message, wParam, lParam);
  }
}

PlatWindowProc PlatSubclassWindow(PlatWindow window, PlatWindowProc proc) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return nullptr;
  PlatWindowProc before = w->ownProc ? w->ownProc : ClassProc;
  w->ownProc = proc;
  return before;
}

PlatResult PlatCallWindowProc(PlatWindowProc proc, PlatWindow window, unsigned message,
                              PlatWParam wParam, PlatLParam lParam) {
  return proc && LiveWindow(window) ? proc(window, message, wParam, lParam) : 0;
}

PlatResult PlatSendMessage(PlatWindow window, unsigned message, PlatWParam wParam,
                           PlatLParam lParam) {
  return CallProc(window, message, wParam, lParam);
}

bool PlatPostMessage(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  if (window && !LiveWindow(window)) return false;
  g_queue.push_back({window, message, wParam, lParam, g_keysToPost});
  return true;
}

void PlatPostQuitMessage(int exitCode) {
  g_quitPosted = true;
  g_quitCode = exitCode;
  ++g_quitRequests;
}

int PlatTestQuitRequests() { return g_quitRequests; }
int PlatTestLastQuitCode() { return g_quitCode; }
void PlatTestResetQuit() {
  g_quitRequests = 0;
  g_quitCode = 0;
  g_quitPosted = false;
}

int PlatGetMessage(PlatMsg* msg) {
  if (!msg) return -1;
  for (;;) {
    while (!g_queue.empty()) {
      *msg = g_queue.front();
      g_queue.pop_front();
      // A message for a window that has gone since it was posted is dropped.
      if (msg->window && !LiveWindow(msg->window)) continue;
      return 1;
    }
    if (g_quitPosted) {
      g_quitPosted = false;
      *msg = {nullptr, PlatWmQuit, PlatWParam(g_quitCode), 0};
      return 0;
    }
    if (PlatWindow w = PendingPaint()) {
      // Marked painted here, so a handler that never begins a paint cycle
      // cannot make the loop spin.
      w->needsPaint = false;
      *msg = {w, PlatWmPaint, 0, 0};
      return 1;
    }
    // Scripted input first (tests, the command line's inputs), then a person's.
    if (RunScriptedInput()) {
      // A step that ended the dialog in front hands its loop a message, so that
      // the dialog closes before the next step, as after a person's click.
      PlatWindowRec* dialog = LiveWindow(RunningDialog());
      if (dialog && dialog->dialog.ended) {
        *msg = {nullptr, PlatWmNull, 0, 0};
        return 1;
      }
      continue;
    }
    const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
    if (frontEnd && frontEnd->waitForInput && frontEnd->waitForInput()) continue;
    return -1;
  }
}

bool PlatTranslateMessage(const PlatMsg* msg) {
  if (!msg || msg->message != PlatWmKeyDown) return false;
  if (msg->wParam == PlatVkF1) {
    // F1 asks the window in front for help.
    PlatPostMessage(TopLevelOf(msg->window), PlatWmHelp, 0, 0);
    return true;
  }
  char16_t unit = TypedUnit(*msg);
  if (!unit) return false;
  // The character comes next, before keys pressed after it that are queued
  // already: typed fast, a word and then Home or Enter keep their order.
  PostFront({msg->window, PlatWmChar, PlatWParam(unit), 0, msg->keys});
  return true;
}

PlatResult PlatDispatchMessage(const PlatMsg* msg) {
  if (!msg || !LiveWindow(msg->window)) return 0;
  const uint16_t outer = g_keysHandled;
  g_keysHandled = msg->keys;
  const PlatResult result = CallProc(msg->window, msg->message, msg->wParam, msg->lParam);
  g_keysHandled = outer;
  return result;
}

void PlatSetKeysHeld(uint16_t keys) { g_keysToPost = keys; }
uint16_t PlatKeysHeld() { return g_keysHandled; }

PlatAccelerators PlatLoadAccelerators(PlatModule, int) { return nullptr; }
bool PlatTranslateAccelerator(PlatWindow, PlatAccelerators table, const PlatMsg*) {
  return table != nullptr && false;
}

PlatResult PlatDefWindowProc(PlatWindow window, unsigned message, PlatWParam wParam,
                             PlatLParam lParam) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return 0;
  switch (message) {
    case PlatWmClose:
      PlatDestroyWindow(w);
      return 0;
    case PlatWmPaint:
      // Marks the window painted; the background is erased only on a surface
      // that exists (nothing has been drawn otherwise).
      w->needsPaint = false;
      if (w->needsErase && w->surface && w->windowClass->background) {
        PlatSendMessage(w, PlatWmEraseBackground, reinterpret_cast<PlatWParam>(w->surface), 0);
      }
      w->needsErase = false;
      return 0;
    case PlatWmEraseBackground: {
      PlatSurface surface = reinterpret_cast<PlatSurface>(wParam);
      if (!surface || !w->windowClass->background || !g_surfaceHooks.erase) return 0;
      return g_surfaceHooks.erase(w, surface) ? 1 : 0;
    }
    case PlatWmSetText:
      w->title = lParam ? reinterpret_cast<const char16_t*>(lParam) : u"";
      Changed(w);
      return 1;
    case PlatWmGetText: {
      return PlatGetWindowText(w, reinterpret_cast<char16_t*>(lParam), int(wParam));
    }
    case PlatWmGetTextLength:
      return PlatResult(w->title.size());
    case PlatWmSetFont:
      w->font = reinterpret_cast<PlatFont>(wParam);
      if (lParam) PlatInvalidateRect(w, nullptr, true);
      Changed(w);
      return 0;
    case PlatWmGetFont:
      return reinterpret_cast<PlatResult>(w->font);
    case PlatWmActivate:
      if (PlatLowWord(wParam) != PlatWaInactive) PlatSetFocus(w);
      return 0;
    default:
      return 0;
  }
}
