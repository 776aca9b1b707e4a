#include "platform/qt/ctrl_letter_keys.h"

#include <QAction>
#include <QApplication>
#include <QChar>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace {

// The US layout's letters by xkb keycode (the evdev code plus 8), with the
// character the Hebrew layout has there when it is no letter.
struct LetterPlace {
  quint32 keycode;
  Qt::Key latin;
  int hebrewPunctuation;  // 0: a Hebrew letter there
};
constexpr LetterPlace kLetterPlaces[] = {
    {24, Qt::Key_Q, '/'}, {25, Qt::Key_W, '\''}, {26, Qt::Key_E, 0}, {27, Qt::Key_R, 0}, {28, Qt::Key_T, 0},
    {29, Qt::Key_Y, 0},   {30, Qt::Key_U, 0},    {31, Qt::Key_I, 0}, {32, Qt::Key_O, 0}, {33, Qt::Key_P, 0},
    {38, Qt::Key_A, 0},   {39, Qt::Key_S, 0},    {40, Qt::Key_D, 0}, {41, Qt::Key_F, 0}, {42, Qt::Key_G, 0},
    {43, Qt::Key_H, 0},   {44, Qt::Key_J, 0},    {45, Qt::Key_K, 0}, {46, Qt::Key_L, 0}, {52, Qt::Key_Z, 0},
    {53, Qt::Key_X, 0},   {54, Qt::Key_C, 0},    {55, Qt::Key_V, 0}, {56, Qt::Key_B, 0}, {57, Qt::Key_N, 0},
    {58, Qt::Key_M, 0},
};

// Qt names a key that types a character by the character (upper case); its
// own keys (Escape, F1) lie above the characters.
bool IsLetterOfAnotherScript(int key) {
  return key >= 0x80 && key < Qt::Key_Escape && QChar::isLetter(char32_t(key));
}

}  // namespace

int KeyWithCtrlLetter(const QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held != Qt::ControlModifier) return key;
  for (const LetterPlace& place : kLetterPlaces) {
    if (place.keycode != event->nativeScanCode()) continue;
    const bool foreign = IsLetterOfAnotherScript(key) || (place.hebrewPunctuation && key == place.hebrewPunctuation);
    return foreign ? int(place.latin) : key;
  }
  return key;
}

bool TriggerCtrlLetterShortcut(const QKeyEvent* event) {
  const int key = KeyWithCtrlLetter(event);
  if (key == event->key() || QApplication::activeModalWidget()) return false;
  const QKeySequence typed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(key)));
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QAction* action : top->actions()) {
      if (action->isEnabled() && action->shortcuts().contains(typed)) {
        action->trigger();
        return true;
      }
    }
  }
  return false;
}
