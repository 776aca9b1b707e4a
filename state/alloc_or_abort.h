#pragma once
// Allocation whose failure ends the run: the user is told, the state is saved and
// the quit message posted. The caller must then give up what it was doing.
//
//   SetRunEnd(SaveStateAndQuit);   // once, by the shell at start
//   char* block = static_cast<char*>(AllocOrAbort(size));
//   if (!block) return;          // the run is ending
//   ... PlatFree(block);

#include <cstddef>

// A block of that size, uninitialised; none once memory has run out.
void* AllocOrAbort(size_t bytes);

// What ends the run when memory runs out: the shell's save-and-quit, which lives
// above every folder that allocates. Until one is set (a test of a single folder)
// the run ends by marking it ending and posting the quit message.
void SetRunEnd(void (*endRun)());
