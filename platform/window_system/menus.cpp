// Menus made from menu resources: items with their check, radio and enable
// state, found by command through every popup or by position.

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "platform/common/menu_resource.h"
#include "platform/window_system/window_system.h"

namespace {

// Builds menu trees from flat template arrays and keeps them as records that PlatMenu handles
// point to. MakeMenu and PlatLoadMenu create them; the calls that read or change an item find it
// through FindItem, and those that change one end in MenuChanged so that bars are refreshed.
// Records stay in g_menus until ResetMenus, while g_liveMenus holds the ones not yet destroyed, so
// a handle is tested by its address alone.
std::vector<std::unique_ptr<PlatMenuRec>> g_menus;
std::unordered_set<const PlatMenuRec*> g_liveMenus;

PlatMenu NewMenu() {
  g_menus.push_back(std::make_unique<PlatMenuRec>());
  g_liveMenus.insert(g_menus.back().get());
  return g_menus.back().get();
}

// The item, and the menu that holds it.
MenuItemRec* FindItem(PlatMenu menu, int item, uint32_t flags, PlatMenu* holder) {
  if (!LiveMenu(menu)) return nullptr;
  // A position counts within this menu only, and it can name a popup or a separator, which a
  // command cannot.
  if (flags & PlatMfByPosition) {
    if (item < 0 || item >= int(menu->items.size())) return nullptr;
    if (holder) *holder = menu;
    return &menu->items[size_t(item)];
  }
  // Depth first in item order, so when a command occurs twice the first one wins.
  for (MenuItemRec& it : menu->items) {
    if (!it.popup && !it.separator && it.id == item) {
      if (holder) *holder = menu;
      return &it;
    }
    if (it.popup) {
      if (MenuItemRec* found = FindItem(it.popup, item, flags, holder)) return found;
    }
  }
  return nullptr;
}

// Tells the front end about every bar that shows this menu.
void MenuChanged(PlatMenu) {
  // The menu passed is not looked at: each live bar that has a menu is reported. That covers a
  // change made through a popup's handle too, as a bar holds only its top menu.
  for (const auto& w : AllWindows()) {
    if (w->live && w->kind == ControlKind::Bar && w->menu) Changed(w.get());
  }
}

void Destroy(PlatMenu menu) {
  if (!LiveMenu(menu)) return;
  // Items without a popup pass null, which LiveMenu turns away.
  for (MenuItemRec& it : menu->items) Destroy(it.popup);
  menu->live = false;
  // Only the address is struck off. The record stays allocated until ResetMenus, so no new menu
  // can take the address of a destroyed one and answer to its old handle.
  g_liveMenus.erase(menu);
}

}  // namespace

bool LiveMenu(PlatMenu menu) { return menu && g_liveMenus.count(menu); }

void ResetMenus() {
  g_liveMenus.clear();
  g_menus.clear();
}

namespace {

// Builds one level from items[*at] on, up to and including the item marked as the
// level's end, never reading past `count`; popups take the items that follow them.
PlatMenu MakeLevel(const MenuItemTemplate* items, size_t count, size_t* at, int depth) {
  PlatMenu menu = NewMenu();
  while (*at < count) {
    const MenuItemTemplate& t = items[*at];
    // Stepped before the recursion below, because a popup's items start at the next entry. The
    // entries File (popup), Open, Exit (end), Help (end) give a top level of File and Help, with
    // Open and Exit under File.
    ++*at;
    MenuItemRec item;
    item.id = t.id;
    item.text = t.text ? t.text : u"";
    // An item with neither text nor popup counts as a separator even without the flag.
    item.separator = (t.flags & MenuItemSeparator) || (!t.text && !(t.flags & MenuItemPopup));
    // Popups nest a few levels at most; a deeper chain is a damaged table.
    if ((t.flags & MenuItemPopup) && depth < 8) item.popup = MakeLevel(items, count, at, depth + 1);
    menu->items.push_back(std::move(item));
    if (t.flags & MenuItemEnd) break;
  }
  return menu;
}

}  // namespace

