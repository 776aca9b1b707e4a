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

// What an Append adds to (nothing for a Copy): read before any block is made.
ClipboardHeld HeldFor(ClipboardMode mode, WithRtf rtf) {
  if (mode == ClipboardMode::Replace) return {};
  return ReadClipboardHeld(rtf);
}

bool OutOfMemory(const ClipboardHeld& held) {
  return held.text.result == ClipboardRead::NoMemory || held.rtf.result == ClipboardRead::NoMemory;
}

void FreeHeld(const ClipboardHeld& held) {
  PlatFree(held.text.data);
  PlatFree(held.rtf.data);
}

// The clipboard's Unicode text (when appending) with the new text and its
// terminator directly behind it.
void* MakeTextBlock(const char16_t* text, const ClipboardCopy& existing) {
  const size_t textBytes = (UnitCount(text) + 1) * sizeof(char16_t);
  auto* block = static_cast<char*>(PlatClipboardAlloc(existing.size + textBytes));
  if (block) {
    if (existing.size > 0) std::memcpy(block, existing.data, existing.size);
    std::memcpy(block + existing.size, text, textBytes);
  }
  return block;
}

// A fresh RTF document of the text, or, when appending, the clipboard's RTF
// document with the text spliced in.
void* MakeRtfBlock(const char16_t* text, const ClipboardCopy& existingRtf) {
  const auto* existing = static_cast<const char*>(existingRtf.data);
  const uint32_t existingSize = existingRtf.size;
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

ClipboardPut PutTextOnClipboard(const char16_t* text, int32_t codeBase, ClipboardMode mode) {
  if (codeBase > RtfCodeBaseAbove) return PutRtfOnClipboard(text, mode);
  const ClipboardHeld held = HeldFor(mode, WithRtf::No);
  // No memory for the copy of what it holds: the clipboard stays as it is.
  void* block = OutOfMemory(held) ? nullptr : MakeTextBlock(text, held.text);
  FreeHeld(held);
  if (!block) return {ClipboardPlacement::Refused, held.held};
  const ClipboardItem item = {PlatCfUnicodeText, block};
  return {PlaceOnClipboard(&item, 1), held.held};
}

ClipboardPut PutRtfOnClipboard(const char16_t* text, ClipboardMode mode) {
  const ClipboardHeld held = HeldFor(mode, WithRtf::Yes);
  void* rtf = OutOfMemory(held) ? nullptr : MakeRtfBlock(text, held.rtf);
  void* plain = rtf ? MakeTextBlock(text, held.text) : nullptr;
  FreeHeld(held);
  if (!plain) {
    PlatClipboardFree(rtf);
    return {ClipboardPlacement::Refused, held.held};
  }
  const ClipboardItem items[] = {
      {PlatRegisterClipboardFormat(RtfClipboardFormatName), rtf},
      {PlatCfUnicodeText, plain},
  };
  return {PlaceOnClipboard(items, 2), held.held};
}
