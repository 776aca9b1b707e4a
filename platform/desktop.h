#pragma once
// The shell of the platform: bars, full-screen requests, the input panel, URLs,
// the platform version and string resources.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstdint>

#include "platform/handles.h"
#include "platform/windows.h"

// Shell: bars, full-screen requests, URLs, platform version.

// Platform version: from 4.21 on the shell's menu bar at the bottom is the norm.
void PlatGetVersion(int* major, int* minor);

void PlatInitCommonControls();

// The shell's menu bar, made from a PlatResMenuBar resource, at the bottom of the
// owner. Returns the bar's window, or none.
enum PlatMenuBarFlags : uint32_t { PlatShcmbfHideSipButton = 0x4 };
PlatWindow PlatShellCreateMenuBar(PlatWindow owner, PlatModule module, int resourceId,
                                  uint32_t flags);
// The popup that the menu bar's button of that command drops, or none.
PlatMenu PlatMenuBarSubMenu(PlatWindow bar, int buttonCommand);

// The command bar at the top of the owner. Its height in pixels is that of its
// window rectangle.
PlatWindow PlatCommandBarCreate(PlatModule module, PlatWindow owner, int id);
int32_t PlatCommandBarHeight(PlatWindow bar);
// Inserts a menu resource as the bar's menu.
bool PlatCommandBarInsertMenu(PlatWindow bar, PlatModule module, int menuId, int position);
// The bar's menu (index 0), in which items are found by command through all popups.
PlatMenu PlatCommandBarGetMenu(PlatWindow bar, int index);
bool PlatCommandBarAddAdornments(PlatWindow bar, uint32_t flags, int id);
bool PlatCommandBarShow(PlatWindow bar, bool show);

// Tool buttons, on either bar. Tooltips: the first entry is the bar's menu, then
// one per button in order.
struct PlatToolButton {
  int image;       // index into the images added
  int command;
  uint8_t state;   // PlatTbStateEnabled
  uint8_t style;   // PlatTbStyleButton
};
enum PlatToolButtonBits : uint8_t { PlatTbStateEnabled = 0x4, PlatTbStyleButton = 0x0 };
bool PlatBarAddToolTips(PlatWindow bar, int count, const char16_t* const* tips);
// Adds `count` images of width x height from a bitmap resource; returns the first
// image's index, or -1.
int PlatBarAddBitmap(PlatWindow bar, PlatModule module, int bitmapId, int count, int width,
                     int height);
bool PlatBarAddButtons(PlatWindow bar, int count, const PlatToolButton* buttons);
// A short note in the bar's free space, told to a screen reader as well; it goes
// after `milliseconds`, or when a newer note takes its place. The headless
// platform keeps it until then (PlatTestBarNote).
bool PlatBarShowNote(PlatWindow bar, const char16_t* text, uint32_t milliseconds);

// Full-screen requests for a window.
enum PlatFullScreenFlags : uint32_t {
  PlatShfsShowTaskBar = 0x01, PlatShfsHideTaskBar = 0x02, PlatShfsShowSipButton = 0x04,
  PlatShfsHideSipButton = 0x08, PlatShfsShowStartIcon = 0x10, PlatShfsHideStartIcon = 0x20,
};
bool PlatShellFullScreen(PlatWindow window, uint32_t flags);

// Dialog set-up by the shell.
enum PlatInitDialogFlags : uint32_t {
  PlatShidifDoneButton = 0x01, PlatShidifSizeDialog = 0x02, PlatShidifSizeDialogFullScreen = 0x04,
  PlatShidifSipDown = 0x08, PlatShidifFullScreenNoMenuBar = 0x10,
};
bool PlatShellInitDialog(PlatWindow dialog, uint32_t flags);
// The shell's standard handling of PlatWmSettingChange.
void PlatShellHandleSettingChange(PlatWindow window, PlatWParam wParam, PlatLParam lParam);

// The input panel.
enum PlatSipPreference : int { PlatSipUp = 0, PlatSipDown = 1, PlatSipForceDown = 2 };
bool PlatShellSipPreference(PlatWindow window, int preference);
enum PlatSipShow : uint32_t { PlatSipfOff = 0x0, PlatSipfOn = 0x1 };
bool PlatSipShowInputPanel(uint32_t flags);

// Whether the desktop asks programs for dark colours (its appearance setting).
bool PlatDesktopPrefersDark();

// Opens a URL in the platform's browser (the verb "Open"). False when it could not.
bool PlatOpenUrl(PlatWindow owner, const char16_t* url);

// String resources (type PlatResString): copies the text, zero-terminated, and
// returns its length; 0 when missing.
int PlatLoadString(PlatModule module, int id, char16_t* buffer, int capacity);
