// The Qt widgets of the command bar's menu, on Qt's offscreen platform: an item
// shows a mark only while its record holds one, a check as a check and a radio
// mark as a radio mark.

#include <gtest/gtest.h>

#include <QAction>

#include "platform/platform.h"
#include "shell/shell_ids.h"
#include "tests/qt/offscreen_menu_bar.h"

namespace {

struct Mark {
  bool shown, checked, radio;
};
Mark MarkOf(const QString& label) {
  QAction* action = ActionLabelled(label);
  if (!action) return {false, false, false};
  return {action->isCheckable(), action->isChecked(), action->actionGroup() != nullptr};
}

using QtMenuMarks = OffscreenMenuBar;

TEST_F(QtMenuMarks, AnItemShowsTheMarkItsRecordHoldsAndNoEmptyBox) {
  PlatWindow bar = StartMenuBar("marks", u"MarksTest", MenuResourceId, 240, 294);
  ASSERT_NE(bar, nullptr);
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
}

}  // namespace
