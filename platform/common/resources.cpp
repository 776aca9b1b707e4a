// Resource lookup: test overrides first, then the two embedded tables.

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

#include "platform/common/resource_table.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

// One test override. record.data points into bytes, so the two stay together in one list node. A
// hidden entry makes the lookup give none even when an embedded table has that type and number.
struct Override {
  PlatResourceRec record;
  std::vector<unsigned char> bytes;
  bool hidden;
};

// A list keeps each record's address stable while others are added.
std::list<Override>& Overrides() {
  static std::list<Override> overrides;
  return overrides;
}

const PlatResourceRec* FindIn(const PlatResourceRec* table, int count, int type, int id) {
  for (int i = 0; i < count; ++i) {
    if (table[i].type == type && table[i].id == id) return &table[i];
  }
  return nullptr;
}

}  // namespace

PlatResource PlatFindResource(int type, int id) {
  for (const Override& o : Overrides()) {
    // A match ends the search even when it is hidden, so the tables are not asked.
    if (o.record.type == type && o.record.id == id) return o.hidden ? nullptr : &o.record;
  }
  if (const PlatResourceRec* r = FindIn(kBinaryResources, kBinaryResourceCount, type, id)) return r;
  return FindIn(kTableResources, kTableResourceCount, type, id);
}

uint32_t PlatResourceSize(PlatResource resource) { return resource ? resource->size : 0; }

const void* PlatLoadResource(PlatResource resource) {
  if (!resource || !resource->loadable) return nullptr;
  return resource->data;
}

void PlatTestSetResource(int type, int id, const void* bytes, uint32_t size, bool loadable) {
  PlatTestHideResource(type, id);
  // PlatTestHideResource has just dropped the former override and put a blank one at the back,
  // which is filled in here.
  Override& o = Overrides().back();
  o.hidden = false;
  o.bytes.assign(static_cast<const unsigned char*>(bytes),
                 static_cast<const unsigned char*>(bytes) + size);
  // Keep a valid pointer for an empty resource.
  if (o.bytes.empty()) o.bytes.push_back(0);
  // Set last, because assign and push_back may move the buffer. An empty resource still reports
  // size 0, though bytes holds one.
  o.record = {type, id, o.bytes.data(), size, loadable};
}

void PlatTestHideResource(int type, int id) {
  auto& list = Overrides();
  // Keeps at most one override per type and number; a PlatResource got from the dropped one
  // dangles from here on.
  list.remove_if([&](const Override& o) { return o.record.type == type && o.record.id == id; });
  list.push_back(Override{{type, id, nullptr, 0, false}, {}, true});
}

void PlatTestResetResources() { Overrides().clear(); }
