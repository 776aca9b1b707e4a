#pragma once
// The Copy and Append to ClipBoard commands: the pane's selection, or its
// whole lesson without one, onto the clipboard, replacing what is there or
// added behind it; Copy with Source adds the reference line (shell/quote_source.h).
//
//   CopyLessonToClipboard(ActivePane(), ClipboardMode::Replace);   // Copy
//   CopyLessonToClipboard(ActivePane(), ClipboardMode::Append);    // Append to ClipBoard

#include "export/clipboard_export.h"
#include "export/plain_text.h"

struct TextView;

// Does nothing without a pane or a lesson in it. The text is copied as the
// pane shows it (its reading), with every point unless Copy Without Points is
// on; once it is on the clipboard, the bar says what was copied for about two
// seconds (shell/copy_note.h: "Copied: <the lesson's title>", "Appended 2 lines";
// five seconds for "Copied alone: the clipboard's owner did not answer").
void CopyLessonToClipboard(TextView* view, ClipboardMode mode);
// Copy, then the reference line of where the selection starts (the top line
// without one), in the stored QuoteFormat.
void CopyWithSource(TextView* view);

// The message of a plain text that did not fit its buffer, over the main
// window; nothing for any other result.
void ShowPlainTextProblem(PlainTextResult result);
