// The main window's resources as the backends find them by type and number.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/common/menu_resource.h"
#include "platform/platform.h"
#include "shell/shell_ids.h"

namespace {

// One menu line copied out of the resource. A separator appears as number 0 with an empty text.
struct Item {
  uint16_t id;
  std::u16string text;
};

// The items of popup `which` of the main menu, walked as a backend walks them.
std::vector<Item> PopupItems(int which, std::u16string* title) {
  PlatResource r = PlatFindResource(PlatResMenu, MenuResourceId);
  const auto* items = static_cast<const MenuItemTemplate*>(PlatLoadResource(r));
  // The resource is a flat array of fixed-size templates with no count of its own, so the count
  // comes from its size in bytes.
  size_t count = PlatResourceSize(r) / sizeof(MenuItemTemplate);
  std::vector<Item> out;
  // Starts at -1 so that the first popup header makes it 0. In this menu Go becomes popup 0 and
  // Bottom popup 1.
  int popup = -1;
  for (size_t i = 0; i < count; ++i) {
    const MenuItemTemplate& t = items[i];
    // A header gives the title and opens a new popup, and is not listed among the items. If
    // `which` is not reached, the title stays untouched and the list comes back empty.
    if (t.flags & MenuItemPopup) {
      ++popup;
      if (popup == which) *title = t.text;
      continue;
    }
    // A null text has to be replaced, because a string cannot be built from a null pointer.
    if (popup == which) out.push_back({t.id, t.text ? t.text : u""});
    // The end flag of another popup is passed over, and the walk goes on to the next header.
    if ((t.flags & MenuItemEnd) && popup == which) break;
  }
  return out;
}

TEST(ShellResources, GoPopupItemsInOrder) {
  std::u16string title;
  std::vector<Item> items = PopupItems(0, &title);
  EXPECT_EQ(title, u"&Go");
  const std::vector<Item> expected = {
      {CmdAbout, u"&About\tF1"},
      {CmdCheckForUpdates, u"Check For &Updates"},
      {0, u""},
      {CmdFont, u"F&ont\x08" u"Ctrl+F"},
      {CmdReverse, u"Re&verse"},
      {0, u""},
      {CmdIndex, u"&Index\x08" u"Ctrl+D"},
      {CmdBookmark, u"&Bookmark"},
      {CmdPreviousLesson, u"&Previous Article\tLeft"},
      {CmdNextLesson, u"&Next Article\tRight"},
      {0, u""},
      {CmdSearch, u"&Search\x08" u"Alt+F3"},
      {CmdSearchAgain, u"Search A&gain\x08" u"F3"},
      {0, u""},
      {CmdSelectAll, u"Select A&ll\x08" u"Ctrl+A"},
      {CmdCopy, u"&Copy\x08" u"Ctrl+C"},
      {CmdAppend, u"Append &to ClipBoard\x08" u"Ctrl+E"},
      {CmdCopyWithSource, u"Copy with Sou&rce\x08" u"Ctrl+Shift+C"},
      {CmdCopyWithoutPoints, u"Copy &Without Points"},
      {0, u""},
      {CmdExit, u"E&xit\x08" u"Ctrl+Q"},
  };
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, expected[i].id) << i;
    EXPECT_TRUE(items[i].text == expected[i].text) << i;
  }
}

// Select All and Find All were given the same command number by two changes
// made side by side: the menu's Find All selected the lesson. Every item of
// each menu sends a command of its own.
TEST(ShellResources, RegressionTwoMenuItemsSentTheSameCommand) {
  for (int menu : {MenuResourceId, DesktopMenuId}) {
    PlatResource r = PlatFindResource(PlatResMenu, menu);
    const auto* items = static_cast<const MenuItemTemplate*>(PlatLoadResource(r));
    ASSERT_NE(items, nullptr);
    const size_t count = PlatResourceSize(r) / sizeof(MenuItemTemplate);
    std::vector<uint16_t> seen;
    for (size_t i = 0; i < count; ++i) {
      const uint16_t id = items[i].id;
      if (id == 0) continue;  // popups and separators
      EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << "menu " << menu << ": command " << id << " twice";
      seen.push_back(id);
    }
  }
}

// About and Append to ClipBoard were both underlined at A: the letter then
// only moved between them, and A in the open Go menu never opened About. In
// each popup of either menu an underlined letter picks one item.
TEST(ShellResources, RegressionAboutAndAppendShareTheirUnderlinedLetter) {
  for (int menu : {MenuResourceId, DesktopMenuId}) {
    PlatResource r = PlatFindResource(PlatResMenu, menu);
    const auto* items = static_cast<const MenuItemTemplate*>(PlatLoadResource(r));
    ASSERT_NE(items, nullptr);
    const size_t count = PlatResourceSize(r) / sizeof(MenuItemTemplate);
    std::u16string letters;  // of the popup being walked
    for (size_t i = 0; i < count; ++i) {
      const MenuItemTemplate& t = items[i];
      if (t.flags & MenuItemPopup) {
        letters.clear();
        continue;
      }
      const std::u16string text = t.text ? t.text : u"";
      const size_t mark = text.find(u'&');
      if (mark != std::u16string::npos && mark + 1 < text.size()) {
        char16_t letter = text[mark + 1];
        if (letter >= u'A' && letter <= u'Z') letter = char16_t(letter - u'A' + u'a');
        EXPECT_EQ(letters.find(letter), std::u16string::npos)
            << "menu " << menu << ": item " << t.id << " shares its underlined letter";
        letters += letter;
      }
    }
  }
}

