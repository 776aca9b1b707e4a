// The desktop menu's key texts against the README's table of keys, on Qt's
// offscreen platform: every row that names a key and a Go or View item says the
// key that item shows, whether the menu binds it (Ctrl+D) or only shows a key
// the reader answers itself (F1, Left, Right); a key only shown is bound to
// nothing, so that Left and Right still move in the index and the search field.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_front_end.h"
#include "shell/shell_ids.h"

namespace {

PlatResult Plain(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  return PlatDefWindowProc(window, message, wParam, lParam);
}

QString WithoutParentheses(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)"))).trimmed();
}

// The README's (menu item, key) pairs: in a row of the key table, the keys
// (before any note in parentheses) and the items after "Go > " or "View > "
// (up to a semicolon) pair in order; a row of one item and several keys gives
// the item its first key.
std::vector<std::pair<QString, QString>> ReadmeItemKeys() {
  std::ifstream in(std::string(READER_SOURCE_DIR) + "/README.md");
  std::vector<std::pair<QString, QString>> out;
  std::string line;
  while (std::getline(in, line)) {
    const QStringList cells = QString::fromStdString(line).split(QLatin1Char('|'));
    if (cells.size() != 5 || cells[2].trimmed().isEmpty()) continue;
    QString where = cells[3];
    const qsizetype menu = std::max(where.indexOf(QStringLiteral("Go > ")), where.indexOf(QStringLiteral("View > ")));
    if (menu < 0) continue;
    where = where.mid(where.indexOf(QLatin1Char('>'), menu) + 1).section(QLatin1Char(';'), 0, 0);
    const QStringList items = WithoutParentheses(where).split(QStringLiteral(", "));
    const QStringList keys = WithoutParentheses(cells[2]).split(QStringLiteral(", "));
    if (items.size() != 1 && items.size() != keys.size()) {
      ADD_FAILURE() << "a row this test cannot pair: " << line;
      continue;
    }
    for (qsizetype i = 0; i < items.size(); ++i) out.push_back({items[i].trimmed(), keys[i].trimmed()});
  }
  return out;
}

// The README names Ctrl++ and Ctrl+- by their words.
QKeySequence ReadmeKey(QString key) {
  key.replace(QStringLiteral("plus"), QStringLiteral("+")).replace(QStringLiteral("minus"), QStringLiteral("-"));
  return QKeySequence::fromString(key, QKeySequence::PortableText);
}

QAction* ActionLabelled(const QString& label) {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* menu = qobject_cast<QMenu*>(widget);
    if (!menu) continue;
    for (QAction* action : menu->actions()) {
      if (action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == label) return action;
    }
  }
  return nullptr;
}

// The key a menu item shows, as QMenu draws it: the text after a tab in its
// label, else its shortcut.
QKeySequence ShownKey(const QAction* action) {
  const QString text = action->text();
  if (text.contains(QLatin1Char('\t'))) return QKeySequence::fromString(text.section(QLatin1Char('\t'), 1));
  return action->shortcut();
}

TEST(QtMenuKeyTexts, EveryKeyTheReadmeGivesAMenuItemIsTheKeyItShows) {
  char runtime[] = "/tmp/tamrivel-keytexts-XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("XDG_RUNTIME_DIR", runtime, 1);
  int argc = 1;
  char name[] = "test_qt";
  char* argv[] = {name, nullptr};
  ASSERT_TRUE(QtFrontEndStart(&argc, argv));
  const PlatWindowClass windowClass = {0, Plain, nullptr, 0, nullptr, u"KeyTextsTest"};
  ASSERT_TRUE(PlatRegisterClass(&windowClass));
  PlatWindow main = PlatCreateWindow(0, u"KeyTextsTest", u"Keys", PlatWsVisible, 0, 0, 480, 640, nullptr, 0,
                                     nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  PlatWindow bar = PlatCommandBarCreate(nullptr, main, 1);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(PlatCommandBarInsertMenu(bar, nullptr, DesktopMenuId, 0));
  PlatCommandBarShow(bar, true);
  QCoreApplication::processEvents();

  const std::vector<std::pair<QString, QString>> pairs = ReadmeItemKeys();
  ASSERT_GE(pairs.size(), 20u) << "the README's key table was not found";
  for (const auto& [item, key] : pairs) {
    SCOPED_TRACE((item + QStringLiteral(": ") + key).toStdString());
    const QAction* action = ActionLabelled(item);
    ASSERT_NE(action, nullptr) << "no menu item of that name";
    EXPECT_EQ(ShownKey(action), ReadmeKey(key)) << "the menu shows " << ShownKey(action).toString().toStdString();
    if (action->text().contains(QLatin1Char('\t'))) {
      EXPECT_TRUE(action->shortcuts().isEmpty()) << "a key the reader answers itself is bound in the menu";
    } else {
      EXPECT_TRUE(action->shortcuts().contains(ReadmeKey(key))) << "the key shown is not bound";
    }
  }

  PlatDestroyWindow(main);
  QCoreApplication::processEvents();
  QtFrontEndStop();
  EXPECT_EQ(std::system((std::string("rm -rf '") + runtime + "'").c_str()), 0);
}

}  // namespace
