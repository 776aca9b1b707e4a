#pragma once
// The bar with the menus and the six tool buttons: the shell's menu bar at the
// bottom, or a command bar at the top on older platforms. Also the menus' check
// marks and the shell set-up shared by the dialogs.
//
//   CreateBars();                                   // while the window is created
//   SetMenuCheck(GoMenu(), CheckMode::Set, CmdReverse, 1);   // check "Re&verse"

#include <cstdint>

#include "platform/desktop.h"

// Makes the bar for Reader.windows.main into Reader.windows.bar and measures its height
// (0 when no bar could be made).
void CreateBars();

// The menus that hold the items of the "&Go" and of the "&Bottom" popup.
PlatMenu GoMenu();
PlatMenu BottomMenu();
// The menu that holds the "&View" items: none on the device's bar.
PlatMenu ViewMenu();

// Set: checks the item when `state` is non-zero, else unchecks it. Toggle:
// flips the item's check. Returns the item's new state, 1 or 0.
enum class CheckMode { Set, Toggle };
int SetMenuCheck(PlatMenu menu, CheckMode mode, int id, int state);

// Puts the radio mark of the "&Bottom" popup on the item of the share in effect.
void MarkBottomSection();

// Shell set-up of a dialog: full-screen sizing with the given flags, a Done
// button unless the reader runs full screen, where the dialog is moved to the
// screen's top edge instead.
void InitDialogShell(PlatWindow dialog, uint32_t flags);

// The tool buttons and their tooltips, in order (the first tooltip is the bar's
// menu).
extern const PlatToolButton kToolButtons[6];
extern const char16_t* const kToolTips[7];
