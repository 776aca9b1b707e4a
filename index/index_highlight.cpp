// The keyboard's highlight on the index list. An entry is the run of rows that
// share its id word (a long title wraps over several); the highlight is kept as
// the entry's number in the list, which a new layout for another size keeps.

#include "index/index_highlight.h"

#include <vector>

namespace {

bool HasRows(const IndexList* list) { return list && list->Rows && list->RowCount > 0; }

bool StartsEntry(const IndexList* list, int32_t i) {
  return i == 0 || list->Rows[i - 1].id != list->Rows[i].id;
}

int32_t EntryEnd(const IndexList* list, int32_t first) {
  int32_t i = first + 1;
  while (i < list->RowCount && !StartsEntry(list, i)) ++i;
  return i;
}

int32_t EntryStartOf(const IndexList* list, int32_t row) {
  while (row > 0 && !StartsEntry(list, row)) --row;
  return row;
}

// The first row of entry number `entry` (1 on), or -1.
int32_t FirstRowOfEntry(const IndexList* list, uint16_t entry) {
  uint16_t seen = 0;
  for (int32_t i = 0; i < list->RowCount; ++i) {
    if (StartsEntry(list, i) && ++seen == entry) return i;
  }
  return -1;
}

uint16_t EntryNumberAt(const IndexList* list, int32_t row) {
  uint16_t number = 0;
  for (int32_t i = 0; i <= row; ++i) {
    if (StartsEntry(list, i)) ++number;
  }
  return number;
}

// The first rows of the shown entries, in order.
std::vector<int32_t> ShownEntries(const IndexList* list) {
  std::vector<int32_t> firsts;
  for (int32_t i = 0; i < list->RowCount; ++i) {
    if (StartsEntry(list, i) && IsShown(list->Rows[i])) firsts.push_back(i);
  }
  return firsts;
}

int32_t HighlightRow(const IndexList* list) {
  return HasRows(list) && list->HighlightedEntry ? FirstRowOfEntry(list, list->HighlightedEntry) : -1;
}

// Shown rows before row `row`: its place in TopRow's count.
int32_t ShownBefore(const IndexList* list, int32_t row) {
  int32_t count = 0;
  for (int32_t i = 0; i < row; ++i) {
    if (IsShown(list->Rows[i])) ++count;
  }
  return count;
}

// Scrolls the list so that the whole highlighted entry lies within its height.
void KeepInView(IndexList* list) {
  const int32_t first = HighlightRow(list);
  if (first < 0) return;
  const int32_t top = ShownBefore(list, first);
  if (top < list->TopRow) list->TopRow = uint16_t(top);
  const int32_t end = EntryEnd(list, first);
  for (;;) {
    // The height from TopRow's row to the entry's end.
    int32_t height = 0, passed = 0;
    for (int32_t i = 0; i < end; ++i) {
      if (!IsShown(list->Rows[i])) continue;
      if (passed++ >= list->TopRow) height += list->Rows[i].height;
    }
    if (height <= list->Height || list->TopRow >= top) break;
    ++list->TopRow;
  }
  // The last rows fit from MaxTopRow on: an entry among them is in view there.
  if (list->TopRow > list->MaxTopRow) list->TopRow = list->MaxTopRow;
}

void SetHighlight(IndexList* list, int32_t firstRow) {
  list->HighlightedEntry = EntryNumberAt(list, firstRow);
  KeepInView(list);
}

// The group holding the entry at `first`: the nearest entry above standing
// further out; -1 at the top level.
int32_t HoldingGroup(const IndexList* list, int32_t first) {
  const int32_t indent = RowIndent(list, list->Rows[first]);
  for (int32_t i = first - 1; i >= 0; --i) {
    if (StartsEntry(list, i) && RowIndent(list, list->Rows[i]) < indent) return i;
  }
  return -1;
}

}  // namespace

void HighlightLesson(IndexList* list, uint16_t lesson) {
  if (!HasRows(list)) return;
  const std::vector<int32_t> shown = ShownEntries(list);
  if (shown.empty()) return;
  int32_t chosen = shown.front();
  for (int32_t first : shown) {
    const uint16_t id = list->Rows[first].id;
    if ((id & IdLesson) && (id & IdNumberMask) == lesson) {
      chosen = first;
      break;
    }
  }
  SetHighlight(list, chosen);
}

bool MoveHighlight(IndexList* list, IndexStep step) {
  if (!HasRows(list)) return false;
  const std::vector<int32_t> shown = ShownEntries(list);
  if (shown.empty()) return false;
  const int32_t current = HighlightRow(list);
  int32_t at = 0;
  while (at < int32_t(shown.size()) && shown[size_t(at)] < current) ++at;
  if (current < 0 || at == int32_t(shown.size())) at = 0;
  const int32_t page = list->PageRows > 1 ? list->PageRows - 1 : 1;
  const int32_t last = int32_t(shown.size()) - 1;
  int32_t to = at;
  switch (step) {
    case IndexStep::Up: to = at - 1; break;
    case IndexStep::Down: to = at + 1; break;
    case IndexStep::PageUp: to = at - page; break;
    case IndexStep::PageDown: to = at + page; break;
    case IndexStep::Home: to = 0; break;
    case IndexStep::End: to = last; break;
  }
  to = to < 0 ? 0 : (to > last ? last : to);
  if (current >= 0 && shown[size_t(to)] == current) return false;
  SetHighlight(list, shown[size_t(to)]);
  return true;
}

bool OpenHighlightedGroup(IndexList* list) {
  const int32_t first = HighlightRow(list);
  if (first < 0 || !(list->Rows[first].id & IdGroup) || (list->Rows[first].state & EntryOpen)) return false;
  ToggleGroup(list, first);
  KeepInView(list);
  return true;
}

bool CloseHighlightedGroup(IndexList* list) {
  const int32_t first = HighlightRow(list);
  if (first < 0) return false;
  const IndexRow& row = list->Rows[first];
  if ((row.id & IdGroup) && (row.state & EntryOpen)) {
    ToggleGroup(list, first);
    KeepInView(list);
    return true;
  }
  const int32_t group = HoldingGroup(list, first);
  if (group < 0) return false;
  SetHighlight(list, group);
  return true;
}

int32_t ChooseHighlighted(IndexList* list) {
  const int32_t first = HighlightRow(list);
  if (first < 0) return 0;
  const uint16_t id = list->Rows[first].id;
  if (id & IdLesson) return id & IdNumberMask;
  const int32_t toggled = ToggleGroup(list, first);
  KeepInView(list);
  return toggled;
}

void HighlightRowAt(IndexList* list, int32_t x, int32_t y) {
  const int32_t row = IndexRowAt(list, x, y);
  if (row >= 0) list->HighlightedEntry = EntryNumberAt(list, EntryStartOf(list, row));
}

void KeepHighlightInView(IndexList* list) {
  if (HasRows(list)) KeepInView(list);
}

bool IsHighlighted(const IndexList* list, int32_t index) {
  const int32_t first = HighlightRow(list);
  return first >= 0 && index >= first && index < EntryEnd(list, first);
}
