#include "settings/registry_settings.h"

#include <cstring>
#include <string>

#include "platform/heap.h"
#include "platform/registry.h"
#include "state/alloc_or_abort.h"

namespace {

// Opens the per-book key with full access, creating it when missing.
bool OpenForWriting(PlatRegKey* key) { return PlatRegCreateKey(PerBookKey, key) == PlatRegOk; }

bool WriteValue(const char16_t* name, uint32_t type, const void* data, uint32_t size) {
  PlatRegKey key;
  if (!OpenForWriting(&key)) return false;
  bool written = PlatRegSetValue(key, name, type, data, size) == PlatRegOk;
  PlatRegCloseKey(key);
  return written;
}

// Reads a value of any type into a new block of `room` bytes for every stored byte
// (at least `extra` more), zero-filled beyond the data. Returns none when absent.
uint8_t* ReadValue(const char16_t* name, uint32_t room, uint32_t extra, uint32_t* type,
                   uint32_t* size) {
  PlatRegKey key;
  if (PlatRegOpenKey(PerBookKey, &key) != PlatRegOk) return nullptr;
  uint32_t stored = 0;
  if (PlatRegQueryValue(key, name, type, nullptr, &stored) != PlatRegOk) {
    PlatRegCloseKey(key);
    return nullptr;
  }
  uint32_t capacity = stored * room + extra;
  uint8_t* block = static_cast<uint8_t*>(AllocOrAbort(capacity == 0 ? 1 : capacity));
  if (!block) {
    PlatRegCloseKey(key);
    return nullptr;
  }
  std::memset(block, 0, capacity == 0 ? 1 : capacity);
  uint32_t got = capacity;
  bool read = PlatRegQueryValue(key, name, type, block, &got) == PlatRegOk;
  PlatRegCloseKey(key);
  if (!read) {
    PlatFree(block);
    return nullptr;
  }
  *size = got;
  return block;
}

}  // namespace

uint32_t ReadKeyDword(const char16_t* keyPath, const char16_t* name, uint32_t fallback) {
  PlatRegKey key;
  if (PlatRegOpenKey(keyPath, &key) != PlatRegOk) return fallback;
  uint32_t type = 0, size = 0;
  if (PlatRegQueryValue(key, name, &type, nullptr, &size) != PlatRegOk) {
    PlatRegCloseKey(key);
    return fallback;
  }
  if (type == PlatRegDword) {
    // Only a number of exactly 4 bytes is one; anything else gives the fallback.
    uint8_t bytes[4];
    size = sizeof bytes;
    bool read = PlatRegQueryValue(key, name, &type, bytes, &size) == PlatRegOk && size == 4;
    PlatRegCloseKey(key);
    if (!read) return fallback;
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
  }
  // Text: a buffer of twice the stored size, read as UTF-16 units.
  uint32_t capacity = size * 2;
  uint8_t* text = static_cast<uint8_t*>(AllocOrAbort(capacity == 0 ? 1 : capacity));
  if (!text) {
    PlatRegCloseKey(key);
    return fallback;
  }
  uint32_t got = capacity;
  bool read = PlatRegQueryValue(key, name, &type, text, &got) == PlatRegOk;
  PlatRegCloseKey(key);
  if (!read) {
    PlatFree(text);
    return fallback;
  }
  // Decimal digits, no sign and no check; unsigned arithmetic wraps like the
  // 32-bit number it becomes.
  uint32_t value = 0;
  for (uint32_t at = 0; at + 1 < got; at += 2) {
    uint32_t unit = uint32_t(text[at]) | uint32_t(text[at + 1]) << 8;
    if (unit == 0) break;
    value = value * 10 + (unit - 48);
  }
  PlatFree(text);
  return value;
}

uint32_t ReadSettingDword(const char16_t* name, uint32_t fallback) {
  return ReadKeyDword(PerBookKey, name, fallback);
}

bool WriteSettingDword(const char16_t* name, uint32_t value) {
  uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                      uint8_t(value >> 24)};
  return WriteValue(name, PlatRegDword, bytes, sizeof bytes);
}

char16_t* ReadSettingString(const char16_t* name) {
  uint32_t type = 0, size = 0;
  // Twice the stored size, and room for a terminator the stored text may lack.
  uint8_t* bytes = ReadValue(name, 2, 2, &type, &size);
  if (!bytes) return nullptr;
  // The units are little-endian in the store; put them in this machine's order.
  char16_t* text = reinterpret_cast<char16_t*>(bytes);
  for (uint32_t at = 0; at + 1 < size; at += 2) text[at / 2] = char16_t(bytes[at] | bytes[at + 1] << 8);
  text[size / 2] = 0;  // a last odd byte is not a unit
  return text;
}

bool WriteSettingString(const char16_t* name, const char16_t* text) {
  size_t units = std::char_traits<char16_t>::length(text) + 1;
  if (units > (1u << 30)) return false;
  // The reader's own texts (a face name, the module's path) fit on the stack, so
  // saving them never depends on memory being left.
  uint8_t local[2 * (ModulePathUnits + 1)];
  uint8_t* bytes = units * 2 <= sizeof local ? local : static_cast<uint8_t*>(PlatAlloc(units * 2));
  if (!bytes) return false;
  for (size_t at = 0; at < units; ++at) {
    bytes[2 * at] = uint8_t(text[at]);
    bytes[2 * at + 1] = uint8_t(text[at] >> 8);
  }
  bool written = WriteValue(name, PlatRegText, bytes, uint32_t(units * 2));
  if (bytes != local) PlatFree(bytes);
  return written;
}

uint8_t* ReadSettingBytes(const char16_t* name) {
  uint32_t type = 0, size = 0;
  return ReadValue(name, 1, 0, &type, &size);
}

uint8_t* ReadSettingBytesSized(const char16_t* name, uint8_t* fallback, uint32_t* size) {
  uint32_t type = 0, stored = 0;
  uint8_t* bytes = ReadValue(name, 1, 0, &type, &stored);
  if (!bytes) return fallback;
  if (size) *size = stored;
  return bytes;
}

bool WriteSettingBytes(const char16_t* name, const void* bytes, uint32_t length) {
  return WriteValue(name, PlatRegBytes, bytes, length);
}

bool WriteSettingByteString(const char16_t* name, const uint8_t* bytes) {
  size_t length = std::strlen(reinterpret_cast<const char*>(bytes)) + 1;
  return WriteSettingBytes(name, bytes, uint32_t(length));
}

void ReadSettingByteString(const char16_t* name, uint8_t* destination, uint32_t capacity) {
  uint32_t size = 0;
  uint8_t* bytes = ReadSettingBytesSized(name, nullptr, &size);
  if (!bytes) return;
  if (size > 0 && bytes[0] != 0 && capacity > 0) {
    uint32_t count = 0;
    while (count < size && count + 1 < capacity && bytes[count] != 0) ++count;
    std::memcpy(destination, bytes, count);
    destination[count] = 0;
  }
  PlatFree(bytes);
}