TEST(ShellResources, BottomPopupItemsSelectTheShareCodes) {
  std::u16string title;
  std::vector<Item> items = PopupItems(1, &title);
  EXPECT_EQ(title, u"&Bottom");
  // The digits 4, 3 and 2 are the access keys of the first three items, and the two items after
  // them have none.
  const std::vector<Item> expected = {{CmdBottomQuarter, u"1/&4 Screen"}, {CmdBottomThird, u"1/&3 Screen"},
                                      {CmdBottomHalf, u"1/&2 Screen"}, {CmdBottomTwoThirds, u"2/3 Screen"},
                                      {CmdBottomThreeQuarters, u"3/4 Screen"},  {CmdBottomNone, u"&None"}};
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, expected[i].id) << i;
    EXPECT_TRUE(items[i].text == expected[i].text) << i;
  }
}

TEST(ShellResources, MenuEndsWithTheLastPopup) {
  PlatResource r = PlatFindResource(PlatResMenu, MenuResourceId);
  const auto* items = static_cast<const MenuItemTemplate*>(PlatLoadResource(r));
  size_t count = PlatResourceSize(r) / sizeof(MenuItemTemplate);
  // With a count of 0, count - 1 at the end would wrap around to a huge index.
  ASSERT_GT(count, 0u);
  int levelEnds = 0;
  for (size_t i = 0; i < count; ++i) {
    // Headers and items are counted alike, since the end flag can stand on either. A missing flag
    // would let a walk run on into the next level.
    if (items[i].flags & MenuItemEnd) ++levelEnds;
  }
  EXPECT_EQ(levelEnds, 3);  // each popup and the menu itself
  EXPECT_TRUE(items[count - 1].flags & MenuItemEnd);
}

TEST(ShellResources, MenuBarOpensBothPopups) {
  PlatResource r = PlatFindResource(PlatResMenuBar, MenuResourceId);
  ASSERT_NE(r, nullptr);
  const auto* bar = static_cast<const MenuBarTemplate*>(PlatLoadResource(r));
  EXPECT_EQ(bar->menuId, MenuResourceId);
  // Guards the two buttons read below.
  ASSERT_EQ(bar->buttonCount, 2);
  EXPECT_EQ(bar->buttons[0].command, CmdGoMenu);
  EXPECT_EQ(bar->buttons[0].stringId, GoStringId);
  EXPECT_EQ(bar->buttons[0].popup, 0);
  EXPECT_EQ(bar->buttons[1].command, CmdBottomMenu);
  EXPECT_EQ(bar->buttons[1].stringId, BottomStringId);
  // The popup number is the position counted over the headers, the same count PopupItems uses: 0
  // is Go and 1 is Bottom.
  EXPECT_EQ(bar->buttons[1].popup, 1);
}

TEST(ShellResources, ButtonStrings) {
  struct Case {
    int id;
    std::u16string text;
  } cases[] = {{GoStringId, u"Go"}, {BottomStringId, u"Bottom"}};
  for (const Case& c : cases) {
    PlatResource r = PlatFindResource(PlatResString, c.id);
    ASSERT_NE(r, nullptr) << c.id;
    const auto* text = static_cast<const char16_t*>(PlatLoadResource(r));
    // The size is in bytes and includes the closing zero: "Go" takes (2 + 1) * 2 = 6 and "Bottom"
    // 14. The next check reads up to that zero.
    EXPECT_EQ(PlatResourceSize(r), (c.text.size() + 1) * 2) << c.id;
    EXPECT_TRUE(std::u16string(text) == c.text) << c.id;
  }
}

uint32_t BigEndian32(const unsigned char* p) {
  // The casts come before the shifts because a byte is promoted to a signed int, and a first byte
  // of 128 or more shifted by 24 would not fit in it. The bytes 00 00 00 60 give 96.
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

TEST(ShellResources, BitmapsArePngOfTheirSize) {
  // The tool bar strip holds six 16 x 16 images side by side.
  struct Case {
    int type, id;
    uint32_t width, height;
  } cases[] = {{PlatResBitmap, ToolBarBitmapId, 96, 16}, {PlatResIcon, ProgramIconId, 32, 32}};
  for (auto [type, id, width, height] : cases) {
    PlatResource r = PlatFindResource(type, id);
    ASSERT_NE(r, nullptr) << id;
    // A PNG opens with 8 signature bytes, then the header chunk's length and type, 4 bytes each.
    // The width is therefore at 16 and the height at 20, and 24 bytes must exist before they are
    // read.
    ASSERT_GT(PlatResourceSize(r), 24u);
    const auto* bytes = static_cast<const unsigned char*>(PlatLoadResource(r));
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], 'N');
    EXPECT_EQ(bytes[3], 'G');
    EXPECT_EQ(BigEndian32(bytes + 16), width) << id;
    EXPECT_EQ(BigEndian32(bytes + 20), height) << id;
  }
}

}  // namespace

namespace {

// Two commands once took the same number: the menu item of one ran the other.
TEST(ShellResources, NoTwoMenuItemsOfTheDesktopMenuShareACommand) {
  PlatResource r = PlatFindResource(PlatResMenu, DesktopMenuId);
  const auto* items = static_cast<const MenuItemTemplate*>(PlatLoadResource(r));
  const size_t count = PlatResourceSize(r) / sizeof(MenuItemTemplate);
  ASSERT_GT(count, 0u);
  std::vector<uint16_t> seen;
  for (size_t i = 0; i < count; ++i) {
    const uint16_t id = items[i].id;
    if (id == 0 || (items[i].flags & MenuItemPopup)) continue;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << "command " << id << " twice";
    seen.push_back(id);
  }
}

}  // namespace
