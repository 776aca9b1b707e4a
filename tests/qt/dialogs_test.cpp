// Modal dialogs and message boxes on the Qt front end (Qt's offscreen platform):
// a dialog is a real Qt dialog over its owner's window with real controls, and
// scripted steps reach it and the message box it opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"
#include "platform/window_system/headless.h"

namespace {

// Opens dialogs from constant templates and inspects the Qt windows that result. PlatDialogBox
// does not return until the dialog ends, so each test first queues its steps with PlatTestScript,
// and they run in turn inside the loops of the dialog and its message box. A step finds its window
// by title, checks it, then clicks or picks, which prepares the next step; the last one has to
// close the dialog. StartOwner comes before all this, and the owner and the front end are taken
// down afterwards.
PlatResult Plain(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  return PlatDefWindowProc(window, message, wParam, lParam);
}

// Hidden windows are passed over, so null also tells that a box has closed, even if its widget
// still exists.
QWidget* WindowTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == title) return w;
  }
  return nullptr;
}

// Qt offscreen with a shown owner window of a class of its own, for a dialog.
void StartOwner(char* runtime, const char16_t* className, PlatWindow* main) {
  // The caller's array is rewritten in place. A failed ASSERT leaves only this function, which is
  // why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
  ASSERT_NE(mkdtemp(runtime), nullptr);
  ASSERT_TRUE(QtTestStartOffscreen(runtime));
  const PlatWindowClass windowClass = {0, Plain, nullptr, 0, nullptr, className};
  ASSERT_TRUE(PlatRegisterClass(&windowClass));
  *main = PlatCreateWindow(0, className, u"Owner", PlatWsVisible, 0, 0, 240, 294, nullptr, 0, nullptr, nullptr);
  ASSERT_NE(*main, nullptr);
  QCoreApplication::processEvents();
}

int g_answer = 0;
PlatResult AskingProc(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam) {
  if (message == PlatWmInitDialog) {
    // The list has PlatLbsSort, so Alpha, though added second, must come to row 0 and Beta to row
    // 1.
    PlatSendDialogItemMessage(dialog, 10, PlatLbAddString, 0, reinterpret_cast<PlatLParam>(u"Beta"));
    PlatSendDialogItemMessage(dialog, 10, PlatLbAddString, 0, reinterpret_cast<PlatLParam>(u"Alpha"));
    return 1;
  }
  if (message != PlatWmCommand) return 0;
  int id = PlatLowWord(wParam);
  // Does not return until the box is answered, so the step that clicks No runs while this call is
  // still open.
  if (id == 13) g_answer = PlatMessageBox(dialog, u"Sure?", u"Ask", PlatMbYesNo);
  // The id given here becomes the result of PlatDialogBox.
  if (id == PlatIdOk || id == PlatIdCancel) PlatEndDialog(dialog, id);
  return 1;
}

const PlatDialogItemTemplate kItems[] = {
    {PLAT_LISTBOX_CLASS, nullptr, 10, PlatWsVisible | PlatWsTabStop | PlatLbsSort | PlatLbsNotify, 0, 7, 7, 80, 60, 0},
    {PLAT_BUTTON_CLASS, u"5D0", 11, PlatWsVisible | PlatBsAutoRadioButton, 0, 90, 20, 30, 10, 0},
    {PLAT_BUTTON_CLASS, u"Ask", 13, PlatWsVisible | PlatWsTabStop, 0, 90, 40, 30, 12, 0},
};
// The last number must match the count of entries in kItems. None of them has the id PlatIdOk; the
// caption button style provides it.
const PlatDialogTemplate kDialog{u"Asking", PlatWsVisible | PlatWsCaption, PlatWsExCaptionOkButton,
                                 0, 0, 126, 100, u"System", 8, kItems, 3};

TEST(QtDialogs, ARealModalDialogOverItsOwnerThatStepsAndItsMessageBoxReach) {
  char runtime[] = "/tmp/tamrivel-dialogs-XXXXXX";
  PlatWindow main = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartOwner(runtime, u"DialogsTest", &main));

  // The steps capture these by reference and fill them during PlatDialogBox. A failed ASSERT
  // inside a step leaves just that step, so the flags show at the end how far the steps got.
  bool sawDialog = false, sawBox = false, boxGone = false;
  PlatTestScript([&] {
    QWidget* dialog = WindowTitled(QStringLiteral("Asking"));
    ASSERT_NE(dialog, nullptr);
    sawDialog = true;
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), WindowTitled(QStringLiteral("Owner")));
    auto* list = dialog->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Alpha"));
    // The list is the first item with PlatWsTabStop; AskingProc sets no focus itself.
    EXPECT_EQ(dialog->focusWidget(), list);
    EXPECT_NE(dialog->findChild<QRadioButton*>(), nullptr);
    // Row 1 is Beta; the next step checks that the list took the choice.
    PlatTestPick(10, 1);
  });
  PlatTestScript([&] {
    QWidget* dialog = WindowTitled(QStringLiteral("Asking"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QListWidget*>()->currentRow(), 1);
    PlatTestClick(13);
  });
  PlatTestScript([&] {
    auto* box = qobject_cast<QMessageBox*>(WindowTitled(QStringLiteral("Ask")));
    ASSERT_NE(box, nullptr);
    sawBox = true;
    EXPECT_NE(box->button(QMessageBox::Yes), nullptr);
    EXPECT_NE(box->button(QMessageBox::No), nullptr);
    PlatTestClick(PlatIdNo);
  });
  PlatTestScript([&] {
    boxGone = WindowTitled(QStringLiteral("Ask")) == nullptr;
    PlatTestClick(PlatIdOk);  // the caption's OK
  });
  EXPECT_EQ(PlatDialogBox(nullptr, &kDialog, main, AskingProc, 0), PlatIdOk);
  EXPECT_TRUE(sawDialog);
  EXPECT_TRUE(sawBox);
  EXPECT_TRUE(boxGone);
  EXPECT_EQ(g_answer, PlatIdNo);
  PlatDestroyWindow(main);
  QtFrontEndStop();
}

