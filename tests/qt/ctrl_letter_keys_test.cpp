// Ctrl with a letter key read by the key's place on a layout without Latin
// letters, as Qt's key events bring it (the xkb keycode as the native scan
// code); Latin layouts and keys without Ctrl stay as Qt names them.

#include "platform/qt/ctrl_letter_keys.h"

#include <gtest/gtest.h>

#include <QInputDevice>
#include <QKeyEvent>

namespace {

TEST(CtrlLetterKeys, AKeyOfAnotherScriptWithCtrlIsTheLatinLetterAtItsPlace) {
  struct Row {
    const char* story;
    int key;  // as Qt names it
    Qt::KeyboardModifiers held;
    quint32 keycode;
    int read;  // KeyWithCtrlLetter's answer
  } const rows[] = {
      {"Ctrl with the key of shin on a Hebrew layout is Ctrl+A", 0x05E9, Qt::ControlModifier, 38, Qt::Key_A},
      {"Ctrl with the key of bet is Ctrl+C", 0x05D1, Qt::ControlModifier, 54, Qt::Key_C},
      {"Ctrl with the slash the Hebrew layout has at Q's place is Ctrl+Q", '/', Qt::ControlModifier, 24, Qt::Key_Q},
      {"a Russian layout's letter at N's place with Ctrl is Ctrl+N", 0x0422, Qt::ControlModifier, 57, Qt::Key_N},
      {"a Latin layout's Ctrl+A stays", Qt::Key_A, Qt::ControlModifier, 38, Qt::Key_A},
      {"a French layout's A at Q's place stays Ctrl+A", Qt::Key_A, Qt::ControlModifier, 24, Qt::Key_A},
      {"a French layout's comma at M's place stays a comma", ',', Qt::ControlModifier, 58, ','},
      {"a slash at the US layout's slash key stays a slash", '/', Qt::ControlModifier, 61, '/'},
      {"a Hebrew letter typed without Ctrl stays the letter", 0x05E9, Qt::NoModifier, 38, 0x05E9},
      {"Ctrl with Alt on a Hebrew letter is left alone", 0x05E9, Qt::ControlModifier | Qt::AltModifier, 38, 0x05E9},
      {"a key with no place (a made-up event) is left alone", 0x05E9, Qt::ControlModifier, 0, 0x05E9},
  };
  // A keyboard of the test's own: Qt's default one would outlive the test.
  const QInputDevice keyboard(QStringLiteral("test keyboard"), 1, QInputDevice::DeviceType::Keyboard);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.story);
    const QKeyEvent press(QEvent::KeyPress, row.key, row.held, row.keycode, 0, 0, QString(), false, 1, &keyboard);
    EXPECT_EQ(KeyWithCtrlLetter(&press), row.read);
  }
}

}  // namespace
