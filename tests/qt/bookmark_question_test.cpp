// "Remove Bookmark?" as the Qt front end shows it, on the offscreen platform:
// Escape and the window's close button only dismiss the question (they answer
// No), so the bookmark stays and the question comes again; Cancel removes it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <cstdint>

#include "platform/platform.h"
#include "platform/qt/qt_testing.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/qt/offscreen_reader.h"

namespace {

void StoreBookmarkOnLessonOne() {
  const uint8_t bytes[] = {1, 0, 0, 0};
  WriteSettingBytes(u"Bookmarks", bytes, sizeof bytes);
}

QMessageBox* Question() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) return box;
  }
  return nullptr;
}

using QtBookmarkQuestion = OffscreenReader;

TEST_F(QtBookmarkQuestion, DismissingKeepsTheBookmarkAndCancelRemovesIt) {
  struct Way {
    const char* how;
    void (*answer)(QMessageBox* box);
    bool kept;
  } const ways[] = {
      {"Escape",
       [](QMessageBox* box) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(box, &escape);
       },
       true},
      {"the close button", [](QMessageBox* box) { box->close(); }, true},
      {"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, true},
      // Last: it removes the bookmark and stops the question.
      {"Cancel", [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }, false},
  };
  PlatWindow main = StartReader("question", StoreBookmarkOnLessonOne);
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  ASSERT_EQ(Reader.stored.bookmarks.count, 1);
  size_t asked = PlatTestMessageBoxes().size();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.how);
    PlatTestScript([&] {
      QMessageBox* box = Question();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Bookmark"));
      way.answer(box);
    });
    PlatPostMessage(main, PlatWmCommand, CmdBookmark, 0);
    PlatMsg msg;
    while (PlatTestScriptLeft() > 0 && PlatGetMessage(&msg) > 0) {
      PlatTranslateMessage(&msg);
      PlatDispatchMessage(&msg);
    }
    QtTestSettle();
    EXPECT_EQ(PlatTestMessageBoxes().size(), ++asked) << "asked each time";
    EXPECT_EQ(Reader.stored.bookmarks.count, way.kept ? 1 : 0);
    EXPECT_EQ(Reader.run.skipRemoveQuestion != 0, !way.kept);
    EXPECT_EQ(Question(), nullptr);
  }
}

}  // namespace
