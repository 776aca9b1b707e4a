// Window records: classes, creation and destruction, rectangles, texts, focus,
// activation and the screen they stand on.

#include <algorithm>
#include <deque>
#include <cstring>
#include <unordered_set>

#include "platform/window_system/front_end.h"
#include "platform/window_system/window_system.h"

namespace {

struct Screen {
  int32_t width = 240, height = 320;
  int32_t defaultWidth = 240, defaultHeight = 294;
  bool required = false;  // every main window gets the default size
  bool real = false;      // a real screen: windows are brought within it, not it around them
  bool desktop = false;   // shown on a desktop (PlatSmDesktop)
  bool screenReader = false;
  double pixelRatio = 1.0;  // device pixels a logical one
};

Screen g_screen;
std::vector<std::unique_ptr<ClassRec>> g_classes;
std::vector<std::unique_ptr<PlatWindowRec>> g_windows;
// Destroyed records are kept a while, emptied, so that a handle used past its
// window's end (a message posted to it, a closed dialog's handle read again) is
// seen as gone rather than naming a newer window at the same address; past this
// many the oldest are freed, so that opening and closing dialogs all day costs
// nothing.
constexpr size_t kDeadRecordsKept = 64;
std::deque<PlatWindowRec*> g_dead;
std::unordered_set<const PlatWindowRec*> g_live;
PlatWindow g_active = nullptr;
PlatWindow g_focus = nullptr;
bool g_started = false;
const PlatFrontEnd* g_frontEnd = nullptr;

std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

int32_t Width(const PlatRect& r) { return r.right - r.left; }
int32_t Height(const PlatRect& r) { return r.bottom - r.top; }

void SendSize(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return;
  PlatSendMessage(window, PlatWmSize, 0,
                  PlatMakeLParam(uint16_t(Width(w->rect)), uint16_t(Height(w->rect))));
}

}  // namespace

SurfaceHooks g_surfaceHooks;

std::vector<PlatWindow>& RunningDialogs() {
  static std::vector<PlatWindow> running;
  return running;
}

PlatWindow RunningDialog() {
  auto& running = RunningDialogs();
  while (!running.empty() && !LiveWindow(running.back())) running.pop_back();
  return running.empty() ? nullptr : running.back();
}

PlatWindowRec* LiveWindow(PlatWindow window) {
  if (!window || !g_live.count(window)) return nullptr;
  return window;
}

const std::vector<std::unique_ptr<PlatWindowRec>>& AllWindows() { return g_windows; }

bool IsTopLevel(const PlatWindowRec* w) { return !(w->style & PlatWsChild); }

std::vector<PlatWindow> TopLevelWindows() {
  std::vector<PlatWindow> out;
  for (const auto& w : g_windows) {
    if (w->live && IsTopLevel(w.get())) out.push_back(w.get());
  }
  return out;
}

PlatWindow TopLevelOf(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  while (w && !IsTopLevel(w)) w = LiveWindow(w->parent);
  return w;
}

ClassRec* FindClass(const std::u16string& name) {
  for (auto& c : g_classes) {
    if (c->name == name) return c.get();
  }
  return nullptr;
}

int32_t ScreenWidth() { return g_screen.width; }
int32_t ScreenHeight() { return g_screen.height; }

void DefaultWindowSize(int32_t* width, int32_t* height) {
  *width = g_screen.defaultWidth;
  *height = g_screen.defaultHeight;
}

void SetDefaultWindowSize(int32_t width, int32_t height) {
  g_screen.defaultWidth = width;
  g_screen.defaultHeight = height;
  g_screen.width = std::max(g_screen.width, width);
  g_screen.height = std::max(g_screen.height, height + TaskBarHeight());
}

void SetScreenSize(int32_t width, int32_t height) {
  g_screen.width = width;
  g_screen.height = height;
}

void RequireDefaultWindowSize() { g_screen.required = true; }

void SetRealScreen(int32_t width, int32_t height) {
  SetScreenSize(width, height);
  g_screen.real = true;
}

void FitMainWindowSize(int32_t* width, int32_t* height) {
  if (g_screen.required) DefaultWindowSize(width, height);
  int32_t room = g_screen.height - TaskBarHeight();
  if (g_screen.real) {
    *width = std::min(*width, g_screen.width);
    *height = std::min(*height, room);
  } else {
    // No screen to hold it to: the screen grows, as it does for the default size.
    g_screen.width = std::max(g_screen.width, *width);
    g_screen.height += std::max(0, *height - room);
  }
}

