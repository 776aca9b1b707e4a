/*
 * Passes a pane's lesson text and the append flag to the clipboard export.
 */
#include "shell/copy_lesson.h"

#include "export/clipboard_export.h"
#include "view/text_view.h"

void CopyLessonToClipboard(TextView* view, int append) {
  if (!view || !view->Text) return;
  CopyLessonTextToClipboard(view->Text, append);
}
