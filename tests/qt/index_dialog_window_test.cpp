// The "Choose Section" dialog as a real Qt window on the offscreen platform: a
// modal window over the main one, its own scroll bar beside the list, the mouse
// wheel scrolling by rows, a size change from the window, Escape cancelling.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <string>

#include "index/index_list.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "tests/qt/offscreen_reader.h"
#include "platform/window_system/headless.h"
#include "shell/index_dialog.h"
#include "shell/reader_main.h"
#include "shell/shell_ids.h"
#include "settings/registry_settings.h"

namespace {

void ShowChanges() {
  RefreshAll();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QWidget* DialogWidget() { return TopWidget(IndexDialogState.Dialog); }

void Wheel(QWidget* widget, int angle) {
  QWheelEvent wheel(QPointF(50, 50), widget->mapToGlobal(QPointF(50, 50)), QPoint(),
                    QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

using QtIndexDialog = OffscreenReader;

TEST_F(QtIndexDialog, AModalWindowWithItsOwnBarScrolledByTheWheel) {
  PlatWindow main = StartReader("index");
  ASSERT_NE(main, nullptr);
  QtTestSettle();

  const int lines = QApplication::wheelScrollLines();
  int barValue = -1;
  PlatTestScript([&] {
    ShowChanges();
    QWidget* dialog = DialogWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose Section"));
    // The bar stands right of the client area, which the list fills.
    QScrollBar* bar = dialog->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    PlatRect client{};
    PlatGetClientRect(IndexDialogState.Dialog, &client);
    EXPECT_EQ(bar->x(), client.right);
    EXPECT_TRUE(bar->isVisible());
    // A person makes the window smaller, so the list scrolls.
    dialog->resize(dialog->width(), 100);
  });
  PlatTestScript([&] {
    ShowChanges();
    // The list follows the new client area (the window less its OK strip).
    PlatRect client{};
    PlatGetClientRect(IndexDialogState.Dialog, &client);
    EXPECT_LT(client.bottom, 100);
    EXPECT_EQ(IndexDialogState.List->Height, client.bottom);
    ASSERT_GE(IndexDialogState.List->MaxTopRow, lines + 1);
    EXPECT_EQ(IndexDialogState.List->TopRow, 0);
    Wheel(DialogWidget(), -120);  // one step towards the user: down
  });
  // A touch pad's small turns add up: a third of a notch is one row here.
  PlatTestScript([&] {
    EXPECT_EQ(IndexDialogState.List->TopRow, lines);
    Wheel(DialogWidget(), 120 / lines / 2);  // not yet a row
  });
  PlatTestScript([&] {
    EXPECT_EQ(IndexDialogState.List->TopRow, lines);
    Wheel(DialogWidget(), 120 / lines / 2);  // now one row up
  });
  PlatTestScript([&] {
    ShowChanges();
    barValue = DialogWidget()->findChild<QScrollBar*>()->value();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(DialogWidget(), &escape);
  });
  // The reader's own loop runs the command; the steps above run inside the
  // dialog's loop, each when it has nothing else to do.
  PlatPostMessage(main, PlatWmCommand, CmdIndex, 0);
  PlatMsg msg;
  while (PlatTestScriptLeft() > 0 && PlatGetMessage(&msg) > 0) {
    PlatTranslateMessage(&msg);
    PlatDispatchMessage(&msg);
  }
  QtTestSettle();

  EXPECT_EQ(barValue, lines - 1);
  EXPECT_EQ(IndexDialogState.Result, 0);  // cancelled
  EXPECT_FALSE(PlatIsWindow(IndexDialogState.Dialog));
  EXPECT_EQ(PlatTestForeground(), main);
}

}  // namespace