void SetDesktop(bool desktop) { g_screen.desktop = desktop; }

PlatRect DialogPlaceOverOwner(const PlatRect& dialog, const PlatRect& owner) {
  const int32_t top = TaskBarHeight();
  const int32_t room = std::max(0, g_screen.height - top);
  const int32_t width = std::min(Width(dialog), g_screen.width);
  const int32_t height = std::min(Height(dialog), room);
  const int32_t x = owner.left + (Width(owner) - width) / 2;
  const int32_t y = owner.top + (Height(owner) - height) / 2;
  const int32_t left = std::clamp(x, 0, g_screen.width - width);
  const int32_t upper = std::clamp(y, top, top + room - height);
  return {left, upper, left + width, upper + height};
}

double ScreenPixelRatio() { return g_screen.pixelRatio; }
void SetScreenPixelRatio(double ratio) { g_screen.pixelRatio = ratio; }

void SetScreenReader(bool listening) {
  if (g_screen.screenReader == listening) return;
  g_screen.screenReader = listening;
  for (PlatWindow window : TopLevelWindows()) PlatPostMessage(window, PlatWmSettingChange, 0, 0);
}

void PlatSetScreenPalette(PlatWindow window, int palette) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || !IsTopLevel(w)) return;
  const int before = w->palette;
  w->palette = palette == PlatPaletteNight ? PlatPaletteNight : PlatPaletteDay;
  if (w->palette != before && g_surfaceHooks.palette) g_surfaceHooks.palette(w);
  Changed(w);
  // The windows it owns (an open dialog) follow.
  for (PlatWindow other : TopLevelWindows()) {
    PlatWindowRec* o = LiveWindow(other);
    if (o && o != w && o->parent && TopLevelOf(o->parent) == w && o->palette != w->palette) {
      o->palette = w->palette;
      if (g_surfaceHooks.palette) g_surfaceHooks.palette(o);
      Changed(o);
    }
  }
}

int ScreenPaletteOf(const PlatWindowRec* w) {
  const PlatWindowRec* top = LiveWindow(TopLevelOf(const_cast<PlatWindowRec*>(w)));
  return top ? top->palette : PlatPaletteDay;
}

void Changed(PlatWindow window) {
  if (g_frontEnd && g_frontEnd->windowChanged && LiveWindow(window)) g_frontEnd->windowChanged(window);
}

void PlatSetFrontEnd(const PlatFrontEnd* frontEnd) { g_frontEnd = frontEnd; }
const PlatFrontEnd* PlatCurrentFrontEnd() { return g_frontEnd; }

void ResetWindowSystem() {
  ResetQueue();
  // Destroy what is left without running handlers: a test may end in any state.
  for (auto& w : g_windows) {
    if (w->live) ReleaseWindowSurface(w.get());
    w->live = false;
  }
  g_live.clear();
  g_dead.clear();
  g_windows.clear();
  g_classes.clear();
  g_active = nullptr;
  g_focus = nullptr;
  g_screen = Screen{};
  RunningDialogs().clear();
  ResetMenus();
  ResetClipboard();
  ResetShell();
  ResetWheel();
  g_started = false;
  EnsureStarted();
}

void EnsureStarted() {
  if (g_started) return;
  g_started = true;
  RegisterControlClasses();
  TaskBar();
}

bool PlatRegisterClass(const PlatWindowClass* windowClass) {
  EnsureStarted();
  if (!windowClass || !windowClass->className || !windowClass->proc) return false;
  if (FindClass(windowClass->className)) return false;
  auto c = std::make_unique<ClassRec>();
  c->name = windowClass->className;
  c->style = windowClass->style;
  c->proc = windowClass->proc;
  c->module = windowClass->module;
  c->iconId = windowClass->iconId;
  c->background = windowClass->background;
  g_classes.push_back(std::move(c));
  return true;
}

