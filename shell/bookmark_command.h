#pragma once
// The Bookmark command: bookmarks the current lesson, or removes its bookmark
// after asking, writes the list to the settings at once and sets the menu's
// check mark. The list of the run is AppState's; HeldBookmarks and
// KeepBookmarks hand it to the index's operations and take it back.
//
//   BookmarkCurrentLesson(window);
//   uint8_t* entries = MergeBookmarks(HeldBookmarks(), index);

#include "index/bookmarks.h"
#include "platform/handles.h"

extern const char16_t RemoveBookmarkQuestion[];
extern const char16_t BookmarkCaption[];

void BookmarkCurrentLesson(PlatWindow window);

BookmarkList HeldBookmarks();
void KeepBookmarks(const BookmarkList& list);

// Asks "Remove Bookmark?" over `owner` unless the user chose not to be asked
// again. True to remove: Yes, and Cancel (or the box closed any other way),
// which also stops the question until the reader is started again.
bool RemovalConfirmed(PlatWindow owner);