PlatMenu MakeMenu(const MenuItemTemplate* items, size_t count) {
  if (!items || count == 0) return nullptr;
  size_t at = 0;
  return MakeLevel(items, count, &at, 0);
}

PlatMenu PlatLoadMenu(PlatModule, int id) {
  PlatResource resource = PlatFindResource(PlatResMenu, id);
  const void* bytes = PlatLoadResource(resource);
  if (!bytes) return nullptr;
  // The division rounds down, so a partial entry at the end is not read.
  return MakeMenu(static_cast<const MenuItemTemplate*>(bytes),
                  PlatResourceSize(resource) / sizeof(MenuItemTemplate));
}

void PlatDestroyMenu(PlatMenu menu) {
  if (!LiveMenu(menu) || menu->ownedByBar) return;
  Destroy(menu);
}

PlatMenu PlatGetSubMenu(PlatMenu menu, int position) {
  if (!LiveMenu(menu) || position < 0 || position >= int(menu->items.size())) return nullptr;
  return menu->items[size_t(position)].popup;
}

int PlatGetMenuItemCount(PlatMenu menu) { return LiveMenu(menu) ? int(menu->items.size()) : -1; }

int PlatCheckMenuItem(PlatMenu menu, int item, uint32_t flags) {
  MenuItemRec* it = FindItem(menu, item, flags, nullptr);
  if (!it) return -1;
  int previous = int(it->state & PlatMfChecked);
  // Checking keeps a radio mark that is already there; unchecking clears both marks.
  if (flags & PlatMfChecked) it->state |= PlatMfChecked;
  else it->state &= ~uint32_t(PlatMfChecked | PlatMfRadioCheck);
  MenuChanged(menu);
  return previous;
}

int PlatEnableMenuItem(PlatMenu menu, int item, uint32_t flags) {
  MenuItemRec* it = FindItem(menu, item, flags, nullptr);
  if (!it) return -1;
  int previous = int(it->state & (PlatMfGrayed | PlatMfDisabled));
  // Both bits are replaced together, so flags with neither of them enable the item.
  it->state = (it->state & ~uint32_t(PlatMfGrayed | PlatMfDisabled)) |
              (flags & (PlatMfGrayed | PlatMfDisabled));
  MenuChanged(menu);
  return previous;
}

bool PlatCheckMenuRadioItem(PlatMenu menu, int first, int last, int check, uint32_t flags) {
  PlatMenu holder = nullptr;
  // The holder is the level where the checked item sits, which may be a popup; only that level's
  // items are changed below.
  if (!FindItem(menu, check, flags, &holder)) return false;
  if (first > last) std::swap(first, last);
  for (size_t i = 0; i < holder->items.size(); ++i) {
    MenuItemRec& it = holder->items[i];
    int key = (flags & PlatMfByPosition) ? int(i) : it.id;
    // With first 10, last 12 and check 11, item 11 gets the mark, 10 and 12 lose theirs, and 13 is
    // left as it was.
    if (it.separator || it.popup || key < first || key > last) continue;
    if (key == check) it.state |= PlatMfChecked | PlatMfRadioCheck;
    else it.state &= ~uint32_t(PlatMfChecked | PlatMfRadioCheck);
  }
  MenuChanged(menu);
  return true;
}

uint32_t PlatGetMenuState(PlatMenu menu, int item, uint32_t flags) {
  MenuItemRec* it = FindItem(menu, item, flags, nullptr);
  if (!it) return PlatMenuItemMissing;
  uint32_t state = it->state;
  if (it->separator) state |= PlatMfSeparator;
  if (it->popup) state |= PlatMfPopup;
  return state;
}

int PlatGetMenuString(PlatMenu menu, int item, char16_t* buffer, int capacity, uint32_t flags) {
  MenuItemRec* it = FindItem(menu, item, flags, nullptr);
  if (!it || !buffer || capacity <= 0) return 0;
  // One unit is kept for the terminator: the text Open with capacity 4 gives n = 3 and leaves Ope
  // in the buffer.
  int n = int(std::min<size_t>(it->text.size(), size_t(capacity - 1)));
  std::copy(it->text.begin(), it->text.begin() + n, buffer);
  buffer[n] = 0;
  return n;
}
