#pragma once
// What the reader takes from its platform: opaque handles, message and resource
// numbers, and the operations the reader's folders call. Nothing else of a platform
// (no toolkit, font engine or operating-system header) is visible to the reader.
//
// Texts handed across are UTF-16 (char16_t), zero-terminated unless a count is given.
// Every operation is called on the one user-interface thread.
//
// Each concept has a header of its own (platform/heap.h, platform/drawing.h, ...);
// a folder of the reader includes only those it uses, as its PLATFORM list in
// CMake allows. This header gathers them all, for the backends, the program's
// main and the tests.

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/drawing.h"
#include "platform/handles.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/windows.h"
