#pragma once
// Allocation whose failure ends the run: the user is told, the state is saved and
// the quit message posted. The caller must then give up what it was doing.
//
//   char* block = static_cast<char*>(AllocOrAbort(size));
//   if (!block) return;          // the run is ending
//   ... PlatFree(block);

#include <cstddef>

// A block of that size, uninitialised; none once memory has run out.
void* AllocOrAbort(size_t bytes);