PlatWindow PlatCreateWindow(uint32_t exStyle, const char16_t* className, const char16_t* title,
                            uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                            PlatWindow parent, int id, PlatModule module, void* createParam) {
  EnsureStarted();
  ClassRec* c = className ? FindClass(className) : nullptr;
  if (!c) return nullptr;
  if ((style & PlatWsChild) && !LiveWindow(parent)) return nullptr;
  if (parent && !LiveWindow(parent)) parent = nullptr;

  auto record = std::make_unique<PlatWindowRec>();
  PlatWindowRec* w = record.get();
  w->windowClass = c;
  w->kind = c->kind;
  w->title = Text(title);
  w->style = style & ~PlatWsVisible;
  w->exStyle = exStyle;
  w->id = id;
  w->parent = parent;
  w->module = module;
  if (x == PlatUseDefault) x = 0;
  if (y == PlatUseDefault) y = 0;
  if (width == PlatUseDefault || height == PlatUseDefault) {
    if (style & PlatWsChild) {
      width = width == PlatUseDefault ? 0 : width;
      height = height == PlatUseDefault ? 0 : height;
    } else {
      DefaultWindowSize(&width, &height);
      y = std::max(y, TaskBarHeight());
    }
  }
  // A window owned by another (a list beside the main window) keeps the size
  // its owner asked for: only a main window takes the main window's size.
  if (!(style & PlatWsChild) && !parent && c->kind == ControlKind::None) FitMainWindowSize(&width, &height);
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  w->rect = {x, y, x + width, y + height};
  g_windows.push_back(std::move(record));
  g_live.insert(w);
  if (parent && (style & PlatWsChild)) parent->children.push_back(w);
  // A window owned by another (a dialog) shows in its owner's colours.
  if (parent && !(style & PlatWsChild)) {
    if (PlatWindowRec* owner = LiveWindow(TopLevelOf(parent))) w->palette = owner->palette;
  }

  if (g_frontEnd && g_frontEnd->windowCreated) g_frontEnd->windowCreated(w);
  PlatCreateParams params{createParam, parent, x, y, width, height, style, exStyle,
                          className, title};
  if (CallProc(w, PlatWmCreate, 0, reinterpret_cast<PlatLParam>(&params)) == -1) {
    PlatDestroyWindow(w);
    return nullptr;
  }
  if (!LiveWindow(w)) return nullptr;
  Changed(w);
  SendSize(w);
  if (LiveWindow(w) && (style & PlatWsVisible)) PlatShowWindow(w, PlatSwShow);
  return LiveWindow(w);
}

// Empties a destroyed record and frees the oldest one kept.
void Bury(PlatWindowRec* w) {
  w->title = std::u16string();
  w->items = {};
  w->tips = {};
  w->buttons = {};
  w->barButtons = {};
  w->barLabels = {};
  w->children = {};
  w->accessible = {};
  g_dead.push_back(w);
  if (g_dead.size() <= kDeadRecordsKept) return;
  PlatWindowRec* oldest = g_dead.front();
  g_dead.pop_front();
  g_windows.erase(std::find_if(g_windows.begin(), g_windows.end(),
                               [oldest](const std::unique_ptr<PlatWindowRec>& r) { return r.get() == oldest; }));
}

bool PlatDestroyWindow(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return false;
  if (g_frontEnd && g_frontEnd->windowDestroying) g_frontEnd->windowDestroying(w);
  // Children first, newest first, then the windows it owns.
  while (!w->children.empty()) {
    PlatWindow child = w->children.back();
    w->children.pop_back();
    PlatDestroyWindow(child);
  }
  for (PlatWindow top : TopLevelWindows()) {
    if (top->parent == w) PlatDestroyWindow(top);
  }
  if (!LiveWindow(w)) return true;
  bool wasVisible = w->visible;
  w->visible = false;
  CallProc(w, PlatWmDestroy, 0, 0);
  if (g_frontEnd && g_frontEnd->windowDestroyed) g_frontEnd->windowDestroyed(w);
  w->live = false;
  g_live.erase(w);
  ReleaseWindowSurface(w);
  if (PlatWindowRec* p = LiveWindow(w->parent)) {
    p->children.erase(std::remove(p->children.begin(), p->children.end(), w), p->children.end());
  }
  if (g_focus == w) g_focus = nullptr;
  if (g_active == w) {
    g_active = nullptr;
    // The owner, or the newest visible top-level window, becomes active.
    PlatWindow next = LiveWindow(w->parent) && IsTopLevel(w->parent) ? w->parent : nullptr;
    if (!next) {
      for (PlatWindow top : TopLevelWindows()) {
        if (top->visible && top->windowClass->kind != ControlKind::Bar) next = top;
      }
    }
    if (next && wasVisible) Activate(next, PlatWaActive);
  }
  Bury(w);
  return true;
}

bool PlatIsWindow(PlatWindow window) { return LiveWindow(window) != nullptr; }

