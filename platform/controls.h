#pragma once
// Menus, scroll bars and the controls' own styles and messages.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstdint>

#include "platform/handles.h"
#include "platform/windows.h"

// Menus, scroll bars and controls.
//
// Menu, menu bar and string resources are laid out as platform/common/menu_resource.h
// describes; menus made from them are found by command through every popup.

enum PlatMenuFlags : uint32_t {
  PlatMfByCommand = 0x0000,
  PlatMfUnchecked = 0x0000,
  PlatMfEnabled = 0x0000,
  PlatMfGrayed = 0x0001,
  PlatMfDisabled = 0x0002,
  PlatMfChecked = 0x0008,
  PlatMfPopup = 0x0010,
  PlatMfRadioCheck = 0x0200,   // in a state: the check is drawn as a radio mark
  PlatMfByPosition = 0x0400,
  PlatMfSeparator = 0x0800,
};
constexpr uint32_t PlatMenuItemMissing = 0xFFFFFFFF;

// A menu made from a menu resource; destroyed with PlatDestroyMenu unless a bar owns it.
PlatMenu PlatLoadMenu(PlatModule module, int id);
void PlatDestroyMenu(PlatMenu menu);
// The popup at that position, or none.
PlatMenu PlatGetSubMenu(PlatMenu menu, int position);
int PlatGetMenuItemCount(PlatMenu menu);
// Items are found by command (through all popups) or, with PlatMfByPosition, by
// position. These return the item's previous check or enable state, or -1 when
// there is no such item.
int PlatCheckMenuItem(PlatMenu menu, int item, uint32_t flags);
int PlatEnableMenuItem(PlatMenu menu, int item, uint32_t flags);
// Checks `check` with a radio mark and unchecks every other item from `first` to
// `last` (commands, or positions with PlatMfByPosition) in the popup holding `check`.
bool PlatCheckMenuRadioItem(PlatMenu menu, int first, int last, int check, uint32_t flags);
// PlatMf bits of the item, or PlatMenuItemMissing.
uint32_t PlatGetMenuState(PlatMenu menu, int item, uint32_t flags);
// The item's text (label, 0x08, key text); returns the units copied.
int PlatGetMenuString(PlatMenu menu, int item, char16_t* buffer, int capacity, uint32_t flags);

// Scroll bars: a control of class PLAT_SCROLLBAR_CLASS (bar PlatSbControl), or a
// window's own vertical bar (PlatSbVertical). Codes of PlatWmVScroll are PlatSb...
constexpr uint32_t PlatSbsHorizontal = 0x0;
constexpr uint32_t PlatSbsVertical = 0x1;
constexpr uint32_t PlatSbsLeftAlign = 0x2;
enum PlatScrollBarKind : int { PlatSbHorizontal = 0, PlatSbVertical = 1, PlatSbControl = 2 };
enum PlatScrollCode : unsigned {
  PlatSbLineUp = 0, PlatSbLineDown = 1, PlatSbPageUp = 2, PlatSbPageDown = 3,
  PlatSbThumbPosition = 4, PlatSbThumbTrack = 5, PlatSbTop = 6, PlatSbBottom = 7,
  PlatSbEndScroll = 8,
};
enum PlatScrollInfoMask : uint32_t {
  PlatSifRange = 0x1, PlatSifPage = 0x2, PlatSifPosition = 0x4, PlatSifTrackPosition = 0x10,
  PlatSifAll = 0x17,
};
struct PlatScrollInfo {
  uint32_t mask;   // which fields to set or read
  int32_t min, max;
  uint32_t page;
  int32_t position;
  int32_t trackPosition;
};
// Returns the position after the change (kept within min .. max).
int32_t PlatSetScrollInfo(PlatWindow window, int bar, const PlatScrollInfo* info, bool redraw);
bool PlatGetScrollInfo(PlatWindow window, int bar, PlatScrollInfo* info);

