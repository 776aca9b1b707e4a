#include "settings/stored_bookmarks.h"

#include <cstdint>

#include "platform/heap.h"
#include "settings/registry_settings.h"
#include "state/alloc_or_abort.h"

BookmarkList ReadStoredBookmarks() {
  uint32_t size = 0;
  uint8_t* bytes = ReadSettingBytesSized(u"Bookmarks", nullptr, &size);
  if (!bytes) return {};
  uint32_t numbers = size / 2;
  if (numbers == 0) {
    // Too short to hold even the closing 0: an empty list.
    PlatFree(bytes);
    bytes = static_cast<uint8_t*>(AllocOrAbort(2));
    if (!bytes) return {};
    bytes[0] = bytes[1] = 0;
    numbers = 1;
  }
  // The stored numbers are little-endian; the list ends at its first 0, and the
  // last number within the size is the 0 when none comes before it.
  uint16_t* list = reinterpret_cast<uint16_t*>(bytes);
  uint32_t at = 0;
  for (; at + 1 < numbers; ++at) {
    list[at] = uint16_t(bytes[2 * at] | bytes[2 * at + 1] << 8);
    if (list[at] == 0) break;
  }
  list[at] = 0;
  uint16_t count = uint16_t(at > 0xFFFF ? 0xFFFF : at);
  list[count] = 0;
  return {list, count};
}

void WriteStoredBookmarks(const BookmarkList& bookmarks) {
  if (!bookmarks.numbers) {
    const uint8_t none[2] = {0, 0};
    WriteSettingBytes(u"Bookmarks", none, 2);
    return;
  }
  uint32_t numbers = uint32_t(bookmarks.count) + 1;
  // A list of the book's lessons fits on the stack, so saving it never depends on
  // memory being left; only a list grown longer by hand needs the heap.
  uint8_t local[2 * 128];
  uint8_t* bytes = numbers * 2 <= sizeof local ? local : static_cast<uint8_t*>(PlatAlloc(numbers * 2));
  if (!bytes) return;
  for (uint32_t at = 0; at < numbers; ++at) {
    uint16_t lesson = at < bookmarks.count ? bookmarks.numbers[at] : 0;
    bytes[2 * at] = uint8_t(lesson);
    bytes[2 * at + 1] = uint8_t(lesson >> 8);
  }
  WriteSettingBytes(u"Bookmarks", bytes, numbers * 2);
  if (bytes != local) PlatFree(bytes);
}

void FreeBookmarks(BookmarkList& bookmarks) {
  PlatFree(bookmarks.numbers);
  bookmarks = {};
}

bool IsBookmarked(const BookmarkList& bookmarks, uint16_t lesson) {
  if (!bookmarks.numbers) return false;
  for (const uint16_t* at = bookmarks.numbers; *at != 0; ++at)
    if (*at == lesson) return true;
  return false;
}
