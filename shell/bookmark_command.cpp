#include "shell/bookmark_command.h"

#include "platform/message_box.h"
#include "settings/stored_bookmarks.h"
#include "shell/navigation.h"
#include "shell/reader_state.h"

const char16_t RemoveBookmarkQuestion[] = u"Remove Bookmark?\n\nCancel - Don't ask again";
const char16_t BookmarkCaption[] = u"Bookmark";

bool RemovalConfirmed(PlatWindow owner) {
  if (Reader.run.skipRemoveQuestion & 1) return true;
  // Escape and the close button answer No: a key that dismisses the question
  // keeps what the user bookmarked, and the question comes again next time.
  const int answer = PlatMessageBox(owner, RemoveBookmarkQuestion, BookmarkCaption,
                                    PlatMbYesNoCancel | PlatMbDismissIsNo);
  switch (answer) {
    case PlatIdYes: return true;
    case PlatIdCancel:
      // Cancel: remove, and stop asking until the next start.
      Reader.run.skipRemoveQuestion |= 1;
      return true;
    default: return false;  // No, or anything but a button that removes
  }
}

void BookmarkCurrentLesson(PlatWindow window) {
  BookmarkList& list = Reader.stored.bookmarks;
  const uint16_t lesson = Reader.stored.lesson;
  BookmarkChange change = BookmarkChange::Unchanged;
  if (!IsListed(list, lesson)) {
    change = AddBookmark(&list, lesson);
  } else if (RemovalConfirmed(Reader.windows.main)) {
    change = RemoveBookmark(&list, lesson);
  }
  // Stored now, not only at the end of the run: a run that ends by a crash or a
  // kill keeps the bookmarks the user made.
  if (change == BookmarkChange::Changed) WriteStoredBookmarks(list);
  UpdateBookmarkCheck(window, CheckMode::Set);
}
