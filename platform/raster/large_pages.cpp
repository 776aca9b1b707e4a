// Large pages through madvise where the system offers them.

#include "platform/raster/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

void RasterPreferLargePages(void* block, size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t LargePage = uintptr_t(2) << 20;
  const uintptr_t first = (uintptr_t(block) + LargePage - 1) & ~(LargePage - 1);
  const uintptr_t end = (uintptr_t(block) + bytes) & ~(LargePage - 1);
  // A refused hint changes nothing but the speed: its result is not needed.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}
