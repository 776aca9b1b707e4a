// Copy and Append: the lesson converted to plain text, then onto the clipboard.

#include "export/clipboard_export.h"
#include "export/plain_text.h"
#include "platform/heap.h"

PlainTextResult CopyLessonTextToClipboard(const LessonText* text, Reading reading,
                                          ClipboardMode mode) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(text, &size);
  if (!buffer) return PlainTextResult::NoMemory;  // the run is ending
  const PlainTextResult result = ConvertLessonForExport(text, reading, buffer, size);
  if (result == PlainTextResult::Written) PutTextOnClipboard(buffer, reading.codeBase, mode);
  PlatFree(buffer);
  return result;
}
