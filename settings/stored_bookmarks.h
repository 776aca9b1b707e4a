#pragma once
// The bookmark list as the registry value "Bookmarks" holds it: little-endian
// 16-bit lesson numbers in list order, then 0. In memory it is a BookmarkList
// (state/bookmark_list.h): the same numbers, `count` of them before the 0.
//
//   BookmarkList bookmarks = ReadStoredBookmarks();
//   if (IsBookmarked(bookmarks, lesson)) ...
//   WriteStoredBookmarks(bookmarks);
//   FreeBookmarks(bookmarks);

#include <cstdint>

#include "state/bookmark_list.h"

// The stored list. A value of odd size, or one that does not end in 0, is cut at
// its first 0 within its size (or its last number becomes the 0). None when
// nothing is stored or no memory could be had.
[[nodiscard]] BookmarkList ReadStoredBookmarks();
// Stores the list, or the two bytes 0, 0 when it has no block. A failed write is
// ignored, as any other.
void WriteStoredBookmarks(const BookmarkList& bookmarks);
// Frees the list's block and leaves it empty.
void FreeBookmarks(BookmarkList& bookmarks);
// Whether `lesson` is in the list.
[[nodiscard]] bool IsBookmarked(const BookmarkList& bookmarks, uint16_t lesson);
