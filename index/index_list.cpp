// Making the list and its row table.

#include <cstring>

#include "index/index_list.h"
#include "platform/heap.h"
#include "state/alloc_or_abort.h"

namespace {

IndexRow* AllocateRows(uint32_t count) {
  return static_cast<IndexRow*>(AllocOrAbort(sizeof(IndexRow) * count));
}

}  // namespace

IndexList* CreateIndexList(PlatSurface dc, const PlatRect* rect, const FontSpec& font,
                           Reading reading, int32_t capacity) {
  if (!dc) return nullptr;
  IndexList* list = static_cast<IndexList*>(AllocOrAbort(sizeof(IndexList)));
  if (!list) return nullptr;
  std::memset(list, 0, sizeof *list);
  list->Dc = dc;
  list->Font = font;
  list->Letters = reading;
  if (rect) {
    list->Left = rect->left;
    list->Top = rect->top;
    list->Width = rect->right - rect->left;
    list->Height = rect->bottom - rect->top;
  }
  if (capacity > 0 && capacity <= UINT16_MAX) {
    list->Rows = AllocateRows(uint32_t(capacity) + 1);
    if (list->Rows) {
      std::memset(&list->Rows[0], 0, sizeof(IndexRow));
      list->Capacity = uint16_t(capacity);
    }
  }
  return list;
}

int32_t GrowRowTable(IndexList* list, uint16_t index) {
  IndexRow* rows = nullptr;
  // Capacity must fit 16 bits: 65407 can still grow to 65535, anything larger is refused.
  if (list->Capacity <= UINT16_MAX - RowTableGrowth)
    rows = AllocateRows(uint32_t(list->Capacity) + RowTableGrowth + 1);
  if (!rows) {
    // The old table stays in use; its spare row makes an index equal to Capacity valid here.
    if (list->Rows && index <= list->Capacity) std::memset(&list->Rows[index], 0, sizeof(IndexRow));
    return -2;
  }
  // The spare row is not copied, as LayoutEntry grows the table before writing there. Row pointers
  // taken earlier are stale afterwards.
  if (list->Rows) std::memcpy(rows, list->Rows, sizeof(IndexRow) * list->Capacity);
  PlatFree(list->Rows);
  list->Rows = rows;
  list->Capacity = uint16_t(list->Capacity + RowTableGrowth);
  return 0;
}
