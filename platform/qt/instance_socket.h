#pragma once
// One reader per user: the running copy listens on a local socket in a folder
// only the user can change (see platform/instance/instance_folder.h); a second
// start asks it for its main window and sends it commands through a stand-in
// window record. The lines exchanged are in platform/instance/instance_request.h.

#include <string>

#include "platform/platform.h"

// Listens unless another copy already does; a socket left by a killed copy is
// removed and taken over. Says on standard error when no safe folder exists.
void InstanceListen();
void InstanceStop();
// The socket's path ("" when no safe folder could be had).
std::string InstanceSocketPath();
// Asks the running copy for a window; a stand-in record, or none.
PlatWindow InstanceFindWindow(const char16_t* className, const char16_t* title);
void InstanceBringForward();
