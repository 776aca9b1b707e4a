#pragma once
// The X clipboard read on a connection of our own, with one deadline for the
// whole read: the list of formats, the text, the RTF, every part of an
// incremental transfer. Qt's own clipboard waits five seconds for each request,
// so an owner that answers slowly, or lists its formats and never sends them,
// would hold the reader up for many seconds; here it costs the deadline at most.
//
//   XClipboardRead read = ReadXClipboard(1000);
//   if (read.state == XClipboardState::Read && read.hasText) ... read.text (UTF-8)

#include <string>

enum class XClipboardState {
  Empty,   // nobody holds the clipboard
  Read,    // the owner answered in time (text and RTF as it offers them)
  Silent,  // the owner did not answer everything in time: taken as empty
  Unknown  // no X display could be asked
};

// What is read, at most.
constexpr size_t MaxXClipboardBytes = size_t(64) << 20;

struct XClipboardRead {
  XClipboardState state = XClipboardState::Unknown;
  bool hasText = false;
  std::string text;  // UTF-8
  bool hasRtf = false;
  std::string rtf;   // as the owner gave it
};

enum class XClipboardWant {
  FormatsOnly,  // only whether the owner answers the list of its formats
  Contents,     // the text and the RTF too
};

// Waits at most timeoutMs in all; a command reads the clipboard once.
[[nodiscard]] XClipboardRead ReadXClipboard(int timeoutMs, XClipboardWant want);
