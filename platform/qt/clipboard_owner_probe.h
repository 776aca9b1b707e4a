#pragma once
// Whether the program that holds the X clipboard answers at all, asked on an X
// connection of our own so that waiting never blocks Qt's. Qt's own clipboard
// requests wait five seconds each; asking first with a short limit keeps an
// Append from hanging on a program that has stopped.
//
//   if (ProbeClipboardOwner(1000) == ClipboardOwner::Silent) ... treat as empty

enum class ClipboardOwner {
  None,     // nobody holds the clipboard
  Answers,  // its owner answered the request for its formats in time
  Silent,   // its owner did not answer in time
  Unknown,  // no X display could be asked
};

// Asks the owner for its list of formats and waits at most `timeoutMs`. An
// owner that stayed silent is not waited on again for a while.
ClipboardOwner ProbeClipboardOwner(int timeoutMs);
