#include "platform/heap.h"
#include "text/display_map.h"

namespace {
char16_t Mirrored(char16_t u) {
  switch (u) {
    case u'(': return u')';
    case u')': return u'(';
    case u'[': return u']';
    case u']': return u'[';
    case u'{': return u'}';
    case u'}': return u'{';
    default: return u;
  }
}
}  // namespace

int ReverseForDisplay(char16_t* units, int32_t count) {
  if (count <= 0) return 0;
  char16_t* work = static_cast<char16_t*>(PlatAlloc(sizeof(char16_t) * static_cast<size_t>(count)));
  if (!work) return 1;
  for (int32_t i = 0; i < count; ++i) work[i] = Mirrored(units[count - 1 - i]);
  for (int32_t i = 0; i < count; ++i) units[i] = work[i];
  PlatFree(work);
  return 0;
}
