#pragma once
// The Bookmark command: bookmarks the current lesson, or removes its bookmark
// after asking, writes the list to the settings at once and sets the menu's
// check mark.
//
//   BookmarkCurrentLesson(window);

#include "platform/handles.h"

void BookmarkCurrentLesson(PlatWindow window);
