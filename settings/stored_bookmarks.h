#pragma once
// The bookmark list as the registry value "Bookmarks" holds it: little-endian
// 16-bit lesson numbers in list order, then 0. In memory it is the same sequence in
// AppState.BookmarkList, BookmarkCount numbers before its 0.
//
//   LoadBookmarks();
//   if (IsBookmarked()) ...
//   SaveBookmarks(); FreeBookmarks();

// Reads the stored list. A value of odd size, or one that does not end in 0, is cut
// at its first 0 within its size (or its last number becomes the 0).
void LoadBookmarks();
// Stores the list held, or the two bytes 0, 0 when none is held.
void SaveBookmarks();
void FreeBookmarks();
// 1 when AppState.Lesson is in the list, else 0.
int IsBookmarked();
