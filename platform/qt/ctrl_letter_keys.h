#pragma once
// Ctrl with a letter key on a layout without Latin letters. A Hebrew layout
// (or a Russian or Greek one) makes Qt name the key by its own letter, so Ctrl
// with the key marked C is not Ctrl+C, and neither the menus' keys nor the
// search field's Ctrl+A and Ctrl+V answer. The key's place on the keyboard
// (its xkb keycode, which Qt gives as the native scan code on X11 and
// Wayland) names the letter of the US layout at that place, as desktop
// programs read their Ctrl keys under such layouts. Latin layouts are left
// as Qt reads them.
//
//   const int key = KeyWithCtrlLetter(event);   // Qt::Key_C for Ctrl+ב on a Hebrew layout
//   if (TriggerCtrlLetterShortcut(event)) return;   // Ctrl+מ ran Night Colours (Ctrl+N)

class QKeyEvent;

// Qt's key of the event, but with Ctrl (alone) held on a key that Qt named by a
// letter of another script, or by the punctuation the Hebrew layout has in
// place of Q and W, the Latin letter at that key's place.
[[nodiscard]] int KeyWithCtrlLetter(const QKeyEvent* event);

// Runs the menu item bound to the Latin letter of such a key (Ctrl+N for
// Ctrl+מ); false when the key is no such key, no item has it, or a dialog
// stands in front of the menus.
bool TriggerCtrlLetterShortcut(const QKeyEvent* event);
