#pragma once
// The menus from the keyboard, as on a desktop menu bar: F10 or Alt pressed and
// released alone opens the first menu of a window's bar; in an open menu, Left
// and Right move to the menu beside it; Up, Down, Return, Escape and the
// underlined letters are Qt's own.
//
//   WatchMenuKeys(dropButton);            // each bar button that opens a menu
//   if (IsMenuKey(event)) OpenFirstMenu(topWidget);

class QKeyEvent;
class QToolButton;
class QWidget;

void WatchMenuKeys(QToolButton* button);
// F10 without modifiers.
bool IsMenuKey(const QKeyEvent* event);
// Opens the first bar menu of the window; false when it has none.
bool OpenFirstMenu(QWidget* top);

// Tells Alt pressed and released alone from Alt as a modifier: feed it every
// key press and release of the window; true on the release that opens the menu.
class AltAlone {
 public:
  bool Pressed(const QKeyEvent* event);
  bool Released(const QKeyEvent* event);
  void Interrupted() { armed_ = false; }

 private:
  bool armed_ = false;
};
