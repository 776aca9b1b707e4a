// Typing into the search field through the Qt front end, on Qt's offscreen
// platform: key events as Qt delivers them for a Hebrew layout and for a Latin
// one go through the window's key translation into the pattern field; each row
// checks the pattern stored at OK and the lesson the search then shows, in the
// shipped book.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/headless.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/qt/offscreen_reader.h"

namespace {

// One key press as Qt delivers it to the widget that has the keyboard in the
// window in front (the offscreen platform does not move Qt's focus there).
// A key's place on the keyboard (its xkb keycode) comes with it where a row
// needs it.
void Press(int key, Qt::KeyboardModifiers held, const QString& text, quint32 keycode = 0) {
  QWidget* window = QApplication::activeModalWidget();
  if (!window) window = QApplication::activeWindow();
  ASSERT_NE(window, nullptr);
  QWidget* to = window->focusWidget() ? window->focusWidget() : window;
  QKeyEvent press(QEvent::KeyPress, key, held, keycode, 0, 0, text);
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, held, keycode, 0, 0, text);
  QApplication::sendEvent(to, &release);
}

// Types `keys` one key at a time. A printable unit is the key that types it on
// the layout in use: a Hebrew letter its own key (Qt names the key by the
// letter), a Latin letter or a sign the key of that character, Shift held for
// * and ?. Control units stand for editing keys: \b Backspace, \x7f Delete,
// \x02 Home, \x01 Ctrl+A, \x16 Ctrl+V; \x11 and \x12 Ctrl with the keys of A
// and V on a Hebrew layout, which Qt names by their letters shin and he.
void TypeKeys(const std::u16string& keys) {
  for (char16_t unit : keys) {
    switch (unit) {
      case u'\b': Press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")); break;
      case 0x7F: Press(Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F))); break;
      case 0x02: Press(Qt::Key_Home, Qt::NoModifier, QString()); break;
      case 0x01: Press(Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01))); break;
      case 0x16: Press(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))); break;
      case 0x11: Press(0x05E9, Qt::ControlModifier, QStringLiteral("ש"), 38); break;
      case 0x12: Press(0x05D4, Qt::ControlModifier, QStringLiteral("ה"), 55); break;
      default: {
        const QChar typed(unit);
        const bool shifted = unit == u'*' || unit == u'?';
        Press(typed.toUpper().unicode(), shifted ? Qt::ShiftModifier : Qt::NoModifier, QString(typed));
      }
    }
  }
}

// The pattern a word typed in reading order is stored as: the letters from the
// last typed to the first, as the book stores its text; Hebrew letters as their
// BookCode (97 for alef), anything else as typed.
std::string StoredForm(const std::u16string& word) {
  std::string stored;
  for (auto u = word.rbegin(); u != word.rend(); ++u) {
    stored += *u >= 0x05D0 && *u <= 0x05EA ? char(97 + (*u - 0x05D0)) : char(*u);
  }
  return stored;
}

// Answers "Not Found!" with its OK button.
void CloseMessageBox() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) box->button(QMessageBox::Ok)->click();
  }
}

using QtSearchTyping = OffscreenReader;

TEST_F(QtSearchTyping, WhatTheDesktopKeyboardTypesBuildsThePatternAndFindsItsLesson) {
  struct Row {
    const char* story;
    bool latinTypesHebrew;
    std::u16string clipboard;  // held before the keys, for Ctrl+V
    std::u16string keys;       // as TypeKeys reads them
    std::u16string word;       // the pattern, in reading order
    uint16_t lesson;           // the lesson shown after OK; 0: not found, the dialog stays
    bool lowerPane;            // the hit is shown in the lower pane
  } const rows[] = {
      {"a word with tav typed on a Hebrew layout", true, u"", u"נודדת", u"נודדת", 3, false},
      {"the same word on the Latin keys, the comma typing tav", true, u"", u"buss,", u"נודדת", 3, false},
      {"a Hebrew layout needs no LatinTypesHebrew", false, u"", u"נודדת", u"נודדת", 3, false},
      {"the period types final tsadi", true, u"", u"nru.", u"מרוץ", 5, false},
      {"the semicolon types final pe; a hit in a commentary shows below", true, u"", u"vbu;", u"הנוף", 5, true},
      {"a question mark stands for one letter", true, u"", u"bus?,", u"נוד?ת", 3, false},
      {"an asterisk for any run of letters", true, u"", u"buss*,", u"נודד*ת", 3, false},
      {"a space between two words", true, u"", u"nhavu tnr", u"מישהו אמר", 3, false},
      {"Backspace takes the letter typed last", true, u"", u"buss,,\b", u"נודדת", 3, false},
      {"Delete at the reading start (Home) takes the first letter", true, u"", u"zbuss,\x02\x7f", u"נודדת", 3, false},
      {"Ctrl+A selects what was typed, and typing replaces it", true, u"", u"xx\x01nru.", u"מרוץ", 5, false},
      {"Ctrl+V types the clipboard's pointed word", true, u"נוֹדֶדֶת\n", u"\x16", u"נודדת", 3, false},
      {"Ctrl with the key of A on a Hebrew layout selects all, as Ctrl+A", true, u"", u"xx\x11nru.", u"מרוץ", 5, false},
      {"Ctrl with the key of V on a Hebrew layout pastes, as Ctrl+V", true, u"נוֹדֶדֶת\n", u"\x12", u"נודדת", 3, false},
      {"without LatinTypesHebrew Latin letters stay Latin", false, u"", u"buss,", u"buss,", 0, false},
  };
  PlatWindow main = StartReader("typing");
  ASSERT_NE(main, nullptr);
  QtTestSettle();

  for (const Row& row : rows) {
    SCOPED_TRACE(row.story);
    Reader.stored.latinTypesHebrew = row.latinTypesHebrew;
    QApplication::clipboard()->setText(QString::fromStdU16String(row.clipboard));
    PlatTestScript([&] { TypeKeys(row.keys); });
    PlatTestScript([] { Press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); });
    if (!row.lesson) {
      PlatTestScript(CloseMessageBox);
      PlatTestScript([] { Press(Qt::Key_Escape, Qt::NoModifier, QString()); });
    }
    // A dialog the keys did not close fails the row and is closed here.
    PlatTestScript([main] {
      PlatWindow front = PlatTestForeground();
      EXPECT_EQ(front, main) << "the dialog is still open";
      if (front != main) PlatEndDialog(front, PlatIdCancel);
      PlatPostMessage(main, PlatWmNull, 0, 0);  // ends the wait below
    });
    PlatPostMessage(main, PlatWmCommand, CmdSearch, 0);
    PlatMsg msg;
    while (PlatTestScriptLeft() > 0 && PlatGetMessage(&msg) > 0) {
      PlatTranslateMessage(&msg);
      PlatDispatchMessage(&msg);
    }
    QtTestSettle();
    EXPECT_EQ(reinterpret_cast<const char*>(Reader.stored.searchString), StoredForm(row.word));
    if (row.lesson) {
      EXPECT_EQ(Reader.stored.lesson, row.lesson);
      EXPECT_EQ(Reader.panes.active == Reader.panes.lower, row.lowerPane);
    }
  }
}

}  // namespace
