#pragma once
// The main window's menu, menu bar and strings, as registered in kTableResources.

#include <cstdint>

#include "platform/common/menu_resource.h"
#include "platform/platform.h"

extern const MenuItemTemplate kMainMenu[];
extern const uint32_t kMainMenuSize;
extern const MenuBarTemplate kMainMenuBar;
extern const char16_t kGoString[];
extern const uint32_t kGoStringSize;
extern const char16_t kBottomString[];
extern const uint32_t kBottomStringSize;
// Dialog 115, the search dialog.
extern const PlatDialogTemplate kSearchDialog;
