// The Copy and Append to ClipBoard commands in the running reader: they take
// the lesson of the active pane, or of the upper pane when none is active.

#include <gtest/gtest.h>

#include <string>

#include "export/plain_text.h"
#include "platform/window_system/headless.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "state/app_state.h"
#include "shell/copy_lesson.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/text_view.h"

namespace {

// The pane's lesson as plain text, the way the export converts it.
std::u16string LessonText(const TextView* pane) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(pane->Text, &size);
  EXPECT_EQ(ConvertLessonForExport(pane->Text, buffer, size), 0);
  std::u16string text = buffer;
  PlatFree(buffer);
  return text;
}

std::u16string ClipboardText() {
  EXPECT_TRUE(PlatOpenClipboard(nullptr));
  size_t size = 0;
  const auto* data = static_cast<const char16_t*>(PlatGetClipboardData(PlatCfUnicodeText, &size));
  std::u16string text = data ? std::u16string(data) : u"(none)";
  PlatCloseClipboard();
  return text;
}

TEST(CopyCommands, TakeTheActivePaneOrTheUpperOne) {
  std::u16string upper, lower;
  RunReader({[&] {
               upper = LessonText(AppState.UpperView);
               lower = LessonText(PaneState.LowerView);
               ASSERT_NE(upper, lower);
               PlatTestCommand(CmdCopy);
             },
             [&] {
               EXPECT_EQ(ClipboardText(), upper) << "no active pane: the upper one";
               PaneState.ActiveView = PaneState.LowerView;
               PlatTestCommand(CmdCopy);
             },
             [&] {
               EXPECT_EQ(ClipboardText(), lower);
               PaneState.ActiveView = AppState.UpperView;
               PlatTestCommand(CmdAppend);
             },
             [&] { EXPECT_EQ(ClipboardText(), lower + upper); }});
}

TEST(CopyCommands, APaneWithoutALessonLeavesTheClipboardAlone) {
  TextView empty{};
  CopyLessonToClipboard(&empty, 0);
  CopyLessonToClipboard(nullptr, 1);
  EXPECT_EQ(ClipboardText(), u"(none)");
}

}  // namespace
