// The Qt widgets of the command bar's menu, on Qt's offscreen platform: an item
// shows a mark only while its record holds one, a check as a check and a radio
// mark as a radio mark.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <string>

#include "platform/platform.h"
#include "platform/qt/qt_front_end.h"
#include "shell/shell_ids.h"

namespace {


PlatResult Plain(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  return PlatDefWindowProc(window, message, wParam, lParam);
}

// The action of the menu item with that label (without its '&' and the key
// it shows after a tab).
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

struct Mark {
  bool shown, checked, radio;
};
Mark MarkOf(const QString& label) {
  QAction* action = ActionLabelled(label);
  if (!action) return {false, false, false};
  return {action->isCheckable(), action->isChecked(), action->actionGroup() != nullptr};
}

TEST(QtMenuMarks, AnItemShowsTheMarkItsRecordHoldsAndNoEmptyBox) {
  char runtime[] = "/tmp/tamrivel-marks-XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("XDG_RUNTIME_DIR", runtime, 1);
  int argc = 1;
  char name[] = "test_qt";
  char* argv[] = {name, nullptr};
  ASSERT_TRUE(QtFrontEndStart(&argc, argv));

  const PlatWindowClass windowClass = {0, Plain, nullptr, 0, nullptr, u"MarksTest"};
  ASSERT_TRUE(PlatRegisterClass(&windowClass));
  PlatWindow main = PlatCreateWindow(0, u"MarksTest", u"Marks", PlatWsVisible, 0, 0, 240, 294,
                                     nullptr, 0, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  PlatWindow bar = PlatCommandBarCreate(nullptr, main, 1);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(PlatCommandBarInsertMenu(bar, nullptr, MenuResourceId, 0));
  PlatMenu menu = PlatCommandBarGetMenu(bar, 0);
  ASSERT_NE(menu, nullptr);
  PlatCheckMenuRadioItem(menu, BottomItemFirst, BottomItemLast, CmdBottomHalf, PlatMfByCommand);
  PlatCommandBarShow(bar, true);
  QCoreApplication::processEvents();

  // Plain items and the unmarked radio items carry no box at all.
  for (const char* label : {"About", "Reverse", "Next Article", "1/4 Screen", "None"}) {
    Mark mark = MarkOf(QString::fromLatin1(label));
    EXPECT_FALSE(mark.shown) << label;
    EXPECT_FALSE(mark.checked) << label;
  }
  Mark half = MarkOf(QStringLiteral("1/2 Screen"));
  EXPECT_TRUE(half.shown && half.checked && half.radio);

  // Marks set later: a check, and the radio mark moving to another item.
  PlatCheckMenuItem(menu, CmdReverse, PlatMfByCommand | PlatMfChecked);
  PlatCheckMenuRadioItem(menu, BottomItemFirst, BottomItemLast, CmdBottomQuarter, PlatMfByCommand);
  QCoreApplication::processEvents();
  Mark reverse = MarkOf(QStringLiteral("Reverse"));
  EXPECT_TRUE(reverse.shown && reverse.checked);
  EXPECT_FALSE(reverse.radio);
  Mark quarter = MarkOf(QStringLiteral("1/4 Screen"));
  EXPECT_TRUE(quarter.shown && quarter.checked && quarter.radio);
  half = MarkOf(QStringLiteral("1/2 Screen"));
  EXPECT_FALSE(half.shown || half.checked);
  EXPECT_FALSE(MarkOf(QStringLiteral("About")).shown);

  // The check taken away again.
  PlatCheckMenuItem(menu, CmdReverse, PlatMfByCommand);
  QCoreApplication::processEvents();
  reverse = MarkOf(QStringLiteral("Reverse"));
  EXPECT_FALSE(reverse.shown || reverse.checked);

  PlatDestroyWindow(main);
  QCoreApplication::processEvents();
  QtFrontEndStop();
  std::string remove = std::string("rm -rf '") + runtime + "'";
  EXPECT_EQ(std::system(remove.c_str()), 0);
}

}  // namespace
