#pragma once
// Bookmarks: a list of bookmarked lessons, and the bookmark group put at the
// head of the index. The list is the caller's (the shell keeps the one of the
// run); asking before a removal is the caller's too.
//
//   BookmarkList list = {numbers, count};            // state/bookmark_list.h
//   if (AddBookmark(&list, 3) == BookmarkChange::Changed) ... store it
//   uint8_t* entries = MergeBookmarks(list, LoadLesson(IndexLessonNumber, nullptr));
//
// The group, in the index entry format: a header (id 0x8877, style 0xC1, level
// 1, title "jiyu"), one entry per bookmark that the index has an entry for
// (id lesson OR 0x4000, style 0x81, level 2, the index entry's title), then the
// five 0 bytes that end an entry list.

#include <cstdint>

#include "state/bookmark_list.h"

enum class [[nodiscard]] BookmarkChange { Changed, Unchanged };

bool IsListed(const BookmarkList& list, uint16_t lesson);

// Appends `lesson` unless it is listed, in a new block (the old one is freed);
// without memory nothing changes.
BookmarkChange AddBookmark(BookmarkList* list, uint16_t lesson);

// Drops every occurrence of `lesson`; the list keeps its block, also when it
// becomes empty.
BookmarkChange RemoveBookmark(BookmarkList* list, uint16_t lesson);

// The entry list for the index dialog: the index itself, or, with bookmarks, a
// new list of the bookmark group followed by the index (which is then freed).
// Takes none; returns none only when given none and there are no bookmarks.
uint8_t* MergeBookmarks(const BookmarkList& list, uint8_t* index);

// A new entry list holding the bookmark group, or none without memory.
uint8_t* BuildBookmarkGroup(const BookmarkList& list, const uint8_t* index);

// With `out` none: the bytes of the group without its end. With `out`: writes
// the group and its end, and returns the same count.
uint32_t WriteBookmarkGroup(const BookmarkList& list, const uint8_t* index, uint8_t* out);

// A new list of the first list's entries then the second's; both are freed.
// With one of them none, the other is returned as it is. Without memory the
// first is freed and the second returned.
uint8_t* ConcatEntryLists(uint8_t* first, uint8_t* second);
