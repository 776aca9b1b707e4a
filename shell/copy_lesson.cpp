#include "shell/copy_lesson.h"

#include <string>

#include "content/content_resource.h"
#include "platform/desktop.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "shell/quote_source.h"
#include "shell/reader_state.h"
#include "view/heading_box.h"
#include "view/scroll.h"
#include "view/selection.h"
#include "view/text_view.h"

namespace {

// The selection, or the whole lesson without one, as the View menu says.
CopyRequest RequestFor(const TextView* view) {
  CopyRequest request;
  if (HasSelection(view)) request.span = SelectedSpan(view);
  request.points = Reader.stored.copyWithoutPoints ? PointsCopied::Dropped : PointsCopied::Kept;
  return request;
}

// The lower pane shows the lesson after the upper one's.
uint16_t LessonOf(const TextView* view) {
  return uint16_t(Reader.stored.lesson + (view == Reader.panes.lower ? 1 : 0));
}

// How long the note that a copy worked stays in the bar; one that says the
// clipboard's owner did not answer stays longer, as there is more to read.
constexpr uint32_t CopiedNoteMilliseconds = 2000;
constexpr uint32_t SilentOwnerNoteMilliseconds = 5000;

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

// The note of an Append whose clipboard owner did not answer: what it held was
// not kept. Its first words tell it even where a narrow bar cuts it short.
const char16_t SilentOwnerNote[] = u"Copied alone: the clipboard's owner did not answer";

// "Copied: <title>" or "Appended: <title>" in the bar for a moment: the command
// worked, and nothing needs dismissing.
// A selection is named as such, a lesson by its heading; Copy with Source
// says so too.
enum class WithSource { No, Yes };
void ShowCopiedNote(const TextView* view, ClipboardMode mode, WithSource source, HeldContents held) {
  if (held == HeldContents::OwnerSilent) {
    PlatBarShowNote(Reader.windows.bar, SilentOwnerNote, SilentOwnerNoteMilliseconds);
    return;
  }
  std::u16string note = mode == ClipboardMode::Append ? u"Appended" : u"Copied";
  const std::u16string heading = HasSelection(view) ? u"selection" : HeadingOf(view);
  if (!heading.empty()) note += u": " + heading;
  if (source == WithSource::Yes) note += u", with source";
  PlatBarShowNote(Reader.windows.bar, note.c_str(), CopiedNoteMilliseconds);
}

}  // namespace

void CopyLessonToClipboard(TextView* view, ClipboardMode mode) {
  if (!view || !view->Text) return;
  const LessonCopy copy = CopySpanToClipboard(view->Text, view->Letters, RequestFor(view), mode);
  if (copy.placement == ClipboardPlacement::Placed) ShowCopiedNote(view, mode, WithSource::No, copy.held);
  ShowPlainTextProblem(copy.text);
}

void CopyWithSource(TextView* view) {
  if (!view || !view->Text) return;
  CopyRequest request = RequestFor(view);
  LessonText* index = LoadLesson(IndexLessonNumber, nullptr);
  const uint32_t at = HasSelection(view) ? request.span.begin : TopLineOffset(view);
  char16_t* line = ReferenceLine(Reader.stored.quoteFormat, index, LessonOf(view), view->Text, at);
  PlatFree(index);
  if (!line) return;  // the run is ending
  request.referenceLine = line;
  const LessonCopy copy = CopySpanToClipboard(view->Text, view->Letters, request, ClipboardMode::Replace);
  PlatFree(line);
  if (copy.placement == ClipboardPlacement::Placed)
    ShowCopiedNote(view, ClipboardMode::Replace, WithSource::Yes, copy.held);
  ShowPlainTextProblem(copy.text);
}

void ShowPlainTextProblem(PlainTextResult result) {
  if (result != PlainTextResult::Overflow) return;
  PlatMessageBox(Reader.windows.main, PlainTextOverflowMessage, nullptr, PlatMbOk);
}
