// The shell and common controls: the shell's menu bar and the command bar with
// their menus and tool buttons, full-screen and input panel requests (recorded),
// the device's task bar, the platform version, string resources and URLs.

#include <algorithm>

#include "platform/common/menu_resource.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

// Keeps the shell's state in g_shell and builds the bars that carry a window's menu and buttons.
// Requests are logged there before their arguments are checked, so a log entry does not mean the
// call succeeded. Bars are child windows made by MakeBar; the calls that take a bar accept it
// through LiveBar, and those that alter its contents end in Changed. Front end hooks are used for
// full screen and URLs when installed, and LayoutBars refits bars to their owner's client area.
constexpr int32_t kTaskBarHeight = 26;
constexpr int32_t kMenuBarHeight = 26;
constexpr int32_t kCommandBarHeight = 24;

struct ShellRecord {
  std::vector<ShellRequest> requests;
  int major = 4, minor = 20;
  bool taskBarWanted = true;
  PlatWindow taskBar = nullptr;
  bool prefersDark = false;  // without a front end: what a test set
};
ShellRecord g_shell;

void Record(ShellRequest::Kind kind, PlatWindow window, uint32_t flags,
            std::u16string text = std::u16string()) {
  g_shell.requests.push_back({kind, window, flags, std::move(text)});
}

PlatWindowRec* LiveBar(PlatWindow bar) {
  PlatWindowRec* w = LiveWindow(bar);
  // A live window of another kind gives null as well, so the bar calls refuse it.
  return w && w->kind == ControlKind::Bar ? w : nullptr;
}

PlatWindow MakeBar(PlatWindow owner, int id, bool commandBar) {
  PlatWindowRec* o = LiveWindow(owner);
  if (!o) return nullptr;
  PlatRect client;
  PlatGetClientRect(owner, &client);
  int32_t height = commandBar ? kCommandBarHeight : kMenuBarHeight;
  // In a client area 294 high a menu bar spans 268 to 294, while a command bar spans 0 to 24.
  int32_t top = commandBar ? 0 : client.bottom - height;
  PlatWindow bar = PlatCreateWindow(0, u"#Bar", u"", PlatWsChild, 0, top, client.right, height,
                                    owner, id, o->module, nullptr);
  // Creation can fail, so the result is looked up before it is written to. LayoutBars later reads
  // commandBar to choose the edge the bar keeps to.
  if (PlatWindowRec* b = LiveWindow(bar)) {
    b->commandBar = commandBar;
    // A shell menu bar shows at once; a command bar when it is told to.
    if (!commandBar) PlatShowWindow(bar, PlatSwShow);
  }
  return bar;
}

}  // namespace

int32_t TaskBarHeight() {
  PlatWindowRec* t = LiveWindow(g_shell.taskBar);
  // A hidden or absent task bar takes no room. Asking for the height does not create the bar.
  return t && t->visible ? kTaskBarHeight : 0;
}

PlatWindow TaskBar() {
  if (!g_shell.taskBarWanted) return nullptr;
  // Made on first use, and made again if the earlier window has been destroyed.
  if (!LiveWindow(g_shell.taskBar)) {
    g_shell.taskBar = PlatCreateWindow(0, u"HHTaskBar", u"", PlatWsVisible, 0, 0, ScreenWidth(),
                                       kTaskBarHeight, nullptr, 0, nullptr, nullptr);
  }
  return g_shell.taskBar;
}

// Drops the log and the task bar's handle; the window itself is not destroyed here.
void ResetShell() { g_shell = ShellRecord{}; }

void PlatHeadlessSetVersion(int major, int minor) {
  g_shell.major = major;
  g_shell.minor = minor;
}

void PlatHeadlessSetTaskBar(bool present) {
  // Set before the call below, because TaskBar returns null while no bar is wanted.
  g_shell.taskBarWanted = present;
  if (present) TaskBar();
  else if (LiveWindow(g_shell.taskBar)) PlatDestroyWindow(g_shell.taskBar);
  if (!present) g_shell.taskBar = nullptr;
}

