// Reading the clipboard's text back, for appending and pasting. Data another
// program put there may lack its terminator or be cut short: only the bytes the
// clipboard reports are read, and the text ends at the first 0 inside them.

#include <cstring>

#include "export/clipboard_export.h"
#include "platform/clipboard.h"
#include "state/alloc_or_abort.h"

namespace {

// Data this large is no text to append to; the limit keeps every size made from
// it, with the new lesson added, inside 32 bits.
constexpr size_t MaxClipboardBytes = 0x7FFFFFFF;

// Bytes of the text up to its first 0 unit, within `size` bytes.
size_t TextBytes(unsigned format, const void* data, size_t size) {
  if (format == PlatCfUnicodeText) {
    const auto* units = static_cast<const char16_t*>(data);
    const size_t count = size / sizeof(char16_t);
    size_t length = 0;
    while (length < count && units[length] != 0) ++length;
    return length * sizeof(char16_t);
  }
  const void* end = std::memchr(data, 0, size);
  return end ? size_t(static_cast<const char*>(end) - static_cast<const char*>(data)) : size;
}

// A copy of the open clipboard's data in that format.
ClipboardCopy CopyFromOpenClipboard(unsigned format) {
  ClipboardCopy copy = {ClipboardRead::Nothing, nullptr, 0};
  size_t available = 0;
  const void* data = PlatGetClipboardData(format, &available);
  const size_t bytes = data ? TextBytes(format, data, available) : 0;
  if (bytes > 0 && bytes <= MaxClipboardBytes) {
    char* block = static_cast<char*>(AllocOrAbort(bytes + sizeof(char16_t)));
    if (block) {
      std::memcpy(block, data, bytes);
      std::memset(block + bytes, 0, sizeof(char16_t));
      copy = {ClipboardRead::Copied, block, uint32_t(bytes)};
    } else {
      copy.result = ClipboardRead::NoMemory;
    }
  }
  return copy;
}

}  // namespace

ClipboardCopy ReadClipboardText(unsigned format) {
  if (format == 0) format = PlatCfUnicodeText;
  if (!PlatOpenClipboard(nullptr)) return {ClipboardRead::Nothing, nullptr, 0};
  const ClipboardCopy copy = CopyFromOpenClipboard(format);
  PlatCloseClipboard();
  return copy;
}

ClipboardHeld ReadClipboardHeld(WithRtf rtf) {
  ClipboardHeld held;
  if (!PlatOpenClipboard(nullptr)) return held;
  held.text = CopyFromOpenClipboard(PlatCfUnicodeText);
  if (held.text.result != ClipboardRead::NoMemory && rtf == WithRtf::Yes)
    held.rtf = CopyFromOpenClipboard(PlatRegisterClipboardFormat(RtfClipboardFormatName));
  if (PlatClipboardOwnerAnswer() == PlatClipboardOwner::Silent) held.held = HeldContents::OwnerSilent;
  PlatCloseClipboard();
  return held;
}
