#include "shell/copy_lesson.h"

#include <string>

#include "platform/desktop.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "shell/reader_state.h"
#include "view/heading_box.h"
#include "view/text_view.h"

namespace {

// How long the note that a copy worked stays in the bar.
constexpr uint32_t CopiedNoteMilliseconds = 2000;

// The lesson's title, or its subtitle without one, as the copy has it: the
// first line of its plain text. Empty for a lesson with neither.
std::u16string HeadingOf(const TextView* view) {
  HeadingRecord title, subtitle;
  FindHeadingRecords(view->Text, &title, &subtitle);
  if (title.length == 0 && subtitle.length == 0) return u"";
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(view->Text, &size);
  if (!buffer) return u"";
  std::u16string text;
  if (ConvertLessonForExport(view->Text, view->Letters, buffer, size) == PlainTextResult::Written) text = buffer;
  PlatFree(buffer);
  text = text.substr(0, text.find_first_of(u"\r\n"));
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

// "Copied: <title>" or "Appended: <title>" in the bar for a moment: the command
// worked, and nothing needs dismissing.
void ShowCopiedNote(const TextView* view, ClipboardMode mode) {
  std::u16string note = mode == ClipboardMode::Append ? u"Appended" : u"Copied";
  const std::u16string heading = HeadingOf(view);
  if (!heading.empty()) note += u": " + heading;
  PlatBarShowNote(Reader.windows.bar, note.c_str(), CopiedNoteMilliseconds);
}

}  // namespace

void CopyLessonToClipboard(TextView* view, ClipboardMode mode) {
  if (!view || !view->Text) return;
  const LessonCopy copy = CopyLessonTextToClipboard(view->Text, view->Letters, mode);
  if (copy.placement == ClipboardPlacement::Placed) ShowCopiedNote(view, mode);
  ShowPlainTextProblem(copy.text);
}

void ShowPlainTextProblem(PlainTextResult result) {
  if (result != PlainTextResult::Overflow) return;
  PlatMessageBox(Reader.windows.main, PlainTextOverflowMessage, nullptr, PlatMbOk);
}
