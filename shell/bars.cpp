#include "shell/bars.h"

#include "platform/controls.h"
#include "platform/drawing.h"
#include "platform/windows.h"
#include "shell/shell_ids.h"
#include "state/app_state.h"

const PlatToolButton kToolButtons[6] = {
    {0, CmdPreviousLesson, PlatTbStateEnabled, PlatTbStyleButton},
    {1, CmdIndex, PlatTbStateEnabled, PlatTbStyleButton},
    {2, CmdNextLesson, PlatTbStateEnabled, PlatTbStyleButton},
    {3, CmdFont, PlatTbStateEnabled, PlatTbStyleButton},
    {4, CmdSearch, PlatTbStateEnabled, PlatTbStyleButton},
    {5, CmdSearchAgain, PlatTbStateEnabled, PlatTbStyleButton},
};

const char16_t* const kToolTips[7] = {
    u"", u"Previous Article", u"Choose Article", u"Next Article",
    u"Choose Font", u"Search", u"Search Again",
};

namespace {

constexpr int MenuBarFromVersionMajor = 4;
constexpr int MenuBarFromVersionMinor = 21;

bool PlatformPrefersMenuBar() {
  int major = 0, minor = 0;
  PlatGetVersion(&major, &minor);
  return major > MenuBarFromVersionMajor ||
         (major == MenuBarFromVersionMajor && minor >= MenuBarFromVersionMinor);
}

// A desktop's bar adds the View menu; the device's has Go and Bottom alone.
int BarMenuId() { return PlatGetSystemMetrics(PlatSmDesktop) ? DesktopMenuId : MenuResourceId; }

void CreateMenuBar() {
  AppState.BarWindow = PlatShellCreateMenuBar(AppState.MainWindow, AppState.Instance,
                                              BarMenuId(), PlatShcmbfHideSipButton);
  PlatRect rect{};
  // Without a bar there is nothing to measure: the panes take the whole height.
  if (AppState.BarWindow && PlatGetWindowRect(AppState.BarWindow, &rect)) {
    AppState.BarHeight = rect.bottom - rect.top;
  } else {
    AppState.BarHeight = 0;
  }
}

void CreateCommandBar() {
  AppState.BarWindow = PlatCommandBarCreate(AppState.Instance, AppState.MainWindow, CommandBarId);
  AppState.BarHeight = AppState.BarWindow ? PlatCommandBarHeight(AppState.BarWindow) : 0;
  PlatCommandBarInsertMenu(AppState.BarWindow, AppState.Instance, BarMenuId(), 0);
}

}  // namespace

void CreateBars() {
  if (PlatformPrefersMenuBar()) AppState.UseMenuBar = 1;
  if (AppState.UseMenuBar) {
    CreateMenuBar();
  } else {
    CreateCommandBar();
  }
  PlatWindow bar = AppState.BarWindow;
  if (!bar) return;
  PlatBarAddToolTips(bar, 7, kToolTips);
  PlatBarAddBitmap(bar, AppState.Instance, ToolBarBitmapId, ToolBarImageCount, ToolBarImageSize,
                   ToolBarImageSize);
  PlatBarAddButtons(bar, 6, kToolButtons);
  if (FullScreen && !AppState.UseMenuBar) PlatCommandBarAddAdornments(bar, 0, 0);
  if (AppState.UseMenuBar) {
    PlatShowWindow(bar, PlatSwShow);
  } else {
    PlatCommandBarShow(bar, true);
  }
}

PlatMenu GoMenu() {
  if (!AppState.BarWindow) return nullptr;
  if (AppState.UseMenuBar) return PlatMenuBarSubMenu(AppState.BarWindow, CmdGoMenu);
  return PlatCommandBarGetMenu(AppState.BarWindow, 0);
}

PlatMenu BottomMenu() {
  if (!AppState.BarWindow) return nullptr;
  if (AppState.UseMenuBar) return PlatMenuBarSubMenu(AppState.BarWindow, CmdBottomMenu);
  return PlatCommandBarGetMenu(AppState.BarWindow, 0);
}

PlatMenu ViewMenu() {
  if (!AppState.BarWindow) return nullptr;
  if (AppState.UseMenuBar) return PlatMenuBarSubMenu(AppState.BarWindow, CmdViewMenu);
  return PlatCommandBarGetMenu(AppState.BarWindow, 0);
}

int SetMenuCheck(PlatMenu menu, CheckMode mode, int id, int state) {
  int checked;
  if (mode == CheckMode::Set) {
    checked = state != 0;
  } else {
    uint32_t now = PlatGetMenuState(menu, id, PlatMfByCommand);
    // Without the item (no bar could be made) the mark cannot be read back; the
    // state the caller holds is flipped instead, so a toggle still toggles.
    bool isChecked = now == PlatMenuItemMissing ? state != 0 : (now & PlatMfChecked) != 0;
    checked = !isChecked;
  }
  PlatCheckMenuItem(menu, id, PlatMfByCommand | (checked ? PlatMfChecked : PlatMfUnchecked));
  return checked;
}

void MarkBottomSection() {
  PlatCheckMenuRadioItem(BottomMenu(), BottomItemFirst, BottomItemLast,
                         int(BottomItemBase + PaneState.BottomSection), PlatMfByCommand);
}

void InitDialogShell(PlatWindow dialog, uint32_t flags) {
  if (!FullScreen) flags |= PlatShidifDoneButton;
  PlatShellInitDialog(dialog, flags);
  if (FullScreen) {
    PlatRect rect{};
    if (PlatGetWindowRect(dialog, &rect)) {
      PlatMoveWindow(dialog, rect.left, 0, rect.right, rect.bottom, false);
    }
  }
}
