#pragma once
// One reader per user: the running copy listens on a local socket in the user's
// runtime folder; a second start asks it for its main window and sends it
// commands through a stand-in window record.
//
// Requests, one line each (anything else is ignored):
//   FIND <class>\t<title>   -> "FOUND 1" (in front) / "FOUND 0" / "NONE"
//   MESSAGE <number> <wParam>  (number 273: a command; 1023: close) -> "OK"
//   FORWARD                 -> brings the window forward, "OK"

#include <string>

#include "platform/platform.h"

// Listens unless another copy already does; a socket left by a killed copy is
// removed and taken over.
void InstanceListen();
void InstanceStop();
// The socket's path ("" when no safe folder could be had).
std::string InstanceSocketPath();
// Asks the running copy for a window; a stand-in record, or none.
PlatWindow InstanceFindWindow(const char16_t* className, const char16_t* title);
void InstanceBringForward();
