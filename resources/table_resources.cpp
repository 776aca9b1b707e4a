// Resources written as C++ tables: dialog templates, menus, strings, tool bar data.

#include "platform/common/resource_table.h"
#include "platform/platform.h"
#include "resources/index_dialog_template.h"
#include "resources/shell_resources.h"
#include "shell/shell_ids.h"

const PlatResourceRec kTableResources[] = {
    {PlatResMenu, MenuResourceId, kMainMenu, kMainMenuSize, true},
    {PlatResMenuBar, MenuResourceId, &kMainMenuBar, sizeof kMainMenuBar, true},
    {PlatResString, GoStringId, kGoString, kGoStringSize, true},
    {PlatResString, BottomStringId, kBottomString, kBottomStringSize, true},
    {PlatResMenu, DesktopMenuId, kDesktopMenu, kDesktopMenuSize, true},
    {PlatResMenuBar, DesktopMenuId, &kDesktopMenuBar, sizeof kDesktopMenuBar, true},
    {PlatResMenu, DesktopPlainMenuId, kDesktopPlainMenu, kDesktopPlainMenuSize, true},
    {PlatResMenuBar, DesktopPlainMenuId, &kDesktopPlainMenuBar, sizeof kDesktopPlainMenuBar, true},
    {PlatResString, ViewStringId, kViewString, kViewStringSize, true},
    {PlatResDialog, 118, &kIndexDialogTemplate, sizeof kIndexDialogTemplate, true},
    {PlatResDialog, 115, &kSearchDialog, sizeof kSearchDialog, true},
    {PlatResDialog, FontDialogId, &kFontDialog, sizeof kFontDialog, true},
    {PlatResDialog, AboutDialogId, &kAboutDialog, sizeof kAboutDialog, true},
};
// Taken from the array itself, so it follows added rows: 11 at present.
const int kTableResourceCount = sizeof kTableResources / sizeof kTableResources[0];
