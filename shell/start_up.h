#pragma once
// The steps of the reader's start after the shared options are read: a second
// copy hands over to the first; the first loads its settings, registers its
// window class and creates and shows the main window.
//
//   PlatWindow main = StartInstance(PlatSwShowNormal);   // none: this copy ends

#include "platform/handles.h"

PlatWindow StartInstance(int showCommand);
void RegisterMainClass(PlatModule module, const char16_t* className);
