// The bookmark group at the head of the index, and joining entry lists.

#include <cstring>

#include "index/bookmarks.h"
#include "index/index_entry.h"
#include "platform/heap.h"

namespace {

// Id 0x8877 (group 2167), style 0xC1 (shown, open, key 1), level 1, "jiyu".
constexpr uint8_t GroupHeader[] = {0x77, 0x88, 0xC1, 0x01, 'j', 'i', 'y', 'u', 0};
constexpr uint8_t BookmarkEntryStyle = 0x81;
constexpr uint8_t BookmarkEntryLevel = 2;

// Scans from the start and takes the first entry with this id; found is meaningful only when the
// result is true.
bool FindLessonEntry(const uint8_t* index, uint16_t id, IndexEntry* found) {
  uint32_t at = 0;
  while (NextIndexEntry(index, &at, found)) {
    if (found->id == id) return true;
  }
  return false;
}

}  // namespace

uint32_t WriteBookmarkGroup(const BookmarkList& list, const uint8_t* index, uint8_t* out) {
  uint32_t size = sizeof GroupHeader;
  if (out) {
    std::memcpy(out, GroupHeader, sizeof GroupHeader);
    out += sizeof GroupHeader;
  }
  const uint16_t* lessons = list.numbers;
  for (uint16_t i = 0; lessons && i < list.count && lessons[i] != 0; ++i) {
    const uint16_t id = uint16_t(lessons[i] | IdLesson);
    IndexEntry entry;
    if (!index || !FindLessonEntry(index, id, &entry)) continue;
    size += entry.titleLength + EntryListEndSize;
    if (!out) continue;
    *out++ = uint8_t(id & 0xFF);
    *out++ = uint8_t(id >> 8);
    *out++ = BookmarkEntryStyle;
    *out++ = BookmarkEntryLevel;
    std::memcpy(out, entry.title, entry.titleLength + 1);
    out += entry.titleLength + 1;
  }
  if (out) std::memset(out, 0, EntryListEndSize);
  return size;
}

uint8_t* BuildBookmarkGroup(const BookmarkList& list, const uint8_t* index) {
  // The size is kept whole: many numbers in a stored list could pass 16 bits.
  const uint32_t size = WriteBookmarkGroup(list, index, nullptr);
  uint8_t* group = static_cast<uint8_t*>(PlatAlloc(size + EntryListEndSize));
  if (!group) return nullptr;
  WriteBookmarkGroup(list, index, group);
  return group;
}

// Takes over both lists, and the caller keeps only the result. If the joined list cannot be
// allocated the first is dropped, which for MergeBookmarks means the index survives without its
// bookmark group.
uint8_t* ConcatEntryLists(uint8_t* first, uint8_t* second) {
  if (!second) return first;
  if (!first) return second;
  const uint32_t a = EntryListLength(first);
  const uint32_t b = EntryListLength(second);
  uint8_t* joined = static_cast<uint8_t*>(PlatAlloc(size_t(a) + b + EntryListEndSize));
  if (!joined) {
    PlatFree(first);
    return second;
  }
  std::memcpy(joined, first, a);
  // The second list starts right where the first one's entries end, so a reader runs on into it
  // and meets one end marker, after both.
  std::memcpy(joined + a, second, b);
  std::memset(joined + a + b, 0, EntryListEndSize);
  PlatFree(first);
  PlatFree(second);
  return joined;
}

uint8_t* MergeBookmarks(const BookmarkList& list, uint8_t* index) {
  if (!list.numbers || list.count == 0) return index;
  uint8_t* group = BuildBookmarkGroup(list, index);
  if (!group) return index;
  return ConcatEntryLists(group, index);
}
