#pragma once
// Index entry lists built in memory for tests: each entry as (id, style,
// level, title), then the five 0 bytes of the end, in a block from PlatAlloc so
// the code under test may own and free it.
//
//   uint8_t* list = MakeEntryList({{0x8001, 0xC1, 0, "ab"}, {0x4003, 0x81, 1, "c"}});

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"

struct FixtureEntry {
  uint16_t id;
  uint8_t style;
  uint8_t level;
  std::string title;
};

inline std::vector<uint8_t> EntryBytes(const std::vector<FixtureEntry>& entries) {
  std::vector<uint8_t> bytes;
  for (const FixtureEntry& e : entries) {
    bytes.push_back(uint8_t(e.id & 0xFF));
    bytes.push_back(uint8_t(e.id >> 8));
    bytes.push_back(e.style);
    bytes.push_back(e.level);
    bytes.insert(bytes.end(), e.title.begin(), e.title.end());
    bytes.push_back(0);
  }
  bytes.insert(bytes.end(), 5, 0);
  return bytes;
}

inline uint8_t* MakeEntryList(const std::vector<FixtureEntry>& entries) {
  std::vector<uint8_t> bytes = EntryBytes(entries);
  uint8_t* list = static_cast<uint8_t*>(PlatAlloc(bytes.size()));
  std::memcpy(list, bytes.data(), bytes.size());
  return list;
}
