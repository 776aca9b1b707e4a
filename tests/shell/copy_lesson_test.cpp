// The Copy and Append to ClipBoard commands in the running reader: they take
// the lesson of the active pane, or of the upper pane when none is active.

#include <gtest/gtest.h>

#include <string>

#include "export/plain_text.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/copy_lesson.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/text_view.h"

namespace {

// The pane's lesson as plain text, the way the export converts it.
std::u16string LessonText(const TextView* pane) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(pane->Text, &size);
  EXPECT_EQ(ConvertLessonForExport(pane->Text, pane->Letters, buffer, size), PlainTextResult::Written);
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
               upper = LessonText(Reader.panes.upper);
               lower = LessonText(Reader.panes.lower);
               ASSERT_NE(upper, lower);
               PlatTestCommand(CmdCopy);
             },
             [&] {
               EXPECT_EQ(ClipboardText(), upper) << "no active pane: the upper one";
               Reader.panes.active = Reader.panes.lower;
               PlatTestCommand(CmdCopy);
             },
             [&] {
               EXPECT_EQ(ClipboardText(), lower);
               Reader.panes.active = Reader.panes.upper;
               PlatTestCommand(CmdAppend);
             },
             [&] { EXPECT_EQ(ClipboardText(), lower + upper); }});
}

// The lesson's first line as the copy has it: its title.
std::u16string FirstLine(const std::u16string& text) { return text.substr(0, text.find(u'\n')); }

// Once the lesson is on the clipboard the bar says so for a moment, naming the
// lesson by its title in reading order; a copy the clipboard refused says
// nothing.
TEST(CopyCommands, TheBarSaysWhatWasCopiedOrAppended) {
  std::u16string title;
  RunReader({[&] {
               title = FirstLine(LessonText(Reader.panes.upper));
               ASSERT_FALSE(title.empty());
               PlatTestCommand(CmdCopy);
             },
             [&] { EXPECT_EQ(PlatTestBarNote(Reader.windows.bar), u"Copied: " + title); },
             [] { PlatTestCommand(CmdAppend); },
             [&] { EXPECT_EQ(PlatTestBarNote(Reader.windows.bar), u"Appended: " + title); },
             [] {
               ASSERT_TRUE(PlatBarShowNote(Reader.windows.bar, u"", 0));
               ASSERT_TRUE(PlatOpenClipboard(nullptr));  // another program holds it open
               PlatTestCommand(CmdCopy);
             },
             [] {
               PlatCloseClipboard();
               EXPECT_EQ(PlatTestBarNote(Reader.windows.bar), u"");
             }});
}

TEST(CopyCommands, APaneWithoutALessonLeavesTheClipboardAlone) {
  TextView empty{};
  CopyLessonToClipboard(&empty, ClipboardMode::Replace);
  CopyLessonToClipboard(nullptr, ClipboardMode::Append);
  EXPECT_EQ(ClipboardText(), u"(none)");
}

// The export only says that a text did not fit; the shell shows the message,
// as it always was: over the main window, without a caption, with OK.
TEST(CopyCommands, OnlyATextThatDidNotFitShowsTheOverflowMessage) {
  Reader.windows.main = reinterpret_cast<PlatWindow>(0x1234);
  for (PlainTextResult quiet : {PlainTextResult::Written, PlainTextResult::NoMemory}) {
    ShowPlainTextProblem(quiet);
  }
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
  ShowPlainTextProblem(PlainTextResult::Overflow);
  ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
  const RecordedMessageBox& box = PlatTestMessageBoxes()[0];
  EXPECT_EQ(box.text, u"(obuf > (start + size))");
  EXPECT_FALSE(box.hasCaption);
  EXPECT_EQ(box.buttons, unsigned(PlatMbOk));
  EXPECT_EQ(box.owner, Reader.windows.main);
  Reader.windows.main = nullptr;
}

}  // namespace
