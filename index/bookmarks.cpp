#include "index/bookmarks.h"

#include "platform/heap.h"
#include "platform/message_box.h"
#include "state/app_state.h"

const char16_t RemoveBookmarkQuestion[] = u"Remove Bookmark?\n\nCancel - Don't ask again";
const char16_t BookmarkCaption[] = u"Bookmark";

namespace {

bool IsListed(uint16_t lesson) {
  if (!AppState.BookmarkList) return false;
  for (uint16_t i = 0; i < AppState.BookmarkCount; ++i) {
    if (AppState.BookmarkList[i] == lesson) return true;
  }
  return false;
}

}  // namespace

void AddBookmark() {
  const uint16_t lesson = AppState.Lesson;
  if (IsListed(lesson)) return;
  const uint16_t count = AppState.BookmarkCount;
  if (count == UINT16_MAX) return;
  uint16_t* list = static_cast<uint16_t*>(PlatAlloc(sizeof(uint16_t) * (count + 2u)));
  if (!list) return;
  for (uint16_t i = 0; i < count; ++i) list[i] = AppState.BookmarkList[i];
  PlatFree(AppState.BookmarkList);
  list[count] = lesson;
  list[count + 1] = 0;
  AppState.BookmarkList = list;
  AppState.BookmarkCount = count + 1;
}

void RemoveBookmark() {
  uint16_t* list = AppState.BookmarkList;
  if (!list) return;
  uint16_t kept = 0;
  for (uint16_t i = 0; i < AppState.BookmarkCount; ++i) {
    if (list[i] != AppState.Lesson) list[kept++] = list[i];
  }
  list[kept] = 0;
  AppState.BookmarkCount = kept;
}

void ToggleBookmark(bool bookmarked) {
  if (!bookmarked) {
    AddBookmark();
    return;
  }
  if (!(AppState.SkipRemoveQuestion & 1)) {
    const int answer = PlatMessageBox(AppState.MainWindow, RemoveBookmarkQuestion,
                                      BookmarkCaption, PlatMbYesNoCancel);
    if (answer == PlatIdNo) return;
    // Cancel, or the box closed any other way: remove, and stop asking.
    if (answer != PlatIdYes) AppState.SkipRemoveQuestion |= 1;
  }
  RemoveBookmark();
}
