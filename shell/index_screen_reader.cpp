#include "shell/index_screen_reader.h"

#include <string>
#include <vector>

#include "export/speakable_text.h"
#include "index/index_entry.h"
#include "index/index_highlight.h"
#include "index/index_list.h"
#include "platform/heap.h"
#include "platform/windows.h"
#include "text/display_map.h"

namespace {

// Titles are stored in display order: read reversed, they come in reading order.
constexpr Reading kSpokenTitle = {CodeBaseUnicode, ReadingOrder::Reversed, PointsShown::Yes};

std::u16string RowText(const IndexList* list, const IndexRow& row) {
  char16_t* mapped = MapToDisplay(kSpokenTitle, list->Text + row.offset, nullptr, row.length, nullptr);
  if (!mapped) return {};
  std::u16string text = SpeakableText(mapped);
  PlatFree(mapped);
  return text;
}

PlatListRow KindOf(const IndexRow& row) {
  if (!(row.id & IdGroup)) return PlatRowItem;
  return (row.state & EntryOpen) ? PlatRowGroupOpen : PlatRowGroupClosed;
}

}  // namespace

void TellIndexToScreenReader(PlatWindow dialog, const IndexList* list, const PlatRect& area) {
  if (!PlatGetSystemMetrics(PlatSmScreenReader) || !list || !list->Rows || !list->Text) return;
  std::vector<std::u16string> titles;
  std::vector<PlatListRow> kinds;
  int32_t highlighted = -1;
  for (int32_t i = 0; i < list->RowCount; ++i) {
    const IndexRow& row = list->Rows[i];
    if (!IsShown(row)) continue;
    // A long title wraps over several rows of one entry (the same id).
    const bool continues = i > 0 && list->Rows[i - 1].id == row.id && !titles.empty();
    if (continues) {
      titles.back() += u' ';
      titles.back() += RowText(list, row);
    } else {
      titles.push_back(RowText(list, row));
      kinds.push_back(KindOf(row));
    }
    if (!continues && IsHighlighted(list, i)) highlighted = int32_t(titles.size()) - 1;
  }
  std::vector<const char16_t*> rows;
  for (const std::u16string& title : titles) rows.push_back(title.c_str());
  PlatSetAccessibleList(dialog, 0, &area, u"Sections", rows.data(), kinds.data(), int32_t(rows.size()),
                        highlighted);
}
