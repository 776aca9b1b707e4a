// Copy and Append: the lesson converted to plain text, then onto the clipboard.

#include "export/clipboard_export.h"
#include "export/plain_text.h"
#include "platform/heap.h"

void CopyLessonTextToClipboard(const LessonText* text, int append) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(text, &size);
  if (!buffer) return;  // the run is ending
  if (ConvertLessonForExport(text, buffer, size) == 0) PutTextOnClipboard(buffer, append);
  PlatFree(buffer);
}
