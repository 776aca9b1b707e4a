#pragma once
// Bookmarks: the list of bookmarked lessons in AppState (BookmarkList, ended by
// 0, BookmarkCount numbers) and the bookmark group put at the head of the index.
//
//   ToggleBookmark(IsBookmarked(AppState.Lesson));   // the Bookmark command
//   uint8_t* entries = MergeBookmarks(LoadLesson(IndexLessonNumber, nullptr));
//
// The group, in the index entry format: a header (id 0x8877, style 0xC1, level
// 1, title "jiyu"), one entry per bookmark that the index has an entry for
// (id lesson OR 0x4000, style 0x81, level 2, the index entry's title), then the
// five 0 bytes that end an entry list.

#include <cstdint>

extern const char16_t RemoveBookmarkQuestion[];
extern const char16_t BookmarkCaption[];

// Appends AppState.Lesson unless it is listed; without memory nothing changes.
void AddBookmark();

// Drops every occurrence of AppState.Lesson; the list keeps its buffer, also
// when it becomes empty.
void RemoveBookmark();

// Adds the current lesson, or removes it after asking (unless the user chose not
// to be asked again: the answer Cancel, which also removes).
void ToggleBookmark(bool bookmarked);

// The entry list for the index dialog: the index itself, or, with bookmarks, a
// new list of the bookmark group followed by the index (which is then freed).
// Takes none; returns none only when given none and there are no bookmarks.
uint8_t* MergeBookmarks(uint8_t* index);

// A new entry list holding the bookmark group, or none without memory.
uint8_t* BuildBookmarkGroup(const uint8_t* index);

// With `out` none: the bytes of the group without its end. With `out`: writes
// the group and its end, and returns the same count.
uint32_t WriteBookmarkGroup(const uint8_t* index, uint8_t* out);

// A new list of the first list's entries then the second's; both are freed.
// With one of them none, the other is returned as it is. Without memory the
// first is freed and the second returned.
uint8_t* ConcatEntryLists(uint8_t* first, uint8_t* second);
