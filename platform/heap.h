#pragma once
// The heap the reader allocates from, for every folder that allocates.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstddef>

// Heap. PlatAlloc returns none when memory is short; PlatFree takes none too.

void* PlatAlloc(size_t bytes);
void PlatFree(void* block);

// Blocks of a megabyte and more (window surfaces, Qt's window store) are
// mapped from the system each on its own and given back the moment they are
// freed. Without this the C library starts to keep such blocks in its heap
// after the first is freed, and a window resized many times holds on to the
// memory of sizes it no longer has. Called once, first thing in the program.
void PlatHeapGiveBackLargeBlocks();
