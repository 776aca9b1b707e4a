#pragma once
// The clipboard.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstddef>

#include "platform/handles.h"

// Clipboard. Data placed on it lives in clipboard memory: PlatClipboardAlloc gives
// a block, PlatSetClipboardData takes it over on success (the caller frees it with
// PlatClipboardFree on failure). The clipboard must be open for every operation.
//
//   void* block = PlatClipboardAlloc(bytes);   // fill it
//   if (PlatOpenClipboard(nullptr)) {
//     PlatEmptyClipboard();
//     if (!PlatSetClipboardData(PlatCfUnicodeText, block)) PlatClipboardFree(block);
//     PlatCloseClipboard();
//   }

enum PlatClipboardFormat : unsigned { PlatCfUnicodeText = 13 };

void* PlatClipboardAlloc(size_t bytes);
void PlatClipboardFree(void* block);
bool PlatOpenClipboard(PlatWindow owner);
bool PlatCloseClipboard();
bool PlatEmptyClipboard();
bool PlatSetClipboardData(unsigned format, void* block);
// The data in that format while the clipboard is open, with its size in bytes;
// none when it holds none.
const void* PlatGetClipboardData(unsigned format, size_t* size);
// A number for a named format (0xC000 and up), the same for the same name.
unsigned PlatRegisterClipboardFormat(const char16_t* name);

// Whether the program holding the desktop's clipboard answered when the reader
// read it in while the clipboard was last open (the first PlatGetClipboardData
// of that opening): Silent when it did not answer in time and the clipboard was
// taken as empty. Answered too when nothing had to be asked.
enum class PlatClipboardOwner { Answered, Silent };
[[nodiscard]] PlatClipboardOwner PlatClipboardOwnerAnswer();

// The text offered as the desktop's primary selection (on X11, what a middle
// click pastes elsewhere); none or an empty text withdraws it. A desktop
// without one keeps it only. PlatPrimarySelection gives what is offered now.
void PlatOfferPrimarySelection(const char16_t* text);
const char16_t* PlatPrimarySelection();
