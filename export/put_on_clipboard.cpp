// Placing the lesson's text on the clipboard. Every block is made before the
// clipboard is opened for writing, so a failure leaves the clipboard as it was.

#include <cstring>

#include "export/clipboard_export.h"
#include "export/rtf_writer.h"
#include "platform/clipboard.h"
#include "platform/heap.h"

const char16_t RtfClipboardFormatName[] = u"Rich Text Format";

namespace {

// Code bases above this hold Unicode letters, which word processors get as RTF.
constexpr int32_t RtfCodeBaseAbove = 256;

struct ClipboardItem {
  unsigned format;
  void* block;
};

size_t UnitCount(const char16_t* text) {
  size_t count = 0;
  while (text[count] != 0) ++count;
  return count;
}

// The clipboard's Unicode text (when appending) with the new text and its
// terminator directly behind it.
// Nothing to append to when copying.
ClipboardCopy ExistingText(unsigned format, ClipboardMode mode) {
  if (mode == ClipboardMode::Replace) return {ClipboardRead::Nothing, nullptr, 0};
  return ReadClipboardText(format);
}

void* MakeTextBlock(const char16_t* text, ClipboardMode mode) {
  const ClipboardCopy held = ExistingText(PlatCfUnicodeText, mode);
  // No memory for the copy: the clipboard stays as it is.
  if (held.result == ClipboardRead::NoMemory) return nullptr;
  void* existing = held.data;
  const uint32_t existingSize = held.size;
  const size_t textBytes = (UnitCount(text) + 1) * sizeof(char16_t);
  auto* block = static_cast<char*>(PlatClipboardAlloc(existingSize + textBytes));
  if (block) {
    if (existingSize > 0) std::memcpy(block, existing, existingSize);
    std::memcpy(block + existingSize, text, textBytes);
  }
  PlatFree(existing);
  return block;
}

// A fresh RTF document of the text, or, when appending, the clipboard's RTF
// document with the text spliced in.
void* MakeRtfBlock(const char16_t* text, ClipboardMode mode) {
  const ClipboardCopy held =
      ExistingText(PlatRegisterClipboardFormat(RtfClipboardFormatName), mode);
  // No memory for the copy: the clipboard stays as it is.
  if (held.result == ClipboardRead::NoMemory) return nullptr;
  auto* existing = static_cast<char*>(held.data);
  const uint32_t existingSize = held.size;
  char* body = BuildRtf(text);
  char* block = nullptr;
  if (body) {
    const auto bodyLength = uint32_t(std::strlen(body));
    const uint32_t size = RtfDocumentSize(existing, existingSize, bodyLength);
    block = static_cast<char*>(PlatClipboardAlloc(size));
    // The size has room to spare; the spare bytes go to other programs too, so
    // they are zeros rather than whatever the memory held.
    if (block) {
      std::memset(block, 0, size);
      WriteRtfDocument(block, existing, existingSize, body, bodyLength);
    }
  }
  PlatFree(body);
  PlatFree(existing);
  return block;
}

// Replaces the clipboard's contents with the items, which it takes over; when
// it cannot be opened the items are freed and the clipboard keeps what it had.
ClipboardPlacement PlaceOnClipboard(const ClipboardItem* items, size_t count) {
  if (!PlatOpenClipboard(nullptr)) {
    for (size_t i = 0; i < count; ++i) PlatClipboardFree(items[i].block);
    return ClipboardPlacement::Refused;
  }
  PlatEmptyClipboard();
  ClipboardPlacement placed = ClipboardPlacement::Placed;
  for (size_t i = 0; i < count; ++i) {
    if (PlatSetClipboardData(items[i].format, items[i].block)) continue;
    PlatClipboardFree(items[i].block);
    placed = ClipboardPlacement::Refused;
  }
  PlatCloseClipboard();
  return placed;
}

}  // namespace

ClipboardPlacement PutTextOnClipboard(const char16_t* text, int32_t codeBase, ClipboardMode mode) {
  if (codeBase > RtfCodeBaseAbove) return PutRtfOnClipboard(text, mode);
  void* block = MakeTextBlock(text, mode);
  if (!block) return ClipboardPlacement::Refused;
  const ClipboardItem item = {PlatCfUnicodeText, block};
  return PlaceOnClipboard(&item, 1);
}

ClipboardPlacement PutRtfOnClipboard(const char16_t* text, ClipboardMode mode) {
  void* rtf = MakeRtfBlock(text, mode);
  void* plain = rtf ? MakeTextBlock(text, mode) : nullptr;
  if (!plain) {
    PlatClipboardFree(rtf);
    return ClipboardPlacement::Refused;
  }
  const ClipboardItem items[] = {
      {PlatRegisterClipboardFormat(RtfClipboardFormatName), rtf},
      {PlatCfUnicodeText, plain},
  };
  return PlaceOnClipboard(items, 2);
}
