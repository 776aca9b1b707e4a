#pragma once
// The layout of the menu, menu bar and string resources, which resources/ writes
// as C++ tables and the window backends read back by type and number.
//
// Menu (type 4): a flat array of MenuItemTemplate. An item with MenuItemPopup
// opens a popup whose items follow it; the item with MenuItemEnd is the last of
// its level (of its popup, or of the menu itself). A separator has id 0 and no
// text. An item's text may hold the character 0x08: what follows it is the key
// text, shown apart from the label.
//
//   const MenuItemTemplate* items = static_cast<const MenuItemTemplate*>(
//       PlatLoadResource(PlatFindResource(PlatResMenu, 102)));
//
// Menu bar (type 240): a MenuBarTemplate: the menu whose popups the buttons open
// and one MenuBarButton for each drop-down button, in order.
//
// String (type 6): the zero-terminated UTF-16 text; the size counts the
// terminator.

#include <cstdint>

enum MenuItemFlag : uint16_t {
  MenuItemPopup = 0x10,
  MenuItemSeparator = 0x800,
  MenuItemEnd = 0x80,
};

// The character that divides an item's label from its key text.
constexpr char16_t MenuKeySeparator = 0x08;

struct MenuItemTemplate {
  uint16_t flags;        // MenuItemFlag bits
  uint16_t id;           // the command the item sends; 0 for popups and separators
  const char16_t* text;  // none for a separator
};

struct MenuBarButton {
  uint16_t command;   // sent when the button is pressed without a popup
  uint16_t stringId;  // string resource of the button's text
  int16_t popup;      // index of the popup of the menu it opens, -1 for none
};

struct MenuBarTemplate {
  uint16_t menuId;
  uint16_t buttonCount;
  const MenuBarButton* buttons;
};
