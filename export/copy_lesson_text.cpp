// Copy and Append: the lesson converted to plain text, then onto the clipboard.

#include "export/clipboard_export.h"
#include "export/plain_text.h"
#include "platform/heap.h"

LessonCopy CopyLessonTextToClipboard(const LessonText* text, Reading reading, ClipboardMode mode) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(text, &size);
  if (!buffer) return {PlainTextResult::NoMemory, ClipboardPlacement::Refused};  // the run is ending
  LessonCopy copy = {ConvertLessonForExport(text, reading, buffer, size), ClipboardPlacement::Refused};
  if (copy.text == PlainTextResult::Written) copy.placement = PutTextOnClipboard(buffer, reading.codeBase, mode);
  PlatFree(buffer);
  return copy;
}
