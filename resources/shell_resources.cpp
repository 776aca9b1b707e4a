// The main menu with its two popups, the menu bar that opens them from two
// drop-down buttons, and the buttons' texts.

#include "resources/shell_resources.h"

#include "shell/shell_ids.h"

namespace {
constexpr uint16_t Popup = MenuItemPopup;
constexpr uint16_t End = MenuItemEnd;
constexpr uint16_t Separator = MenuItemSeparator;
}  // namespace

const MenuItemTemplate kMainMenu[] = {
    {Popup, 0, u"&Go"},
    {0, CmdAbout, u"&About"},
    {0, CmdCheckForUpdates, u"Check For &Updates"},
    {Separator, 0, nullptr},
    {0, CmdFont, u"F&ont\bCtrl+F"},
    {0, CmdReverse, u"Re&verse"},
    {Separator, 0, nullptr},
    {0, CmdIndex, u"&Index\bCtrl+D"},
    {0, CmdBookmark, u"&Bookmark"},
    {0, CmdPreviousArticle, u"&Previous Article"},
    {0, CmdNextArticle, u"&Next Article"},
    {Separator, 0, nullptr},
    {0, CmdSearch, u"&Search\bAlt+F3"},
    {0, CmdSearchAgain, u"Search A&gain\bF3"},
    {Separator, 0, nullptr},
    {0, CmdCopy, u"&Copy\bCtrl+C"},
    {0, CmdAppend, u"&Append to ClipBoard\bCtrl+E"},
    {Separator, 0, nullptr},
    {End, CmdExit, u"E&xit\bCtrl+Q"},
    {Popup | End, 0, u"&Bottom"},
    {0, CmdBottomQuarter, u"1/&4 Screen"},
    {0, CmdBottomThird, u"1/&3 Screen"},
    {0, CmdBottomHalf, u"1/&2 Screen"},
    {0, CmdBottomTwoThirds, u"2/3 Screen"},
    {0, CmdBottomThreeQuarters, u"3/4 Screen"},
    {End, CmdBottomNone, u"&None"},
};
const uint32_t kMainMenuSize = sizeof kMainMenu;

namespace {
const MenuBarButton kMenuBarButtons[] = {
    {CmdGoMenu, GoStringId, 0},
    {CmdBottomMenu, BottomStringId, 1},
};
}  // namespace

const MenuBarTemplate kMainMenuBar = {MenuResourceId, 2, kMenuBarButtons};

const char16_t kGoString[] = u"Go";
const uint32_t kGoStringSize = sizeof kGoString;
const char16_t kBottomString[] = u"Bottom";
const uint32_t kBottomStringSize = sizeof kBottomString;
