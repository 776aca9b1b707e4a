// The note Copy and Append leave in the bar, on Qt's offscreen platform: shown
// in the space right of the bar's buttons (over the buttons at the bar's right
// end where that space is too narrow), read by a screen reader as an alert,
// and gone after about two seconds without anything to dismiss.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

#include "platform/platform.h"
#include "platform/qt/bar_note.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/qt/offscreen_reader.h"

namespace {

BarNote* NoteIn(PlatWindow main) {
  for (QWidget* child : TopWidget(main)->findChildren<QWidget*>()) {
    if (auto* note = dynamic_cast<BarNote*>(child)) return note;
  }
  return nullptr;
}

// The right edge of the bar's last button shown.
int ButtonsEnd(const QWidget* bar) {
  int end = 0;
  for (QToolButton* button : bar->findChildren<QToolButton*>()) {
    if (button->isVisible()) end = std::max(end, button->geometry().right());
  }
  return end;
}

void Wait(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

using QtBarNote = OffscreenReader;

TEST_F(QtBarNote, CopyAndAppendSayWhatTheyDidForAMomentAndToAScreenReader) {
  PlatWindow main = StartReader("note");
  ASSERT_NE(main, nullptr);
  TopWidget(main)->resize(480, 400);
  QtTestSettle();
  BarNote* note = NoteIn(main);
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isVisible());

  PlatPostMessage(main, PlatWmCommand, CmdCopy, 0);
  QtTestSettle();
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().startsWith(QStringLiteral("Copied: "))) << note->text().toStdString();
  EXPECT_GT(note->text().size(), 8);
  QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(note);
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->role(), QAccessible::AlertMessage);
  EXPECT_EQ(heard->text(QAccessible::Name), note->text());
  // In the bar's free space, right of its buttons, to the bar's end.
  const QWidget* bar = note->parentWidget();
  EXPECT_GT(note->geometry().left(), ButtonsEnd(bar));
  EXPECT_EQ(note->geometry().right(), bar->width() - 1);

  Wait(1000);
  PlatPostMessage(main, PlatWmCommand, CmdAppend, 0);
  QtTestSettle();
  EXPECT_TRUE(note->text().startsWith(QStringLiteral("Appended: ")));
  // The newer note has its own two seconds.
  Wait(1500);
  EXPECT_TRUE(note->isVisible());
  Wait(1000);
  EXPECT_FALSE(note->isVisible());

  // A bar whose buttons leave no room: the note stands over them at its right
  // end, whole as far as the bar allows, and they show again after it.
  TopWidget(main)->resize(240, 294);
  QtTestSettle();
  PlatPostMessage(main, PlatWmCommand, CmdCopy, 0);
  QtTestSettle();
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->geometry().right(), bar->width() - 1);
  EXPECT_EQ(note->width(), std::min(bar->width(), note->sizeHint().width()));
}

}  // namespace
