/*
 * Walks the packed entries in place: each successful read steps past the title's 0, and the list
 * length is simply where that walk stops.
 */
#include "index/index_entry.h"

bool NextIndexEntry(const uint8_t* list, uint32_t* offset, IndexEntry* entry) {
  const uint32_t at = *offset;
  if (list[at + 2] == 0) return false;
  entry->id = uint16_t(list[at] | (list[at + 1] << 8));
  entry->style = list[at + 2];
  entry->level = list[at + 3];
  entry->offset = at;
  entry->titleOffset = at + EntryHeaderSize;
  entry->title = list + entry->titleOffset;
  uint32_t end = entry->titleOffset;
  while (list[end] != 0) ++end;
  entry->titleLength = end - entry->titleOffset;
  *offset = end + 1;
  return true;
}

uint32_t EntryListLength(const uint8_t* list) {
  uint32_t at = 0;
  IndexEntry entry;
  while (NextIndexEntry(list, &at, &entry)) {
  }
  return at;
}