const std::vector<ShellRequest>& PlatTestShellRequests() { return g_shell.requests; }

// Bars follow their owner's width, a menu bar its bottom edge too.
void LayoutBars(PlatWindow owner) {
  PlatWindowRec* o = LiveWindow(owner);
  if (!o) return;
  PlatRect client;
  PlatGetClientRect(owner, &client);
  for (PlatWindow child : o->children) {
    if (child->kind != ControlKind::Bar) continue;
    // The bar keeps its height; only its width and top follow the owner. A menu bar 26 high in a
    // client area of 200 moves to 174.
    int32_t height = child->rect.bottom - child->rect.top;
    int32_t top = child->commandBar ? 0 : client.bottom - height;
    child->rect = {0, top, client.right, top + height};
    Changed(child);
  }
}

void PlatGetVersion(int* major, int* minor) {
  if (major) *major = g_shell.major;
  if (minor) *minor = g_shell.minor;
}

void PlatInitCommonControls() { Record(ShellRequest::InitCommonControls, nullptr, 0); }

PlatWindow PlatShellCreateMenuBar(PlatWindow owner, PlatModule module, int resourceId,
                                  uint32_t flags) {
  Record(ShellRequest::MenuBar, owner, flags);
  PlatResource resource = PlatFindResource(PlatResMenuBar, resourceId);
  const void* bytes = PlatLoadResource(resource);
  // The size is checked before the cast, so that the template's fields are not read past the end
  // of a short resource.
  if (!bytes || PlatResourceSize(resource) < sizeof(MenuBarTemplate)) return nullptr;
  const auto* t = static_cast<const MenuBarTemplate*>(bytes);
  // Loaded before the bar is made, so a missing menu leaves no empty bar behind.
  PlatMenu menu = PlatLoadMenu(module, t->menuId);
  if (!menu) return nullptr;
  PlatWindow bar = MakeBar(owner, 0, false);
  PlatWindowRec* b = LiveWindow(bar);
  if (!b) {
    // No bar took the menu, so it is destroyed here. This works only while ownedByBar is still
    // unset, as PlatDestroyMenu refuses a menu that a bar owns.
    PlatDestroyMenu(menu);
    return nullptr;
  }
  menu->ownedByBar = true;
  b->menu = menu;
  // A template without a button table gives a bar with a menu and no buttons.
  for (int i = 0; i < t->buttonCount && t->buttons; ++i) {
    b->barButtons.push_back({t->buttons[i].command, t->buttons[i].popup});
    char16_t label[64];
    // A missing string leaves an empty label, so barLabels stays in step with barButtons. Labels
    // are cut at 63 units.
    PlatLoadString(module, t->buttons[i].stringId, label, 64);
    b->barLabels.push_back(label);
  }
  Changed(bar);
  return bar;
}

PlatMenu PlatMenuBarSubMenu(PlatWindow bar, int buttonCommand) {
  PlatWindowRec* b = LiveBar(bar);
  if (!b || !b->menu) return nullptr;
  for (const BarButton& button : b->barButtons) {
    // The button stores a position in the bar's menu, not a handle. A position that is out of
    // range or holds no popup gives null.
    if (button.command == buttonCommand) return PlatGetSubMenu(b->menu, button.popup);
  }
  return nullptr;
}

PlatWindow PlatCommandBarCreate(PlatModule, PlatWindow owner, int id) {
  Record(ShellRequest::CommandBar, owner, 0);
  return MakeBar(owner, id, true);
}

int32_t PlatCommandBarHeight(PlatWindow bar) {
  PlatWindowRec* b = LiveBar(bar);
  // A hidden bar still reports its height; only a handle that is no live bar gives 0.
  return b ? b->rect.bottom - b->rect.top : 0;
}

