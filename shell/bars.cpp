#include "shell/bars.h"

#include "platform/controls.h"
#include "platform/drawing.h"
#include "platform/windows.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"

const PlatToolButton kToolButtons[6] = {
    {0, CmdPreviousLesson, PlatTbStateEnabled, PlatTbStyleButton},
    {1, CmdIndex, PlatTbStateEnabled, PlatTbStyleButton},
    {2, CmdNextLesson, PlatTbStateEnabled, PlatTbStyleButton},
    {3, CmdFont, PlatTbStateEnabled, PlatTbStyleButton},
    {4, CmdSearch, PlatTbStateEnabled, PlatTbStyleButton},
    {5, CmdSearchAgain, PlatTbStateEnabled, PlatTbStyleButton},
};

// Tips run one ahead of the buttons, after an empty first entry: button 3 (the font) has tip 4.
// CreateBars passes the lengths 6 and 7 as literals, so a new button changes both tables and both
// numbers.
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
  // The minor number counts only when the major is equal: 4.20 fails, 4.21 and 5.0 pass.
  return major > MenuBarFromVersionMajor ||
         (major == MenuBarFromVersionMajor && minor >= MenuBarFromVersionMinor);
}

// A desktop's bar adds the View menu, with Follow Text when the book links its
// notes; the device's has Go and Bottom alone.
int BarMenuId() {
  if (!PlatGetSystemMetrics(PlatSmDesktop)) return MenuResourceId;
  return HasLinks(Reader.follow.links) ? DesktopMenuId : DesktopPlainMenuId;
}

void CreateMenuBar() {
  Reader.windows.bar = PlatShellCreateMenuBar(Reader.windows.main, Reader.windows.instance,
                                              BarMenuId(), PlatShcmbfHideSipButton);
  PlatRect rect{};
  // Without a bar there is nothing to measure: the panes take the whole height.
  if (Reader.windows.bar && PlatGetWindowRect(Reader.windows.bar, &rect)) {
    Reader.windows.barHeight = rect.bottom - rect.top;
  } else {
    Reader.windows.barHeight = 0;
  }
}

void CreateCommandBar() {
  Reader.windows.bar = PlatCommandBarCreate(Reader.windows.instance, Reader.windows.main, CommandBarId);
  Reader.windows.barHeight = Reader.windows.bar ? PlatCommandBarHeight(Reader.windows.bar) : 0;
  PlatCommandBarInsertMenu(Reader.windows.bar, Reader.windows.instance, BarMenuId(), 0);
}

}  // namespace

void CreateBars() {
  if (PlatformPrefersMenuBar()) Reader.windows.useMenuBar = 1;
  if (Reader.windows.useMenuBar) {
    CreateMenuBar();
  } else {
    CreateCommandBar();
  }
  PlatWindow bar = Reader.windows.bar;
  if (!bar) return;
  PlatBarAddToolTips(bar, 7, kToolTips);
  PlatBarAddBitmap(bar, Reader.windows.instance, ToolBarBitmapId, ToolBarImageCount, ToolBarImageSize,
                   ToolBarImageSize);
  PlatBarAddButtons(bar, 6, kToolButtons);
  if (Reader.shared.fullScreen && !Reader.windows.useMenuBar) PlatCommandBarAddAdornments(bar, 0, 0);
  if (Reader.windows.useMenuBar) {
    PlatShowWindow(bar, PlatSwShow);
  } else {
    PlatCommandBarShow(bar, true);
  }
}

PlatMenu GoMenu() {
  if (!Reader.windows.bar) return nullptr;
  if (Reader.windows.useMenuBar) return PlatMenuBarSubMenu(Reader.windows.bar, CmdGoMenu);
  return PlatCommandBarGetMenu(Reader.windows.bar, 0);
}

PlatMenu BottomMenu() {
  if (!Reader.windows.bar) return nullptr;
  if (Reader.windows.useMenuBar) return PlatMenuBarSubMenu(Reader.windows.bar, CmdBottomMenu);
  return PlatCommandBarGetMenu(Reader.windows.bar, 0);
}

PlatMenu ViewMenu() {
  if (!Reader.windows.bar) return nullptr;
  if (Reader.windows.useMenuBar) return PlatMenuBarSubMenu(Reader.windows.bar, CmdViewMenu);
  return PlatCommandBarGetMenu(Reader.windows.bar, 0);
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
                         int(BottomItemBase + Reader.stored.bottomSection), PlatMfByCommand);
}

void InitDialogShell(PlatWindow dialog, uint32_t flags) {
  if (!Reader.shared.fullScreen) flags |= PlatShidifDoneButton;
  PlatShellInitDialog(dialog, flags);
  if (Reader.shared.fullScreen) {
    PlatRect rect{};
    if (PlatGetWindowRect(dialog, &rect)) {
      PlatMoveWindow(dialog, rect.left, 0, rect.right, rect.bottom, false);
    }
  }
}