PlatWindow PlatFindWindow(const char16_t* className, const char16_t* title) {
  EnsureStarted();
  for (PlatWindow top : TopLevelWindows()) {
    if (top->remote) continue;
    if (className && top->windowClass->name != className) continue;
    if (title && top->title != title) continue;
    return top;
  }
  if (g_frontEnd && g_frontEnd->findWindow) return g_frontEnd->findWindow(className, title);
  return nullptr;
}

PlatWindow PlatMakeRemoteWindow(const char16_t* title, bool inFront, PlatWindowProc proc) {
  EnsureStarted();
  ClassRec* c = FindClass(u"#Remote");
  if (!c) {
    PlatWindowClass remoteClass{0, proc, nullptr, 0, nullptr, u"#Remote"};
    PlatRegisterClass(&remoteClass);
    c = FindClass(u"#Remote");
  }
  c->proc = proc;
  auto record = std::make_unique<PlatWindowRec>();
  PlatWindowRec* w = record.get();
  w->windowClass = c;
  w->title = Text(title);
  w->remote = true;
  w->remoteInFront = inFront;
  w->visible = true;
  g_windows.push_back(std::move(record));
  g_live.insert(w);
  return w;
}

PlatWindow PlatGetParent(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  return w ? LiveWindow(w->parent) : nullptr;
}

PlatWindow ActiveWindow() { return LiveWindow(g_active); }

void Activate(PlatWindow window, unsigned how) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || w == g_active) return;
  PlatWindow old = LiveWindow(g_active);
  g_active = w;
  if (old) PlatSendMessage(old, PlatWmActivate, PlatWaInactive, reinterpret_cast<PlatLParam>(w));
  if (LiveWindow(w)) {
    PlatSendMessage(w, PlatWmActivate, how, reinterpret_cast<PlatLParam>(old));
  }
}

PlatWindow PlatGetForegroundWindow() {
  if (PlatWindow active = ActiveWindow()) return active;
  // Another process's window in front, as far as this process knows.
  for (PlatWindow top : TopLevelWindows()) {
    if (top->remote && top->remoteInFront) return top;
  }
  return nullptr;
}

bool PlatSetForegroundWindow(PlatWindow window) {
  PlatWindow top = TopLevelOf(window);
  if (!top) return false;
  if (g_frontEnd && g_frontEnd->bringForward) g_frontEnd->bringForward(top);
  if (top->remote) top->remoteInFront = true;
  else Activate(top, PlatWaActive);
  return true;
}

bool PlatShowWindow(PlatWindow window, int showCommand) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return false;
  bool was = w->visible;
  bool show = showCommand != PlatSwHide;
  if (was == show) return was;
  w->visible = show;
  if (show) w->style |= PlatWsVisible; else w->style &= ~PlatWsVisible;
  Changed(w);
  if (show) {
    PlatInvalidateRect(w, nullptr, true);
    if (IsTopLevel(w) && w->kind != ControlKind::Bar) Activate(w, PlatWaActive);
  }
  return was;
}

bool PlatIsWindowVisible(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  // Visible only when its parents are too.
  while (w) {
    if (!w->visible) return false;
    if (IsTopLevel(w)) return true;
    w = LiveWindow(w->parent);
  }
  return false;
}

void ApplyRect(PlatWindow window, const PlatRect& rect, uint32_t flags) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return;
  PlatRect old = w->rect;
  w->rect = rect;
  if (w->rect.right < w->rect.left) w->rect.right = w->rect.left;
  if (w->rect.bottom < w->rect.top) w->rect.bottom = w->rect.top;
  bool sized = Width(old) != Width(w->rect) || Height(old) != Height(w->rect);
  bool moved = old.left != w->rect.left || old.top != w->rect.top;
  if (IsTopLevel(w)) {
    EnsureSurface(w);
    LayoutBars(w);
  }
  Changed(w);
  PlatWindowPos pos{w, w->rect.left, w->rect.top, Width(w->rect), Height(w->rect), flags};
  PlatSendMessage(w, PlatWmWindowPosChanged, 0, reinterpret_cast<PlatLParam>(&pos));
  if (!LiveWindow(w)) return;
  if (moved) PlatSendMessage(w, PlatWmMove, 0, PlatMakeLParam(uint16_t(w->rect.left), uint16_t(w->rect.top)));
  if (sized && LiveWindow(w)) {
    SendSize(w);
    // Classes that ask for it are repainted whole after a size change.
    if (LiveWindow(w) && (w->windowClass->style & (PlatCsHRedraw | PlatCsVRedraw))) {
      PlatInvalidateRect(w, nullptr, true);
    }
  }
  if (LiveWindow(w) && !(flags & PlatSwpNoRedraw) && (sized || moved)) {
    PlatInvalidateRect(w, nullptr, true);
  }
}

