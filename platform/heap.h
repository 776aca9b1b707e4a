#pragma once
// The heap the reader allocates from, for every folder that allocates.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstddef>

// Heap. PlatAlloc returns none when memory is short; PlatFree takes none too.

void* PlatAlloc(size_t bytes);
void PlatFree(void* block);
