// Resources written as C++ tables: dialog templates, menus, strings, tool bar data.

#include "platform/common/resource_table.h"

const PlatResourceRec kTableResources[] = {
    {0, 0, nullptr, 0u, false},
};
const int kTableResourceCount = 0;
