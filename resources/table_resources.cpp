// Resources written as C++ tables: dialog templates, menus, strings, tool bar data.

#include "platform/common/resource_table.h"
#include "platform/platform.h"
#include "resources/index_dialog_template.h"
#include "resources/shell_resources.h"

const PlatResourceRec kTableResources[] = {
    {PlatResMenu, 102, kMainMenu, kMainMenuSize, true},
    {PlatResMenuBar, 102, &kMainMenuBar, sizeof kMainMenuBar, true},
    {PlatResString, 302, kGoString, kGoStringSize, true},
    {PlatResString, 304, kBottomString, kBottomStringSize, true},
    {PlatResDialog, 118, &kIndexDialogTemplate, sizeof kIndexDialogTemplate, true},
    {PlatResDialog, 115, &kSearchDialog, sizeof kSearchDialog, true},
};
const int kTableResourceCount = sizeof kTableResources / sizeof kTableResources[0];
