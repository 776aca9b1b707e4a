// Copy and Append: the lesson, or a stretch of it, converted to plain text,
// then onto the clipboard.

#include "export/clipboard_export.h"
#include "export/plain_text.h"
#include "platform/clipboard.h"
#include "platform/heap.h"
#include "state/alloc_or_abort.h"

namespace {

size_t UnitCount(const char16_t* text) {
  size_t count = 0;
  while (text[count] != 0) ++count;
  return count;
}

// The text, a line end unless it ends with one, the line and its end: a new
// block from AllocOrAbort (none once the run is ending).
char16_t* WithLineAfter(const char16_t* text, const char16_t* line) {
  const size_t textUnits = UnitCount(text), lineUnits = UnitCount(line);
  auto* joined = static_cast<char16_t*>(AllocOrAbort(uint32_t(2 * (textUnits + lineUnits + 3))));
  if (!joined) return nullptr;
  char16_t* out = joined;
  for (size_t i = 0; i < textUnits; ++i) *out++ = text[i];
  if (textUnits > 0 && text[textUnits - 1] != u'\n') *out++ = u'\n';
  for (size_t i = 0; i < lineUnits; ++i) *out++ = line[i];
  *out++ = u'\n';
  *out = 0;
  return joined;
}

Reading CopyReading(Reading reading, PointsCopied points) {
  Reading exported = ExportReading(reading);
  if (points == PointsCopied::Dropped) exported.points = PointsShown::No;
  return exported;
}

}  // namespace

LessonCopy CopyLessonTextToClipboard(const LessonText* text, Reading reading, ClipboardMode mode) {
  return CopySpanToClipboard(text, reading, CopyRequest{}, mode);
}

CopiedText MakeCopiedText(const LessonText* text, Reading reading, const CopyRequest& request) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(text, &size);
  if (!buffer) return {PlainTextResult::NoMemory, nullptr};  // the run is ending
  const PlainTextResult result =
      SpanToPlainText(text, request.span, CopyReading(reading, request.points), buffer, size);
  if (result != PlainTextResult::Written) {
    PlatFree(buffer);
    return {result, nullptr};
  }
  if (request.referenceLine) {
    char16_t* joined = WithLineAfter(buffer, request.referenceLine);
    PlatFree(buffer);
    if (!joined) return {PlainTextResult::NoMemory, nullptr};
    buffer = joined;
  }
  return {PlainTextResult::Written, buffer};
}

LessonCopy CopySpanToClipboard(const LessonText* text, Reading reading, const CopyRequest& request,
                               ClipboardMode mode) {
  const CopiedText copied = MakeCopiedText(text, reading, request);
  LessonCopy copy = {copied.result, ClipboardPlacement::Refused};
  if (copied.text) {
    const ClipboardPut put = PutTextOnClipboard(copied.text, reading.codeBase, mode);
    copy.placement = put.placement;
    copy.held = put.held;
  }
  PlatFree(copied.text);
  return copy;
}

void OfferAsPrimarySelection(const LessonText* text, Reading reading, const CopyRequest& request) {
  if (!text || request.span.begin >= request.span.end) {
    PlatOfferPrimarySelection(nullptr);
    return;
  }
  const CopiedText copied = MakeCopiedText(text, reading, request);
  PlatOfferPrimarySelection(copied.text);
  PlatFree(copied.text);
}
