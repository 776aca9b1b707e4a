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

// Whether the run is ending: the run end has begun (MarkRunEnding), or memory ran
// out with none set. A shortage then is not shown again, and a caller that got
// no block knows the run is over rather than the one request refused.
[[nodiscard]] bool RunIsEnding();
// Said by the run end as it begins, so that it runs once.
void MarkRunEnding();
// A run that is not ending, with no run end set: the start of a run (or a test).
void ResetRunEnd();