// Controls' own styles and messages.
constexpr uint32_t PlatBsPushButton = 0x0;
constexpr uint32_t PlatBsDefPushButton = 0x1;
constexpr uint32_t PlatBsCheckBox = 0x2;
constexpr uint32_t PlatBsAutoCheckBox = 0x3;
constexpr uint32_t PlatBsRadioButton = 0x4;
constexpr uint32_t PlatBsAutoRadioButton = 0x9;
constexpr uint32_t PlatBsOwnerDraw = 0xB;
constexpr uint32_t PlatBsTypeMask = 0xF;
constexpr uint32_t PlatLbsNotify = 0x1;
constexpr uint32_t PlatLbsSort = 0x2;
constexpr uint32_t PlatLbsOwnerDrawFixed = 0x10;
constexpr uint32_t PlatLbsHasStrings = 0x40;
constexpr uint32_t PlatEsLeft = 0x0;
constexpr uint32_t PlatEsCenter = 0x1;
constexpr uint32_t PlatEsRight = 0x2;
constexpr uint32_t PlatEsMultiLine = 0x4;
constexpr uint32_t PlatEsAutoVScroll = 0x40;
constexpr uint32_t PlatEsAutoHScroll = 0x80;
// The box draws its units as the reader draws text: in stored order, left to
// right, without bidi reordering, in the font it was given; its keys go to its
// handler, which keeps the text.
constexpr uint32_t PlatEsStoredOrder = 0x4000;
constexpr uint32_t PlatSsLeft = 0x0;
constexpr uint32_t PlatSsCenter = 0x1;
constexpr uint32_t PlatSsRight = 0x2;
constexpr uint32_t PlatSsBitmap = 0xE;
constexpr uint32_t PlatSsNoPrefix = 0x80;
enum PlatControlMessage : unsigned {
  PlatEmGetSel = 0xB0,         // wParam: uint32_t* start, lParam: uint32_t* end (either none)
  PlatEmSetSel = 0xB1,         // wParam: start, lParam: end (-1: the end of the text)
  PlatEmReplaceSel = 0xC2,     // wParam: undoable, lParam: const char16_t*
  PlatEmLimitText = 0xC5,      // wParam: most units (0: no limit)
  PlatBmGetCheck = 0xF0,
  PlatBmSetCheck = 0xF1,       // wParam: PlatBstChecked or PlatBstUnchecked
  PlatBmClick = 0xF5,
  PlatStmSetImage = 0x172,     // lParam: PlatBitmap
  PlatLbAddString = 0x180,     // lParam: const char16_t*; result: index
  PlatLbInsertString = 0x181,  // wParam: index (-1: at the end)
  PlatLbDeleteString = 0x182,
  PlatLbResetContent = 0x184,
  PlatLbSetCurSel = 0x186,     // wParam: index, -1 none
  PlatLbGetCurSel = 0x188,
  PlatLbGetText = 0x189,       // wParam: index, lParam: char16_t* large enough
  PlatLbGetTextLength = 0x18A,
  PlatLbGetCount = 0x18B,
  PlatLbSelectString = 0x18C,  // wParam: start after (-1: from the top), lParam: prefix
  PlatLbGetTopIndex = 0x18E,
  PlatLbFindString = 0x18F,    // as PlatLbSelectString without selecting
  PlatLbSetTopIndex = 0x197,
  PlatLbSetItemHeight = 0x1A0,
};
constexpr PlatResult PlatLbError = -1;
enum PlatButtonCheck : unsigned { PlatBstUnchecked = 0, PlatBstChecked = 1 };
// Notifications, in the high 16 bits of PlatWmCommand's wParam.
enum PlatNotification : unsigned {
  PlatBnClicked = 0, PlatLbnSelChange = 1, PlatLbnDoubleClick = 2, PlatEnChange = 0x300,
};
bool PlatCheckRadioButton(PlatWindow dialog, int first, int last, int check);
bool PlatCheckDialogButton(PlatWindow dialog, int id, unsigned check);
unsigned PlatIsDialogButtonChecked(PlatWindow dialog, int id);