// The About box's logo and the search dialog's keyboard were missing on the
// desktop: the picture reached the control after Qt had mirrored it. And the
// About box showed "Version 1.8": its label, sized for the handheld's font, cut
// the text short.
const int kLogoBitmap = 113;
// The first item has no text and names its picture in the last field. The second is a label 45
// units wide, whose real width the test compares with its text.
const PlatDialogItemTemplate kPictureItems[] = {
    {PLAT_STATIC_CLASS, nullptr, 20, PlatWsVisible, 0, 90, 7, 20, 20, kLogoBitmap},
    {PLAT_STATIC_CLASS, u"Version 1.84a", 21, PlatWsVisible | PlatSsLeft, 0, 7, 30, 45, 10, 0},
};
const PlatDialogTemplate kPictureDialog{u"Pictured", PlatWsVisible | PlatWsCaption, PlatWsExCaptionOkButton,
                                        0, 0, 126, 100, u"System", 8, kPictureItems, 2};

// Returns nonzero for every command, but ends the dialog just for OK and Cancel, with that id as
// the result.
PlatResult Closing(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam) {
  if (message == PlatWmInitDialog) return 1;
  if (message == PlatWmCommand && (PlatLowWord(wParam) == PlatIdOk || PlatLowWord(wParam) == PlatIdCancel)) {
    PlatEndDialog(dialog, PlatLowWord(wParam));
  }
  return message == PlatWmCommand;
}

TEST(QtDialogs, RegressionPictureMissingAndLabelCutInTheAboutBox) {
  char runtime[] = "/tmp/tamrivel-dialogs-XXXXXX";
  PlatWindow main = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartOwner(runtime, u"PictureTest", &main));

  bool sawDialog = false;
  PlatTestScript([&] {
    QWidget* dialog = WindowTitled(QStringLiteral("Pictured"));
    ASSERT_NE(dialog, nullptr);
    sawDialog = true;
    const QLabel* picture = nullptr;
    const QLabel* version = nullptr;
    // A label without a picture has a null pixmap, so picture stays null if the logo did not
    // arrive.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) picture = label;
      if (label->text() == QStringLiteral("Version 1.84a")) version = label;
    }
    EXPECT_NE(picture, nullptr) << "no label shows the logo";
    ASSERT_NE(version, nullptr);
    // text() gives the whole string even when the widget is too narrow to draw it, so the width is
    // compared with what Qt asks for in the font in use.
    EXPECT_GE(version->width(), version->sizeHint().width()) << "the version is cut short";
    PlatTestClick(PlatIdOk);
  });
  EXPECT_EQ(PlatDialogBox(nullptr, &kPictureDialog, main, Closing, 0), PlatIdOk);
  EXPECT_TRUE(sawDialog);
  PlatDestroyWindow(main);
  QtFrontEndStop();
}

// Every closed dialog stayed behind as a hidden Qt window with all its
// widgets: the reader's loop is not Qt's, so widgets given up with deleteLater
// were never deleted, and the reader's memory grew with each dialog opened.
TEST(QtDialogs, RegressionClosedDialogsStayedBehindAsHiddenWindows) {
  char runtime[] = "/tmp/tamrivel-dialogs-XXXXXX";
  PlatWindow main = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartOwner(runtime, u"FreedTest", &main));

  std::vector<qsizetype> widgetsWhileOpen;
  for (int round = 0; round < 20; ++round) {
    PlatTestScript([&] {
      widgetsWhileOpen.push_back(QApplication::allWidgets().size());
      // Closed by a person: the reader's loop waits for Qt's input first.
      QTimer::singleShot(0, [] { PlatTestClick(PlatIdOk); });
    });
    ASSERT_EQ(PlatDialogBox(nullptr, &kDialog, main, AskingProc, 0), PlatIdOk);
  }
  ASSERT_EQ(widgetsWhileOpen.size(), 20u);
  // The first dialogs may meet widgets Qt makes once; from then on each dialog
  // finds only itself and its owner.
  EXPECT_EQ(widgetsWhileOpen.back(), widgetsWhileOpen[2]);
  PlatDestroyWindow(main);
  QtFrontEndStop();
}

}  // namespace
