// A shell file that is read, never built, by the layering check's test of the
// platform headers: each include below keeps or breaks the folder's list.
#include "platform/platform.h"
#include "platform/windows.h"
#include "platform/heap.h"
