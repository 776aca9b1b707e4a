// Laying the entries out as rows: each title, from its end (titles are stored
// in display order), broken at spaces into rows that fit the width beside the
// entry's indent, each row right-aligned at that indent.

#include <algorithm>
#include <cstring>

#include "index/index_list.h"
#include "platform/drawing.h"
#include "platform/heap.h"
#include "state/alloc_or_abort.h"
#include "view/text_view.h"

namespace {

int32_t CharacterHeight(PlatSurface dc) {
  PlatTextMetrics metrics;
  return PlatGetTextMetrics(dc, &metrics) ? metrics.height : 0;
}

struct RowFit {
  int32_t count;
  int32_t width;
};

// The characters of `text` (r left) that make the next row within `maxWidth`.
RowFit FitRow(PlatSurface dc, Reading reading, const BookCode* text, int32_t r,
              int32_t maxWidth) {
  int32_t width = maxWidth, count = r;
  MeasureFit(dc, reading, text, &width, &count);
  if (count == 0) {
    // Not even one character fits beside the indent: the row takes one anyway,
    // so that the layout always moves on.
    width = INT32_MAX;
    count = 1;
    MeasureFit(dc, reading, text, &width, &count);
    return {1, width};
  }
  if (count < r && text[count] != ' ') {
    // The row would cut a word: end it at the last space inside it, if any.
    for (int32_t j = count - 1; j >= 1; --j) {
      if (text[j] != ' ') continue;
      int32_t shorter = width, taken = j;
      MeasureFit(dc, reading, text, &shorter, &taken);
      return {j, shorter};
    }
  }
  return {count, width};
}

// Lays out one entry from row *next on. Returns 0, or the code of a failure.
int32_t LayoutEntry(IndexList* list, const IndexEntry& entry,
                    int32_t height, uint16_t* next) {
  int32_t indent = entry.level * LevelIndent;
  if (indent >= list->Width) indent = 0;
  const int32_t n = int32_t(entry.titleLength);
  if (n == 0) return 0;
  BookCode* reversed = static_cast<BookCode*>(AllocOrAbort(size_t(n) + 1));
  if (!reversed) return IndexNoMemory;
  for (int32_t k = 0; k < n; ++k) reversed[k] = entry.title[n - 1 - k];
  reversed[n] = 0;

  int32_t p = 0;
  while (true) {
    while (p < n && reversed[p] == ' ') ++p;
    if (p == n) break;
    if (*next >= list->Capacity && GrowRowTable(list, *next) != 0) {
      PlatFree(reversed);
      return -2;
    }
    const RowFit fit = FitRow(list->Dc, list->Letters, reversed + p, n - p, list->Width - indent);
    IndexRow& row = list->Rows[*next];
    row.offset = uint16_t(entry.titleOffset + uint32_t(n - p - fit.count));
    row.length = uint16_t(fit.count);
    row.x = uint16_t(std::max(0, list->Left + list->Width - indent - fit.width));
    row.width = uint16_t(fit.width);
    row.height = uint16_t(height);
    row.id = entry.id;
    row.state = entry.style;
    if (entry.style & EntryShown) ++list->VisibleRows;
    p += fit.count;
    ++*next;
  }
  PlatFree(reversed);
  return 0;
}

}  // namespace

int32_t LayoutIndex(IndexList* list, uint8_t* entries, ReplaceText replaceText) {
  const bool replace = replaceText == ReplaceText::Yes;
  if (!list) return -1;
  list->VisibleRows = 0;
  list->MaxTopRow = 0;
  if (!entries) {
    if (replace) {
      PlatFree(list->Text);
      list->Text = nullptr;
    }
    return 2;
  }
  if (entries[2] == 0 || entries[4] == 0) {
    // The list takes what it is given: a refused list is not left to leak.
    if (entries != list->Text) PlatFree(entries);
    return IndexUnusableText;
  }
  if (replace && list->Text != entries) {
    PlatFree(list->Text);
    list->Text = nullptr;
  }
  if (!list->Rows || list->Capacity == 0) {
    PlatFree(list->Rows);
    list->Capacity = 0;
    list->Rows = static_cast<IndexRow*>(AllocOrAbort(sizeof(IndexRow) * (RowTableGrowth + 1)));
    if (!list->Rows) return IndexNoMemory;
    list->Capacity = RowTableGrowth;
  }

  const PlatFont kept = SelectIndexFont(list, KeyPlain);
  int32_t height = CharacterHeight(list->Dc);
  uint8_t key = KeyPlain;
  uint16_t next = 0;
  uint32_t at = 0;
  IndexEntry entry;
  int32_t result = 0;
  while (result == 0 && NextIndexEntry(entries, &at, &entry)) {
    if (FontKeyOf(entry.style) != key) {
      SelectIndexFont(list, entry.style);
      height = CharacterHeight(list->Dc);
      key = FontKeyOf(entry.style);
    }
    result = LayoutEntry(list, entry, height, &next);
  }
  std::memset(&list->Rows[next], 0, sizeof(IndexRow));
  list->RowCount = next;
  list->Text = entries;
  ComputeMaxTopRow(list);
  if (kept) PlatSelectFont(list->Dc, kept);
  return result;
}

int32_t SetIndexSize(IndexList* list, int32_t width, int32_t height) {
  if (!list) return -1;
  list->Width = width;
  list->Height = height;
  return LayoutIndex(list, list->Text, ReplaceText::No);
}
