#include "shell/copy_lesson.h"

#include <string>

#include "content/content_resource.h"
#include "platform/desktop.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "shell/copy_note.h"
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

// The note that the copy worked, in the bar for a moment: nothing needs
// dismissing.
void ShowCopiedNote(const TextView* view, ClipboardMode mode, WithSource source, PointsCopied points,
                    HeldContents held) {
  CopyNote note = {mode, source, points};
  note.held = held;
  if (HasSelection(view)) {
    note.stretch = CopiedStretch::Selection;
    note.size = SizeOfSelection(view);
  } else {
    note.title = HeadingOf(view);
  }
  const uint32_t shown = held == HeldContents::OwnerSilent ? SilentOwnerNoteMilliseconds : CopiedNoteMilliseconds;
  PlatBarShowNote(Reader.windows.bar, CopyNoteText(note).c_str(), shown);
}

}  // namespace

void CopyLessonToClipboard(TextView* view, ClipboardMode mode) {
  if (!view || !view->Text) return;
  const CopyRequest request = RequestFor(view);
  const LessonCopy copy = CopySpanToClipboard(view->Text, view->Letters, request, mode);
  if (copy.placement == ClipboardPlacement::Placed) ShowCopiedNote(view, mode, WithSource::No, request.points, copy.held);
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
    ShowCopiedNote(view, ClipboardMode::Replace, WithSource::Yes, request.points, copy.held);
  ShowPlainTextProblem(copy.text);
}

void ShowPlainTextProblem(PlainTextResult result) {
  if (result != PlainTextResult::Overflow) return;
  PlatMessageBox(Reader.windows.main, PlainTextOverflowMessage, nullptr, PlatMbOk);
}
