#pragma once
// Whether the program that holds the X clipboard answers at all: its list of
// formats asked for on an X connection of our own (x_clipboard_reader.h), so
// that waiting never blocks Qt's.
//
//   if (ProbeClipboardOwner(1000) == ClipboardOwner::Silent) ... treat as empty

enum class ClipboardOwner {
  None,     // nobody holds the clipboard
  Answers,  // its owner answered the request for its formats in time
  Silent,   // its owner did not answer in time
  Unknown,  // no X display could be asked
};

// Asks the owner for its list of formats and waits at most `timeoutMs`.
ClipboardOwner ProbeClipboardOwner(int timeoutMs);
