// The main menu with its two popups, the menu bar that opens them from two
// drop-down buttons, and the buttons' texts; a desktop's menu and menu bar
// add the View popup after them.

#include "resources/shell_resources.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "shell/shell_ids.h"

namespace {
constexpr uint16_t Popup = MenuItemPopup;
constexpr uint16_t End = MenuItemEnd;
constexpr uint16_t Separator = MenuItemSeparator;
}  // namespace

namespace {

// An item's text is its label, then 0x08 and the key that the menu binds to
// it, or a tab and a key the reader answers itself (F1, the arrows), which the
// menu shows and leaves to the reader: bound, Left and Right would be taken
// from the index and the search field.
//
// The Go popup, then the Bottom popup's items; the Bottom header itself differs
// between the two menus (it ends the device's menu).
constexpr MenuItemTemplate kGoPopup[] = {
    {Popup, 0, u"&Go"},
    {0, CmdAbout, u"&About\tF1"},
    {0, CmdCheckForUpdates, u"Check For &Updates"},
    {Separator, 0, nullptr},
    {0, CmdFont, u"F&ont\bCtrl+F"},
    {0, CmdReverse, u"Re&verse"},
    {Separator, 0, nullptr},
    {0, CmdIndex, u"&Index\bCtrl+D"},
    {0, CmdBookmark, u"&Bookmark"},
    {0, CmdPreviousLesson, u"&Previous Article\tLeft"},
    {0, CmdNextLesson, u"&Next Article\tRight"},
    {Separator, 0, nullptr},
    {0, CmdSearch, u"&Search\bAlt+F3"},
    {0, CmdSearchAgain, u"Search A&gain\bF3"},
};
// A desktop's Go menu also lists every hit at once.
constexpr MenuItemTemplate kFindAllItem[] = {
    {0, CmdFindAll, u"&Find All\bCtrl+Shift+F"},
};
constexpr MenuItemTemplate kGoCopyItems[] = {
    {Separator, 0, nullptr},
    {0, CmdSelectAll, u"Select A&ll\bCtrl+A"},
    {0, CmdCopy, u"&Copy\bCtrl+C"},
    {0, CmdAppend, u"Append &to ClipBoard\bCtrl+E"},
    {0, CmdCopyWithSource, u"Copy with Sou&rce\bCtrl+Shift+C"},
};
// The device's menu has no View popup: how Copy takes the points is chosen
// beside Copy there.
constexpr MenuItemTemplate kDeviceCopyOption[] = {
    {0, CmdCopyWithoutPoints, u"Copy &Without Points"},
};
constexpr MenuItemTemplate kGoEnd[] = {
    {Separator, 0, nullptr},
    {End, CmdExit, u"E&xit\bCtrl+Q"},
};
constexpr MenuItemTemplate kBottomItems[] = {
    {0, CmdBottomQuarter, u"1/&4 Screen"},
    {0, CmdBottomThird, u"1/&3 Screen"},
    {0, CmdBottomHalf, u"1/&2 Screen"},
    {0, CmdBottomTwoThirds, u"2/3 Screen"},
    {0, CmdBottomThreeQuarters, u"3/4 Screen"},
    {End, CmdBottomNone, u"&None"},
};
constexpr MenuItemTemplate kLastBottomHeader[] = {{Popup | End, 0, u"&Bottom"}};
constexpr MenuItemTemplate kBottomHeader[] = {{Popup, 0, u"&Bottom"}};
// Reading comfort, on a desktop's menu only; Follow Text only for a book that
// links its notes.
constexpr MenuItemTemplate kViewPopup[] = {
    {Popup | End, 0, u"&View"},
    {0, CmdZoomIn, u"Zoom &In\bCtrl++"},
    {0, CmdZoomOut, u"Zoom &Out\bCtrl+-"},
    {0, CmdZoomReset, u"&Reading Size\bCtrl+0"},
    {Separator, 0, nullptr},
    {0, CmdShowPoints, u"Show &Points\bCtrl+P"},
    {0, CmdCopyWithoutPoints, u"Copy &Without Points"},
    {0, CmdNightColours, u"&Night Colours\bCtrl+N"},
    {0, CmdTextMargin, u"Page &Margins\bCtrl+M"},
};
constexpr MenuItemTemplate kFollowItem[] = {
    {0, CmdFollowText, u"Follow &Text\bCtrl+L"},
};
constexpr MenuItemTemplate kViewPopupEnd[] = {
    {Separator, 0, nullptr},
    {End, CmdFullScreen, u"&Full Screen\bF11"},
};

template <size_t... Sizes>
constexpr auto Joined(const MenuItemTemplate (&... parts)[Sizes]) {
  std::array<MenuItemTemplate, (Sizes + ...)> out{};
  size_t at = 0;
  ((std::copy(std::begin(parts), std::end(parts), out.begin() + long(at)), at += Sizes), ...);
  return out;
}

constexpr auto kDeviceMenu =
    Joined(kGoPopup, kGoCopyItems, kDeviceCopyOption, kGoEnd, kLastBottomHeader, kBottomItems);
constexpr auto kDesktopMenuItems = Joined(kGoPopup, kFindAllItem, kGoCopyItems, kGoEnd, kBottomHeader,
                                          kBottomItems, kViewPopup, kFollowItem, kViewPopupEnd);
constexpr auto kDesktopPlainMenuItems = Joined(kGoPopup, kFindAllItem, kGoCopyItems, kGoEnd, kBottomHeader,
                                               kBottomItems, kViewPopup, kViewPopupEnd);

}  // namespace

const MenuItemTemplate* const kMainMenu = kDeviceMenu.data();
const uint32_t kMainMenuSize = sizeof kDeviceMenu;
const MenuItemTemplate* const kDesktopMenu = kDesktopMenuItems.data();
const uint32_t kDesktopMenuSize = sizeof kDesktopMenuItems;
const MenuItemTemplate* const kDesktopPlainMenu = kDesktopPlainMenuItems.data();
const uint32_t kDesktopPlainMenuSize = sizeof kDesktopPlainMenuItems;

namespace {
const MenuBarButton kMenuBarButtons[] = {
    {CmdGoMenu, GoStringId, 0},
    {CmdBottomMenu, BottomStringId, 1},
    {CmdViewMenu, ViewStringId, 2},
};
}  // namespace

const MenuBarTemplate kMainMenuBar = {MenuResourceId, 2, kMenuBarButtons};
const MenuBarTemplate kDesktopMenuBar = {DesktopMenuId, 3, kMenuBarButtons};
const MenuBarTemplate kDesktopPlainMenuBar = {DesktopPlainMenuId, 3, kMenuBarButtons};

const char16_t kGoString[] = u"Go";
const uint32_t kGoStringSize = sizeof kGoString;
const char16_t kBottomString[] = u"Bottom";
const uint32_t kBottomStringSize = sizeof kBottomString;
const char16_t kViewString[] = u"View";
const uint32_t kViewStringSize = sizeof kViewString;
