#include "shell/copy_lesson.h"

#include "platform/message_box.h"
#include "shell/reader_state.h"
#include "view/text_view.h"

void CopyLessonToClipboard(TextView* view, ClipboardMode mode) {
  if (!view || !view->Text) return;
  ShowPlainTextProblem(CopyLessonTextToClipboard(view->Text, view->Letters, mode));
}

void ShowPlainTextProblem(PlainTextResult result) {
  if (result != PlainTextResult::Overflow) return;
  PlatMessageBox(Reader.windows.main, PlainTextOverflowMessage, nullptr, PlatMbOk);
}
