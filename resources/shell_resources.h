#pragma once
// The main window's menu, menu bar and strings, as registered in kTableResources.

#include <cstdint>

#include "platform/common/menu_resource.h"
#include "platform/platform.h"

extern const MenuItemTemplate* const kMainMenu;
extern const uint32_t kMainMenuSize;
extern const MenuBarTemplate kMainMenuBar;
// The same menu with the View popup after Bottom, and its three-button bar.
extern const MenuItemTemplate* const kDesktopMenu;
extern const uint32_t kDesktopMenuSize;
extern const MenuBarTemplate kDesktopMenuBar;
extern const MenuItemTemplate* const kDesktopPlainMenu;
extern const uint32_t kDesktopPlainMenuSize;
extern const MenuBarTemplate kDesktopPlainMenuBar;
extern const char16_t kGoString[];
extern const uint32_t kGoStringSize;
extern const char16_t kBottomString[];
extern const uint32_t kBottomStringSize;
extern const char16_t kViewString[];
extern const uint32_t kViewStringSize;
// Dialog 115, the search dialog.
extern const PlatDialogTemplate kSearchDialog;
// Dialog 105, the font dialog.
extern const PlatDialogTemplate kFontDialog;
// Dialog 103, the About box.
extern const PlatDialogTemplate kAboutDialog;
