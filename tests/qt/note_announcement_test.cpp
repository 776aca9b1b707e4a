// The note that came to the lower pane's top, as a screen reader finds it
// through Qt's accessibility layer on the offscreen platform: a notification
// object of the window, named by the note's number and lead as the lower pane
// reads them, announced again only when another note came to the top. (The
// events that show it go out only to a listening bridge: the AT-SPI test
// reads them.)

#include <gtest/gtest.h>

#include <QAccessible>
#include <QString>
#include <QWidget>

#include "platform/platform.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/headless.h"
#include "shell/reader_state.h"
#include "tests/qt/offscreen_reader.h"

namespace {

QAccessibleInterface* ChildWithRole(PlatWindow main, QAccessible::Role role, const QString& name = {}) {
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(TopWidget(main));
  for (int i = 0; top && i < top->childCount(); ++i) {
    QAccessibleInterface* child = top->child(i);
    if (child && child->role() == role && (name.isEmpty() || child->text(QAccessible::Name) == name)) return child;
  }
  return nullptr;
}

// The line at the caret of the lower pane: the first line it shows.
QString LowerLineAtCaret(PlatWindow main) {
  QAccessibleInterface* lower = ChildWithRole(main, QAccessible::Document, QStringLiteral("Lower pane"));
  if (!lower) return {};
  QAccessibleTextInterface* text = lower->textInterface();
  const QString rest = text->text(text->cursorPosition(), text->characterCount());
  return rest.left(rest.indexOf(u'\n'));
}

using QtNoteAnnouncement = OffscreenReader;

TEST_F(QtNoteAnnouncement, TheWindowsNotificationIsNamedByTheNoteThatCameToTheTop) {
  PlatWindow main = StartReader("announce", [] { QAccessible::setActive(true); });
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  Reader.stored.followText = 1;
  QAccessibleInterface* note = ChildWithRole(main, QAccessible::Notification);
  ASSERT_NE(note, nullptr) << "a child of the window";
  EXPECT_TRUE(note->state().invisible) << "nothing announced yet";
  EXPECT_EQ(note->parent(), QAccessible::queryAccessibleInterface(TopWidget(main)));

  // Two pages: past the chapter's opening, to a saying and its note.
  PlatTestKey(PlatVkNext);
  PlatTestKey(PlatVkNext);
  QtTestSettle();
  const RecordedAnnouncement told = PlatTestAnnouncement(main);
  EXPECT_GE(told.count, 1u);
  const QString name = note->text(QAccessible::Name);
  EXPECT_FALSE(name.isEmpty());
  EXPECT_EQ(name, LowerLineAtCaret(main)) << "the note's first line, as the lower pane reads it";
  EXPECT_TRUE(name.at(0).isDigit()) << "its number first: " << name.toStdString();
  EXPECT_FALSE(note->state().invisible);

  // The keys to the lower pane, and a page of it: a move by hand is told by
  // the pane's caret alone.
  PlatTestKey(PlatVkF6);
  PlatTestKey(PlatVkNext);
  QtTestSettle();
  EXPECT_EQ(PlatTestAnnouncement(main).count, told.count) << "nothing is announced for a move of the lower pane by hand";
}

}  // namespace
