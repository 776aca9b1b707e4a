#include "shell/copy_lesson.h"

#include <string>

#include "platform/desktop.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "shell/reader_state.h"
#include "text/display_map.h"
#include "view/heading_box.h"
#include "view/text_view.h"

namespace {

// How long the note that a copy worked stays in the bar.
constexpr uint32_t CopiedNoteMilliseconds = 2000;

// The lesson's title, or its subtitle without one, in reading order as the copy
// has it; empty for a lesson with neither.
std::u16string HeadingOf(const TextView* view) {
  HeadingRecord title, subtitle;
  FindHeadingRecords(view->Text, &title, &subtitle);
  const HeadingRecord& heading = title.length != 0 ? title : subtitle;
  if (heading.length == 0) return u"";
  char16_t* units = MapToDisplay(ExportReading(view->Letters), heading.text, nullptr, heading.length, nullptr);
  std::u16string text = units ? units : u"";
  PlatFree(units);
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
