#pragma once
// The Copy and Append to ClipBoard commands: the whole lesson of a pane onto
// the clipboard, replacing what is there or added behind it.
//
//   CopyLessonToClipboard(ActivePane(), 0);   // Copy
//   CopyLessonToClipboard(ActivePane(), 1);   // Append to ClipBoard

struct TextView;

// Does nothing without a pane or a lesson in it.
void CopyLessonToClipboard(TextView* view, int append);
