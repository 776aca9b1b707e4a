#include "shell/copy_lesson.h"

#include "content/content_resource.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "shell/quote_source.h"
#include "shell/reader_state.h"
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

}  // namespace

void CopyLessonToClipboard(TextView* view, ClipboardMode mode) {
  if (!view || !view->Text) return;
  ShowPlainTextProblem(CopySpanToClipboard(view->Text, view->Letters, RequestFor(view), mode));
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
  ShowPlainTextProblem(CopySpanToClipboard(view->Text, view->Letters, request, ClipboardMode::Replace));
  PlatFree(line);
}

void ShowPlainTextProblem(PlainTextResult result) {
  if (result != PlainTextResult::Overflow) return;
  PlatMessageBox(Reader.windows.main, PlainTextOverflowMessage, nullptr, PlatMbOk);
}
