// Menu 102 with its two popups, menu bar 102 that opens them from two drop-down
// buttons, and the buttons' texts 302 and 304.

#include "resources/shell_resources.h"

namespace {
constexpr uint16_t Popup = MenuItemPopup;
constexpr uint16_t End = MenuItemEnd;
constexpr uint16_t Separator = MenuItemSeparator;
}  // namespace

const MenuItemTemplate kMainMenu[] = {
    {Popup, 0, u"&Go"},
    {0, 40004, u"&About"},
    {0, 129, u"Check For &Updates"},
    {Separator, 0, nullptr},
    {0, 40006, u"F&ont\bCtrl+F"},
    {0, 122, u"Re&verse"},
    {Separator, 0, nullptr},
    {0, 119, u"&Index\bCtrl+D"},
    {0, 123, u"&Bookmark"},
    {0, 110, u"&Previous Article"},
    {0, 109, u"&Next Article"},
    {Separator, 0, nullptr},
    {0, 116, u"&Search\bAlt+F3"},
    {0, 117, u"Search A&gain\bF3"},
    {Separator, 0, nullptr},
    {0, 40007, u"&Copy\bCtrl+C"},
    {0, 40009, u"&Append to ClipBoard\bCtrl+E"},
    {Separator, 0, nullptr},
    {End, 40005, u"E&xit\bCtrl+Q"},
    {Popup | End, 0, u"&Bottom"},
    {0, 414, u"1/&4 Screen"},
    {0, 413, u"1/&3 Screen"},
    {0, 412, u"1/&2 Screen"},
    {0, 423, u"2/3 Screen"},
    {0, 434, u"3/4 Screen"},
    {End, 401, u"&None"},
};
const uint32_t kMainMenuSize = sizeof kMainMenu;

namespace {
const MenuBarButton kMenuBarButtons[] = {
    {40001, 302, 0},
    {40003, 304, 1},
};
}  // namespace

const MenuBarTemplate kMainMenuBar = {102, 2, kMenuBarButtons};

const char16_t kGoString[] = u"Go";
const uint32_t kGoStringSize = sizeof kGoString;
const char16_t kBottomString[] = u"Bottom";
const uint32_t kBottomStringSize = sizeof kBottomString;
