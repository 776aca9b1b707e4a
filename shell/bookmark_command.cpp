#include "shell/bookmark_command.h"

#include "index/bookmarks.h"
#include "state/app_state.h"
#include "settings/stored_bookmarks.h"
#include "shell/navigation.h"

void BookmarkCurrentLesson(PlatWindow window) {
  const uint16_t before = AppState.BookmarkCount;
  ToggleBookmark(IsBookmarked({AppState.BookmarkList, AppState.BookmarkCount}, AppState.Lesson));
  // Stored now, not only at the end of the run: a run that ends by a crash or a
  // kill keeps the bookmarks the user made.
  if (AppState.BookmarkCount != before)
    WriteStoredBookmarks({AppState.BookmarkList, AppState.BookmarkCount});
  UpdateBookmarkCheck(window, true);
}
