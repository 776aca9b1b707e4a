#include "settings/key_text.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/registry.h"

namespace {

// Needs a capacity of at least 1; a null fallback gives empty text and a long one is cut.
void CopyFallback(const char16_t* fallback, char16_t* out, size_t capacity) {
  size_t n = 0;
  for (; fallback && fallback[n] && n + 1 < capacity; ++n) out[n] = fallback[n];
  out[n] = 0;
}

}  // namespace

bool ReadKeyText(const char16_t* keyPath, const char16_t* name, const char16_t* fallback,
                 char16_t* out, size_t capacity) {
  if (!out || capacity == 0) return false;
  CopyFallback(fallback, out, capacity);
  PlatRegKey key;
  if (PlatRegOpenKey(keyPath, &key) != PlatRegOk) return false;
  uint32_t type = 0, size = 0;
  bool used = false;
  if (PlatRegQueryValue(key, name, &type, nullptr, &size) == PlatRegOk && type == PlatRegText &&
      size >= sizeof(char16_t) && size <= capacity * sizeof(char16_t)) {
    std::vector<char16_t> text(size / sizeof(char16_t) + 1, 0);
    uint32_t got = size;
    if (PlatRegQueryValue(key, name, &type, text.data(), &got) == PlatRegOk) {
      // Up to the first zero: the stored terminator, or an early one.
      size_t n = 0;
      while (n < got / sizeof(char16_t) && text[n]) ++n;
      // Text filling all units without a zero passes the size test but fails here, as does an
      // empty value.
      if (n > 0 && n < capacity) {
        std::memcpy(out, text.data(), n * sizeof(char16_t));
        out[n] = 0;
        used = true;
      }
    }
  }
  PlatRegCloseKey(key);
  return used;
}
