#pragma once
// The Bookmark command: bookmarks the current lesson, or removes its bookmark
// after asking, writes the list to the settings at once and sets the menu's
// check mark. The list is the run's stored one (Reader.stored.bookmarks).
//
//   BookmarkCurrentLesson(window);

#include "index/bookmarks.h"
#include "platform/handles.h"

extern const char16_t RemoveBookmarkQuestion[];
extern const char16_t BookmarkCaption[];

void BookmarkCurrentLesson(PlatWindow window);

// Asks "Remove Bookmark?" over `owner` unless the user chose not to be asked
// again. True to remove: Yes, and Cancel, which also stops the question until
// the reader is started again. No, and Escape or the box's close button (which
// answer No), keep the bookmark.
bool RemovalConfirmed(PlatWindow owner);
