// The general allocator, with a switch that lets a test make one allocation fail.

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/platform.h"
#include "platform/testing.h"

namespace {
int g_successesBeforeFailure = -1;  // -1: no failure planned
long g_liveBlocks = 0;
long g_allocations = 0;  // successful ones since the last reset
}  // namespace

void* PlatAlloc(size_t bytes) {
  if (g_successesBeforeFailure == 0) {
    g_successesBeforeFailure = -1;
    return nullptr;
  }
  if (g_successesBeforeFailure > 0) --g_successesBeforeFailure;
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block) {
    ++g_liveBlocks;
    ++g_allocations;
  }
  return block;
}

void PlatFree(void* block) {
  if (!block) return;
  --g_liveBlocks;
  std::free(block);
}

void PlatTestFailAllocation(int successes) { g_successesBeforeFailure = successes; }
long PlatTestLiveAllocations() { return g_liveBlocks; }
long PlatTestAllocations() { return g_allocations; }
void PlatTestResetHeap() {
  g_successesBeforeFailure = -1;
  g_allocations = 0;
}

void PlatHeapGiveBackFreed() {
#if defined(__GLIBC__)
  // Whether any page was given back is not needed.
  (void)malloc_trim(0);
#endif
}
