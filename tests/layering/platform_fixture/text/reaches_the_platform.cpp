// A text file that is read, never built, by the layering check's test of the
// platform headers: each include below keeps or breaks the folder's list.
#include "platform/heap.h"
#include "platform/drawing.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