bool PlatMoveWindow(PlatWindow window, int32_t x, int32_t y, int32_t width, int32_t height,
                    bool repaint) {
  if (!LiveWindow(window)) return false;
  ApplyRect(window, {x, y, x + std::max(width, 0), y + std::max(height, 0)},
            PlatSwpNoZOrder | PlatSwpNoActivate | (repaint ? 0u : uint32_t(PlatSwpNoRedraw)));
  return true;
}

bool PlatSetWindowPos(PlatWindow window, int32_t x, int32_t y, int32_t width, int32_t height,
                      uint32_t flags) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return false;
  PlatRect r = w->rect;
  if (flags & PlatSwpNoMove) {
    x = r.left;
    y = r.top;
  }
  if (flags & PlatSwpNoSize) {
    width = Width(r);
    height = Height(r);
  }
  ApplyRect(w, {x, y, x + std::max(width, 0), y + std::max(height, 0)}, flags);
  if (LiveWindow(w) && (flags & PlatSwpShowWindow)) PlatShowWindow(w, PlatSwShow);
  if (LiveWindow(w) && (flags & PlatSwpHideWindow)) PlatShowWindow(w, PlatSwHide);
  return true;
}

bool PlatGetClientRect(PlatWindow window, PlatRect* rect) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || !rect) return false;
  *rect = {0, 0, Width(w->rect), Height(w->rect)};
  return true;
}

bool PlatGetWindowRect(PlatWindow window, PlatRect* rect) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || !rect) return false;
  PlatRect r = w->rect;
  // Children are placed in their parent's client area: add the parents' origins.
  for (PlatWindowRec* p = w; !IsTopLevel(p);) {
    p = LiveWindow(p->parent);
    if (!p) break;
    r.left += p->rect.left;
    r.right += p->rect.left;
    r.top += p->rect.top;
    r.bottom += p->rect.top;
  }
  *rect = r;
  return true;
}

int PlatGetWindowText(PlatWindow window, char16_t* buffer, int capacity) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || !buffer || capacity <= 0) return 0;
  int n = int(std::min<size_t>(w->title.size(), size_t(capacity - 1)));
  std::copy(w->title.begin(), w->title.begin() + n, buffer);
  buffer[n] = 0;
  return n;
}

bool PlatSetWindowText(PlatWindow window, const char16_t* text) {
  if (!LiveWindow(window)) return false;
  return PlatSendMessage(window, PlatWmSetText, 0, reinterpret_cast<PlatLParam>(text)) != 0;
}

int PlatGetWindowId(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  return w ? w->id : 0;
}

void PlatInvalidateRect(PlatWindow window, const PlatRect*, bool erase) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return;
  w->needsPaint = true;
  if (erase) w->needsErase = true;
}

void PlatUpdateWindow(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || !w->needsPaint || !PlatIsWindowVisible(w)) return;
  PlatSendMessage(w, PlatWmPaint, 0, 0);
}

bool PlatSetFocus(PlatWindow window) {
  if (window && !LiveWindow(window)) return false;
  PlatWindow old = LiveWindow(g_focus);
  if (old == window) return true;
  g_focus = window;
  // A front end moves its own focus to match.
  if (LiveWindow(window)) Changed(window);
  if (old) PlatSendMessage(old, PlatWmKillFocus, reinterpret_cast<PlatWParam>(window), 0);
  if (LiveWindow(window)) PlatSendMessage(window, PlatWmSetFocus, reinterpret_cast<PlatWParam>(old), 0);
  return true;
}

PlatWindow PlatGetFocus() { return LiveWindow(g_focus); }

int32_t PlatGetSystemMetrics(int metric) {
  switch (metric) {
    case PlatSmCxScreen: return ScreenWidth();
    case PlatSmCyScreen: return ScreenHeight();
    case PlatSmCxVScroll: return 13;
    case PlatSmCyHScroll: return 13;
    case PlatSmCxEdge: return 2;
    case PlatSmCyEdge: return 2;
    case PlatSmDesktop: return g_screen.desktop ? 1 : 0;
    case PlatSmScreenReader: return g_screen.screenReader ? 1 : 0;
    default: return 0;
  }
}
