// Fuzzes what Append reads back from the clipboard: whatever bytes it holds as
// Unicode text and as an RTF document, a lesson is appended to them, as text
// for a font below code base 256 and as RTF (with text beside it) above, and the
// clipboard then holds 0-terminated data of each format it was given.
//
// Input: one byte of options (code base, which formats are there), a byte
// giving how many of the rest are the RTF document, then the RTF bytes and the
// Unicode text's bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "export/clipboard_export.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

// A small lesson of two records: a title and a line with a vowel point.
const uint8_t kLesson[] = {0xDC, 0, 'a', 'b', 0, 0x31, 2, 'g', 21, 'd', 0, 0, 0, 0, 0};

void Place(unsigned format, const uint8_t* bytes, size_t size) {
  void* block = PlatClipboardAlloc(size + 2);
  std::memcpy(block, bytes, size);
  std::memset(static_cast<uint8_t*>(block) + size, 0, 2);
  if (!PlatSetClipboardData(format, block)) PlatClipboardFree(block);
}

void ExpectTerminated(unsigned format) {
  size_t size = 0;
  const auto* data = static_cast<const uint8_t*>(PlatGetClipboardData(format, &size));
  if (!data) return;
  size_t unit = format == PlatCfUnicodeText ? 2 : 1;
  if (size < unit) std::abort();
  for (size_t at = size - unit; at < size; ++at)
    if (data[at] != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t options = data[0];
  const size_t rtfSize = data[1] <= size - 2 ? data[1] : size - 2;
  const uint8_t* rtf = data + 2;
  const uint8_t* text = rtf + rtfSize;
  const size_t textSize = size - 2 - rtfSize;
  PlatTestResetMessageBoxes();
  const Reading reading = {
      .codeBase = (options & 1) ? CodeBaseUnicode : CodeBaseWindows1255,
      .order = (options & 2) ? ReadingOrder::Reversed : ReadingOrder::AsStored,
      .points = PointsShown::Yes,
  };
  const unsigned rtfFormat = PlatRegisterClipboardFormat(RtfClipboardFormatName);

  if (!PlatOpenClipboard(nullptr)) return 0;
  PlatEmptyClipboard();
  if (options & 4) Place(rtfFormat, rtf, rtfSize);
  if (options & 8) Place(PlatCfUnicodeText, text, textSize);
  PlatCloseClipboard();

  if (CopyLessonTextToClipboard(kLesson, reading, ClipboardMode::Append).text == PlainTextResult::Overflow)
    std::abort();  // the buffer is made for the text: it always fits

  if (!PlatOpenClipboard(nullptr)) return 0;
  ExpectTerminated(PlatCfUnicodeText);
  ExpectTerminated(rtfFormat);
  PlatEmptyClipboard();
  PlatCloseClipboard();
  return 0;
}
