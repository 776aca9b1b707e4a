// The clipboard owner probe on X: the list of formats of the CLIPBOARD selection
// asked for on a connection of our own (x_clipboard_reader.cpp), and nothing more.

#include "platform/qt/clipboard_owner_probe.h"

#include "platform/qt/x_clipboard_reader.h"

ClipboardOwner ProbeClipboardOwner(int timeoutMs) {
  switch (ReadXClipboard(timeoutMs, XClipboardWant::FormatsOnly).state) {
    case XClipboardState::Empty: return ClipboardOwner::None;
    case XClipboardState::Read: return ClipboardOwner::Answers;
    case XClipboardState::Silent: return ClipboardOwner::Silent;
    case XClipboardState::Unknown: break;
  }
  return ClipboardOwner::Unknown;
}
