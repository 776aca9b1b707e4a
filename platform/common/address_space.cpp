#include "platform/common/address_space.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstddef>

namespace {

// What the window's start adds to the address space of a process that has just
// begun, with one heap for all threads: at most 112 MB measured (Qt 6.4 on X
// with a window of 1900x1000 pixels: its painting threads, 8 MB of stack each,
// and fontconfig), with room to spare for a machine that gives Qt's painting
// one thread more.
constexpr size_t WindowStartBytes = size_t(150) << 20;
// A run without a window: about 12 MB measured (fontconfig, which wrote a font
// cache without the fonts it could not open when given less), with room to
// spare for a larger screenshot.
constexpr size_t HeadlessStartBytes = size_t(40) << 20;

bool AddressSpaceLimited() {
  struct rlimit limit = {};
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

}  // namespace

void FitHeapsToAddressLimit() {
  if (AddressSpaceLimited()) mallopt(M_ARENA_MAX, 1);
}

bool RoomToStart(StartKind kind) {
  const size_t bytes = kind == StartKind::Window ? WindowStartBytes : HeadlessStartBytes;
  // Asked for and given back untouched: it costs no memory, and fails exactly
  // when the limit (or a strict commitment count) leaves less room.
  void* room = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, bytes);
  return true;
}