bool PlatCommandBarInsertMenu(PlatWindow bar, PlatModule module, int menuId, int) {
  PlatWindowRec* b = LiveBar(bar);
  // A bar takes one menu; a second is refused before it is loaded, so the first stays in place.
  if (!b || b->menu) return false;
  PlatMenu menu = PlatLoadMenu(module, menuId);
  if (!menu) return false;
  menu->ownedByBar = true;
  b->menu = menu;
  Changed(bar);
  return true;
}

PlatMenu PlatCommandBarGetMenu(PlatWindow bar, int index) {
  PlatWindowRec* b = LiveBar(bar);
  return b && index == 0 ? b->menu : nullptr;
}

bool PlatCommandBarAddAdornments(PlatWindow bar, uint32_t, int) {
  PlatWindowRec* b = LiveBar(bar);
  if (!b) return false;
  b->adornments = true;
  Changed(bar);
  return true;
}

bool PlatCommandBarShow(PlatWindow bar, bool show) {
  if (!LiveBar(bar)) return false;
  PlatShowWindow(bar, show ? PlatSwShow : PlatSwHide);
  return true;
}

bool PlatBarAddToolTips(PlatWindow bar, int count, const char16_t* const* tips) {
  PlatWindowRec* b = LiveBar(bar);
  // Checked before the old tips are cleared, so a refused call changes nothing. A count of 0 is
  // valid and removes all tips.
  if (!b || count < 0 || (count > 0 && !tips)) return false;
  b->tips.clear();
  for (int i = 0; i < count; ++i) b->tips.push_back(tips[i] ? tips[i] : u"");
  // The first entry belongs to the bar's menu; the others to the buttons in order.
  for (size_t i = 0; i < b->buttons.size(); ++i) {
    // With the tips Menu, Back, Next, button 0 gets Back and button 1 gets Next; a button beyond
    // the list gets an empty tip. The list is kept on the bar for buttons added later.
    b->buttons[i].tip = i + 1 < b->tips.size() ? b->tips[i + 1] : u"";
  }
  Changed(bar);
  return true;
}

int PlatBarAddBitmap(PlatWindow bar, PlatModule, int bitmapId, int count, int width, int height) {
  PlatWindowRec* b = LiveBar(bar);
  if (!b || count <= 0 || width <= 0 || height <= 0) return -1;
  if (!PlatFindResource(PlatResBitmap, bitmapId)) return -1;
  // The result is the index of the first new image: with 3 images held, adding 5 returns 3 and
  // leaves a count of 8.
  int first = b->imageCount;
  b->bitmapId = bitmapId;
  b->imageCount += count;
  b->imageWidth = width;
  b->imageHeight = height;
  Changed(bar);
  return first;
}

bool PlatBarAddButtons(PlatWindow bar, int count, const PlatToolButton* buttons) {
  PlatWindowRec* b = LiveBar(bar);
  if (!b || count < 0 || (count > 0 && !buttons)) return false;
  for (int i = 0; i < count; ++i) {
    // The index the new button will have, taken before it is added. Its tip is one entry further
    // on, as in PlatBarAddToolTips, so tips and buttons may be added in either order.
    size_t at = b->buttons.size();
    std::u16string tip = at + 1 < b->tips.size() ? b->tips[at + 1] : u"";
    b->buttons.push_back({buttons[i], tip});
  }
  Changed(bar);
  return true;
}

bool PlatBarShowNote(PlatWindow bar, const char16_t* text, uint32_t milliseconds) {
  PlatWindowRec* b = LiveBar(bar);
  if (!b || !text) return false;
  b->barNote = text;
  b->barNoteMilliseconds = milliseconds;
  ++b->barNoteCount;
  Changed(bar);
  PlatAnnounce(TopLevelOf(bar), text);
  return true;
}

