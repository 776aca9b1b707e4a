#pragma once
// The bookmarked lessons in list order: `count` lesson numbers, then a 0. The
// numbers live in a block from AllocOrAbort that the list's owner frees with
// PlatFree; none means no list at all (a list emptied by hand keeps its block).
//
//   BookmarkList bookmarks = ReadStoredBookmarks();
//   for (uint16_t i = 0; i < bookmarks.count; ++i) use(bookmarks.numbers[i]);

#include <cstdint>

struct BookmarkList {
  uint16_t* numbers = nullptr;
  uint16_t count = 0;
};
