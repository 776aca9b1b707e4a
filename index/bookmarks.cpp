#include "index/bookmarks.h"

#include "platform/heap.h"

bool IsListed(const BookmarkList& list, uint16_t lesson) {
  if (!list.numbers) return false;
  for (uint16_t i = 0; i < list.count; ++i) {
    if (list.numbers[i] == lesson) return true;
  }
  return false;
}

BookmarkChange AddBookmark(BookmarkList* list, uint16_t lesson) {
  if (IsListed(*list, lesson)) return BookmarkChange::Unchanged;
  const uint16_t count = list->count;
  if (count == UINT16_MAX) return BookmarkChange::Unchanged;
  uint16_t* lessons = static_cast<uint16_t*>(PlatAlloc(sizeof(uint16_t) * (count + 2u)));
  if (!lessons) return BookmarkChange::Unchanged;
  for (uint16_t i = 0; i < count; ++i) lessons[i] = list->numbers[i];
  PlatFree(list->numbers);
  lessons[count] = lesson;
  lessons[count + 1] = 0;
  list->numbers = lessons;
  list->count = count + 1;
  return BookmarkChange::Changed;
}

BookmarkChange RemoveBookmark(BookmarkList* list, uint16_t lesson) {
  uint16_t* numbers = list->numbers;
  if (!numbers) return BookmarkChange::Unchanged;
  uint16_t kept = 0;
  for (uint16_t i = 0; i < list->count; ++i) {
    if (numbers[i] != lesson) numbers[kept++] = numbers[i];
  }
  numbers[kept] = 0;
  const bool changed = kept != list->count;
  list->count = kept;
  return changed ? BookmarkChange::Changed : BookmarkChange::Unchanged;
}
