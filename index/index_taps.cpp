// Opening and closing groups, taps and scrolling on the list model. Painting is
// the dialog's: a toggle or a scroll tells the caller to repaint.

#include "index/index_list.h"

namespace {

// A tap this far right of a row's text still hits it: the icon's place.
constexpr int32_t IconSpan = 13;

// The index of the first row after TopRow shown rows have been passed.
int32_t FirstRowOnPage(const IndexList* list) {
  int32_t i = 0;
  for (uint32_t passed = 0; i < list->RowCount && passed < list->TopRow; ++i) {
    if (IsShown(list->Rows[i])) ++passed;
  }
  return i;
}

// The rows of the entry holding row `index`: [*first, *end).
void EntryRows(const IndexList* list, int32_t index, int32_t* first, int32_t* end) {
  const uint16_t id = list->Rows[index].id;
  int32_t i = index;
  while (i > 0 && list->Rows[i - 1].id == id) --i;
  *first = i;
  i = index + 1;
  while (i < list->RowCount && list->Rows[i].id == id) ++i;
  *end = i;
}

}  // namespace

int32_t ToggleGroup(IndexList* list, int32_t index) {
  IndexRow* rows = list->Rows;
  const int32_t number = rows[index].id & IdNumberMask;
  const bool wasOpen = (rows[index].state & EntryOpen) != 0;
  // Every row of the group's title flips, so a title of several rows agrees
  // with itself whichever of them was tapped.
  int32_t first, i;
  EntryRows(list, index, &first, &i);
  for (int32_t r = first; r < i; ++r) {
    rows[r].state = uint8_t((rows[r].state & ~EntryOpen) | (wasOpen ? 0 : EntryOpen));
  }

  const uint16_t visibleBefore = list->VisibleRows;
  // Only rows standing further in than the group are its own: a group with no
  // children leaves the entries after it alone.
  const int32_t child = i < list->RowCount ? RowIndent(list, rows[i]) : 0;
  if (i < list->RowCount && child > RowIndent(list, rows[index])) {
    for (; i < list->RowCount; ++i) {
      IndexRow& row = rows[i];
      const int32_t indent = RowIndent(list, row);
      if (indent < child) break;
      if (wasOpen && IsShown(row)) {
        row.state &= uint8_t(~EntryShown);
        --list->VisibleRows;
      } else if (!wasOpen && indent == child && !IsShown(row)) {
        row.state |= EntryShown;
        ++list->VisibleRows;
      }
    }
  }
  if (list->VisibleRows != visibleBefore) ComputeMaxTopRow(list);
  return -number;
}

int32_t IndexRowAt(const IndexList* list, int32_t x, int32_t y) {
  if (!list || !list->Text || !list->Rows) return -1;
  if (x < list->Left || x > list->Left + list->Width || y < list->Top ||
      y > list->Top + list->Height)
    return -1;
  int32_t i = FirstRowOnPage(list);
  int32_t bottom = list->Top;
  int32_t remaining = list->Height;
  for (; i < list->RowCount; ++i) {
    const IndexRow& row = list->Rows[i];
    if (remaining < row.height) return -1;
    if (!IsShown(row)) continue;
    remaining -= row.height;
    bottom = uint16_t(bottom + row.height);
    if (y <= bottom) return i;
  }
  return -1;
}

int32_t HitTestIndex(IndexList* list, int32_t x, int32_t y) {
  if (!list || !list->Text || !list->Rows) return 0;
  if (x < list->Left || x > list->Left + list->Width || y < list->Top ||
      y > list->Top + list->Height)
    return 0;
  const int32_t i = IndexRowAt(list, x, y);
  if (i < 0) return IndexNoRow;
  const IndexRow& row = list->Rows[i];
  // The row's text and its icon, 13 pixels to the right of it.
  if (x >= row.x && x <= row.x + row.width + IconSpan) {
    if (row.id & IdLesson) return row.id & IdNumberMask;
    return ToggleGroup(list, i);
  }
  if (!(row.id & IdGroup) || x <= row.x + row.width) return 0;
  return ToggleGroup(list, i);
}

ScrollResult ScrollIndex(IndexList* list, int32_t count, ScrollStop stop) {
  if (!list) return ScrollResult::NoView;
  int32_t top = int32_t(list->TopRow) + count;
  if (top < 0) {
    top = 0;
  } else if ((stop == ScrollStop::AtLastPage || top > list->VisibleRows) && top > list->MaxTopRow) {
    top = list->MaxTopRow;
  }
  if (top == list->TopRow) return ScrollResult::Unchanged;
  list->TopRow = uint16_t(top);
  return ScrollResult::Moved;
}
