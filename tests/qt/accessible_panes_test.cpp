// A screen reader's view of the panes, read through Qt's accessibility layer
// on the offscreen platform: each pane's text is the lesson's plain-text
// export, and what is on the screen follows the pane as it moves.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "export/plain_text.h"
#include "platform/platform.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"
#include "shell/reader_main.h"
#include "shell/reader_state.h"
#include "tests/qt/offscreen_reader.h"
#include "view/text_view.h"

namespace {

QString PlainTextOf(const TextView* pane) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(pane->Text, &size);
  EXPECT_EQ(ConvertLessonForExport(pane->Text, pane->Letters, buffer, size), PlainTextResult::Written);
  QString text = QString::fromUtf16(buffer);
  PlatFree(buffer);
  return text;
}

// The accessible children of the main window that are documents: the panes.
std::vector<QAccessibleInterface*> Panes(PlatWindow main) {
  std::vector<QAccessibleInterface*> out;
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(TopWidget(main));
  if (!top) return out;
  for (int i = 0; i < top->childCount(); ++i) {
    QAccessibleInterface* child = top->child(i);
    if (child && child->role() == QAccessible::Document) out.push_back(child);
  }
  return out;
}

// The units the pane has on the screen: from the caret to the unit at the
// pane's bottom-left corner.
QString Shown(QAccessibleInterface* pane) {
  QAccessibleTextInterface* text = pane->textInterface();
  const QRect area = pane->rect();
  const int start = text->cursorPosition();
  const int end = text->offsetAtPoint(area.bottomLeft());
  return text->text(start, end + 1);
}

using AccessiblePanes = OffscreenReader;

TEST_F(AccessiblePanes, EachPaneReadsAsItsLessonsPlainTextAndTellsWhatIsShown) {
  // As when a screen reader connects.
  PlatWindow main = StartReader("access", [] { QAccessible::setActive(true); });
  ASSERT_NE(main, nullptr);
  QtTestSettle();

  std::vector<QAccessibleInterface*> panes = Panes(main);
  ASSERT_EQ(panes.size(), 2u);
  const TextView* views[] = {Reader.panes.upper, Reader.panes.lower};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    QAccessibleTextInterface* text = panes[size_t(i)]->textInterface();
    ASSERT_NE(text, nullptr);
    const QString plain = PlainTextOf(views[i]);
    EXPECT_EQ(text->text(0, text->characterCount()), plain);
    EXPECT_TRUE(plain.contains(QChar(0x05B8)) || plain.contains(QChar(0x05B7))) << "with its points";
    EXPECT_EQ(text->cursorPosition(), 0) << "each pane starts at its lesson's top";
    EXPECT_TRUE(plain.startsWith(Shown(panes[size_t(i)])));
  }
  EXPECT_TRUE(panes[0]->state().readOnly);

  // Two pages on: the upper pane shows a later part of its text, the lower one
  // (not following the text) stays where it was; the next lesson gives both
  // panes new texts.
  Reader.stored.followText = 0;
  const QString firstPage = Shown(panes[0]);
  PlatTestKey(PlatVkNext);
  PlatTestKey(PlatVkNext);
  QtTestSettle();
  QAccessibleTextInterface* upper = panes[0]->textInterface();
  EXPECT_GT(upper->cursorPosition(), 0);
  EXPECT_NE(Shown(panes[0]), firstPage);
  EXPECT_EQ(upper->text(upper->cursorPosition(), upper->characterCount()).left(20), Shown(panes[0]).left(20));
  EXPECT_EQ(panes[1]->textInterface()->cursorPosition(), 0);

  PlatTestKey(PlatVkRight);
  QtTestSettle();
  panes = Panes(main);
  ASSERT_EQ(panes.size(), 2u);
  EXPECT_EQ(panes[0]->textInterface()->text(0, -1), PlainTextOf(Reader.panes.upper));
  EXPECT_EQ(panes[1]->textInterface()->text(0, -1), PlainTextOf(Reader.panes.lower));
}

}  // namespace
