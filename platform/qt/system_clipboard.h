#pragma once
// The desktop's clipboard behind the window system's in-memory one: Unicode
// text as text/plain (UTF-8 on the desktop, UTF-16 in memory), RTF under
// "text/rtf", "application/rtf" and "Rich Text Format".
//
//   const PlatFrontEnd kQt = {..., .clipboardRead = ReadSystemClipboard,
//                                  .clipboardChanged = WriteSystemClipboard};

#include "platform/clipboard.h"

// Fills ClipboardData() from the desktop's clipboard, whoever put it there. A
// clipboard whose owner does not answer within a second reads as empty: Silent.
[[nodiscard]] PlatClipboardOwner ReadSystemClipboard();
// Puts ClipboardData() on the desktop's clipboard, replacing what it held.
void WriteSystemClipboard();
// Offers the text as the desktop's primary selection where it has one (X11);
// an empty text withdraws the reader's.
void OfferSystemPrimarySelection(const char16_t* text);
