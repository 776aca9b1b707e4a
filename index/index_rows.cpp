// The shown and open state of the rows: the scroll limit, saving and restoring
// it across a new layout, and revealing the way to a lesson.

#include "index/index_list.h"
#include "state/alloc_or_abort.h"

namespace {

bool HasRows(const IndexList* list) { return list && list->Text && list->Rows; }

void ShowRow(IndexList* list, IndexRow& row) {
  if (IsShown(row)) return;
  row.state |= EntryShown;
  ++list->VisibleRows;
}

// Calls `visit` for each shown row that starts a new entry (its id differs
// from that of the last one visited).
template <typename Visit>
void ForEachShownEntry(const IndexList* list, Visit visit) {
  uint16_t last = 0;
  for (int32_t i = 0; i < list->RowCount; ++i) {
    const IndexRow& row = list->Rows[i];
    if (!IsShown(row) || row.id == last) continue;
    last = row.id;
    visit(row);
  }
}

}  // namespace

int32_t ComputeMaxTopRow(IndexList* list) {
  if (!list || !list->Rows || list->VisibleRows == 0 || list->RowCount == 0) return -1;
  int32_t remaining = int16_t(list->Height);
  int32_t fitting = 0;
  for (int32_t i = list->RowCount - 1; i >= 0; --i) {
    const IndexRow& row = list->Rows[i];
    // A hidden row taller than what is left ends the page as well.
    if (remaining < row.height) break;
    if (IsShown(row)) {
      remaining -= row.height;
      ++fitting;
    }
  }
  if (remaining < 0 && fitting > 0) --fitting;
  const int32_t top = list->VisibleRows - fitting;
  list->MaxTopRow = uint16_t(top < 0 ? 0 : top);
  return list->MaxTopRow;
}

uint16_t* SaveExpandedSet(const IndexList* list) {
  if (!HasRows(list) || list->RowCount == 0) return nullptr;
  uint32_t count = 0;
  ForEachShownEntry(list, [&](const IndexRow&) { ++count; });
  if (count == 0) return nullptr;
  uint16_t* saved = static_cast<uint16_t*>(AllocOrAbort(sizeof(uint16_t) * (2 * count + 1)));
  if (!saved) return nullptr;
  uint16_t* out = saved;
  ForEachShownEntry(list, [&](const IndexRow& row) {
    *out++ = row.id;
    *out++ = row.state & EntryOpen;
  });
  *out = 0;
  return saved;
}

int32_t RestoreExpandedSet(IndexList* list, const uint16_t* saved) {
  if (!HasRows(list) || !saved) return -1;
  int32_t i = 0;
  for (const uint16_t* pair = saved; pair[0] != 0; pair += 2) {
    const uint16_t id = pair[0];
    const uint8_t open = uint8_t(pair[1] & EntryOpen);
    while (i < list->RowCount && list->Rows[i].id != id) ++i;
    if (i == list->RowCount) break;
    for (; i < list->RowCount && list->Rows[i].id == id; ++i) {
      IndexRow& row = list->Rows[i];
      if (!IsShown(row)) ++list->VisibleRows;
      row.state |= EntryShown | open;
    }
    // The next pair is looked for after this entry: a later pair with the same
    // id is another entry (a bookmarked lesson's own entry after its bookmark).
  }
  ComputeMaxTopRow(list);
  return 0;
}

void RevealRun(IndexList* list, int32_t index, int32_t step) {
  if (!HasRows(list) || index < 0 || index >= list->RowCount) return;
  const uint16_t id = list->Rows[index].id;
  for (int32_t i = index; i >= 0 && i < list->RowCount && list->Rows[i].id == id; i += step) {
    IndexRow& row = list->Rows[i];
    if (IsShown(row)) continue;
    ShowRow(list, row);
    if (row.id & IdGroup) row.state &= uint8_t(~EntryOpen);
  }
}

void RevealLesson(IndexList* list, uint16_t lesson) {
  if (!HasRows(list) || lesson == 0) return;
  int32_t found = -1;
  for (int32_t i = 0; i < list->RowCount; ++i) {
    const uint16_t id = list->Rows[i].id;
    if (!(id & IdGroup) && (id & IdNumberMask) == lesson) {
      found = i;
      break;
    }
  }
  if (found < 0 || IsShown(list->Rows[found])) return;

  RevealRun(list, found, +1);
  int32_t next = found;
  while (next < list->RowCount && list->Rows[next].id == list->Rows[found].id) ++next;
  RevealRun(list, next, +1);

  // Every entry above that stands further out than the last one revealed: the
  // chain of groups holding the lesson.
  int32_t indent = RowIndent(list, list->Rows[found]);
  for (int32_t i = found; i >= 0; --i) {
    const int32_t own = RowIndent(list, list->Rows[i]);
    if (own < indent) {
      RevealRun(list, i, -1);
      indent = own;
    }
  }
  ComputeMaxTopRow(list);
}
