#pragma once
// The index entry list: entries one after another, each
//
//   u16 id (little-endian), u8 style, u8 level, BookCode title, 0
//
// ended by the first entry whose style byte is 0. Lists built in memory end with
// five 0 bytes; the index resource arrives with the loader's zero padding, which
// also ends a list cut short.
//
//   uint32_t at = 0;
//   IndexEntry entry;
//   while (NextIndexEntry(list, &at, &entry)) ... entry.id, entry.title
//
// Id: 0x8000 a group, 0x4000 opens lesson (id AND 0x3FFF), else a group number.
// Style: AND 0x1F the font key, 0x40 open (groups), 0x80 shown.

#include <cstdint>

#include "text/book_code.h"

constexpr uint16_t IdGroup = 0x8000;
constexpr uint16_t IdLesson = 0x4000;
constexpr uint16_t IdNumberMask = 0x3FFF;
constexpr uint8_t EntryOpen = 0x40;
constexpr uint8_t EntryShown = 0x80;
constexpr int LevelIndent = 13;
constexpr uint32_t EntryHeaderSize = 4;
constexpr uint32_t EntryListEndSize = 5;

struct IndexEntry {
  uint16_t id;
  uint8_t style;
  uint8_t level;
  const BookCode* title;  // 0-terminated, inside the list
  uint32_t titleLength;
  uint32_t offset;        // of the entry's id word
  uint32_t titleOffset;   // offset + 4
};

// Reads the entry at *offset; on success moves *offset to the next entry and
// returns true. Returns false at the end entry (style 0).
bool NextIndexEntry(const uint8_t* list, uint32_t* offset, IndexEntry* entry);

// Bytes of the entries before the end entry (title length + 5 each).
uint32_t EntryListLength(const uint8_t* list);