std::u16string PlatTestBarNote(PlatWindow bar) {
  PlatWindowRec* b = LiveBar(bar);
  return b ? b->barNote : u"";
}

bool PlatShellFullScreen(PlatWindow window, uint32_t flags) {
  Record(ShellRequest::FullScreen, window, flags);
  if (!LiveWindow(window)) return false;
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->fullScreen) {
    // Hiding wins when both flags are set; with neither, the hook is not called.
    if (flags & PlatShfsHideTaskBar) frontEnd->fullScreen(window, true);
    else if (flags & PlatShfsShowTaskBar) frontEnd->fullScreen(window, false);
  }
  return true;
}

bool PlatShellInitDialog(PlatWindow dialog, uint32_t flags) {
  Record(ShellRequest::InitDialog, dialog, flags);
  PlatWindowRec* d = LiveWindow(dialog);
  if (!d) return false;
  if (flags & (PlatShidifSizeDialogFullScreen | PlatShidifSizeDialog)) {
    // A desktop has room: a dialog sized to the screen keeps the size its
    // template gives it, within the screen, over the window that owns it.
    PlatWindowRec* owner = LiveWindow(TopLevelOf(d->parent));
    if (PlatGetSystemMetrics(PlatSmDesktop) && owner) {
      const PlatRect place = DialogPlaceOverOwner(d->rect, owner->rect);
      const int32_t width = place.right - place.left, height = place.bottom - place.top;
      const bool resized = width != d->rect.right - d->rect.left || height != d->rect.bottom - d->rect.top;
      PlatMoveWindow(dialog, place.left, place.top, width, height, true);
      // Sizing lays the dialog out; one that kept its size is laid out all the same.
      if (!resized) PlatSendMessage(dialog, PlatWmSize, 0, PlatMakeLParam(uint16_t(width), uint16_t(height)));
      return true;
    }
    // The whole screen below the task bar.
    int32_t top = TaskBarHeight();
    PlatMoveWindow(dialog, 0, top, ScreenWidth(), ScreenHeight() - top, true);
  }
  return true;
}

void PlatShellHandleSettingChange(PlatWindow window, PlatWParam, PlatLParam) {
  Record(ShellRequest::SettingChange, window, 0);
}

bool PlatShellSipPreference(PlatWindow window, int preference) {
  Record(ShellRequest::SipPreference, window, uint32_t(preference));
  return true;
}

bool PlatSipShowInputPanel(uint32_t flags) {
  Record(ShellRequest::SipShow, nullptr, flags);
  return true;
}

void PlatHeadlessSetPrefersDark(bool dark) { g_shell.prefersDark = dark; }

bool PlatDesktopPrefersDark() {
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->prefersDark) return frontEnd->prefersDark();
  return g_shell.prefersDark;
}

bool PlatOpenUrl(PlatWindow owner, const char16_t* url) {
  Record(ShellRequest::OpenUrl, owner, 0, url ? url : u"");
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  // A null URL is recorded as empty text but does not reach the hook. With no hook, any other URL
  // counts as opened.
  if (frontEnd && frontEnd->openUrl) return url && frontEnd->openUrl(url);
  return url != nullptr;
}

int PlatLoadString(PlatModule, int id, char16_t* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  // Terminated before the lookup, so a missing string still leaves valid empty text;
  // PlatShellCreateMenuBar relies on this for its labels.
  buffer[0] = 0;
  PlatResource resource = PlatFindResource(PlatResString, id);
  const char16_t* text = static_cast<const char16_t*>(PlatLoadResource(resource));
  if (!text) return 0;
  // Stay within the resource even when it lacks its terminator.
  size_t units = PlatResourceSize(resource) / sizeof(char16_t);
  int n = 0;
  // The bound is tested before text[n] is read, and the last place in the buffer is kept for the
  // terminator.
  while (size_t(n) < units && text[n] && n < capacity - 1) {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = 0;
  return n;
}
