#pragma once
// The heap the reader allocates from, for every folder that allocates.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstddef>

// Heap. PlatAlloc returns none when memory is short; PlatFree takes none too.

void* PlatAlloc(size_t bytes);
void PlatFree(void* block);

// Gives the system back the pages of freed blocks that the C library keeps
// for reuse. For after a burst of large frees: the library keeps a freed
// window-sized block in its heap once it has freed one before, so a window
// resized many times would hold the memory of sizes it no longer has.
void PlatHeapGiveBackFreed();
