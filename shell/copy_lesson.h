#pragma once
// The Copy and Append to ClipBoard commands: the whole lesson of a pane onto
// the clipboard, replacing what is there or added behind it.
//
//   CopyLessonToClipboard(ActivePane(), ClipboardMode::Replace);   // Copy
//   CopyLessonToClipboard(ActivePane(), ClipboardMode::Append);    // Append to ClipBoard

#include "export/clipboard_export.h"
#include "export/plain_text.h"

struct TextView;

// Does nothing without a pane or a lesson in it. The lesson is copied as the
// pane shows it (its reading), with every point; once it is on the clipboard,
// the bar shows "Copied: <the lesson's title>" (or "Appended: ...") for about
// two seconds.
void CopyLessonToClipboard(TextView* view, ClipboardMode mode);

// The message of a plain text that did not fit its buffer, over the main
// window; nothing for any other result.
void ShowPlainTextProblem(PlainTextResult result);
