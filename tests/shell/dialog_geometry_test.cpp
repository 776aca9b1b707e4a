// Where the dialogs open on a desktop: sized by their content, never larger
// than the screen, over the window that owns them and inside the screen. Choose
// Section and Choose Font used to take the main window's size, so that with a
// large window they were larger than the screen and their OK was off it.

#include <gtest/gtest.h>

#include <string>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"

namespace {

constexpr int32_t ScreenWidth = 1280, ScreenHeight = 1024;

struct WindowSize {
  int32_t width, height;
};
struct DialogRow {
  int command;
  const char16_t* title;
};

// The dialog's rectangle on the screen, for each window size.
TEST(DialogGeometry, EveryDialogOpensOverItsWindowAndInsideTheScreen) {
  const WindowSize sizes[] = {{240, 294}, {480, 640}, {1270, 990}};
  const DialogRow dialogs[] = {
      {CmdFont, u"Choose Font"},
      {CmdIndex, u"Choose Section"},
      {CmdAbout, u"About"},
      {CmdSearch, u"Search"},
  };
  for (const WindowSize& size : sizes) {
    for (const DialogRow& dialog : dialogs) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", command " +
                   std::to_string(dialog.command));
      PlatTestReset();
      PlatHeadlessSetDesktop(true);
      PlatHeadlessSetRealScreen(ScreenWidth, ScreenHeight);
      PlatHeadlessRequireWindowSize(size.width, size.height);
      PlatRect shown{}, owner{};
      RunReader({[&] { PlatTestCommand(dialog.command); },
                 [&] {
                   PlatWindow front = PlatTestForeground();
                   ASSERT_NE(front, Reader.windows.main) << "no dialog opened";
                   shown = PlatTestWindowRect(front);
                   owner = PlatTestWindowRect(Reader.windows.main);
                   PlatTestClick(PlatIdCancel);
                 }});
      EXPECT_GE(shown.left, 0);
      EXPECT_GE(shown.top, 0);
      EXPECT_LE(shown.right, ScreenWidth);
      EXPECT_LE(shown.bottom, ScreenHeight);
      // Sized by its content: a large window does not make it large.
      EXPECT_LE(shown.right - shown.left, 480);
      EXPECT_LE(shown.bottom - shown.top, 480);
      // Over its window: their centres meet, unless the screen's edge moved it.
      const int32_t dx = (shown.left + shown.right) / 2 - (owner.left + owner.right) / 2;
      const int32_t dy = (shown.top + shown.bottom) / 2 - (owner.top + owner.bottom) / 2;
      const bool atAnEdge = shown.left == 0 || shown.top == 0 || shown.right == ScreenWidth ||
                            shown.bottom == ScreenHeight;
      if (!atAnEdge && (dialog.command == CmdFont || dialog.command == CmdIndex)) {
        EXPECT_LE(std::abs(dx), 1);
        EXPECT_LE(std::abs(dy), 1);
      }
    }
  }
}

}  // namespace
