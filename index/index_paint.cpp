// Drawing the index list: the shown rows from TopRow down as far as the list's
// height allows, each entry with its icon to the right of its first row on the
// page.

#include "index/index_list.h"
#include "index/index_highlight.h"
#include "index/index_icons.h"
#include "platform/drawing.h"
#include "view/paint.h"

namespace {

// The icons are square bitmaps of this many pixels.
constexpr int32_t IconSize = 9;
// Space between a row's text and its icon.
constexpr int32_t IconGap = 4;

uint8_t KeyOf(const IndexRow& row) { return row.state & 0x1F; }

// The band behind the keyboard's highlighted entry: a light blue, apart from
// the search's yellow, that the night palette turns dark under light text.
constexpr PlatColour HighlightBand = PlatRgb(0xC4, 0xDA, 0xF4);

// The band runs from the list's left edge to just past the row's text, so that
// the row's icon (and its white ground) stands outside it.
void FillHighlightBand(IndexList* list, const IndexRow& row, int32_t y) {
  PlatBrush brush = PlatCreateSolidBrush(HighlightBand);
  const PlatRect band = {list->Left, y, row.x + row.width + IconGap / 2, y + row.height};
  PlatFillRect(list->Dc, &band, brush);
  PlatDeleteBrush(brush);
}

}  // namespace

void DrawRowIcon(IndexList* list, const IndexRow& row, int32_t y) {
  int icon = IconPage;
  if (row.id & IdGroup) icon = (row.state & EntryOpen) ? IconOpenGroup : IconClosedGroup;
  PlatBitmap bitmap = list->Icons ? list->Icons[icon] : nullptr;
  if (!bitmap) return;
  const int32_t dy = row.height > IconSize ? (row.height - IconSize) / 2 : 0;
  PlatDrawBitmap(list->Dc, row.x + row.width + IconGap, y + dy, IconSize, IconSize, bitmap, 0, 0);
}

int32_t PaintIndex(IndexList* list, Erase erase) {
  if (!list || !list->Text || !list->Rows) return -1;
  list->PageRows = 0;
  int32_t remaining = list->Height;
  if (list->TopRow > list->VisibleRows) list->TopRow = list->MaxTopRow;

  int32_t i = 0;
  for (uint32_t passed = 0; i < list->RowCount && passed < list->TopRow; ++i) {
    if (IsShown(list->Rows[i])) ++passed;
  }
  while (i < list->RowCount && !IsShown(list->Rows[i])) ++i;

  int32_t y = list->Top;
  const PlatColour oldColour = PlatSetTextColour(list->Dc, PlatRgb(0, 0, 0));
  const uint8_t firstKey = i < list->RowCount ? KeyOf(list->Rows[i]) : 1;
  const PlatFont oldFont = SelectIndexFont(list, firstKey | IndexStyleWithColour);
  if (erase == Erase::Yes) {
    FillWithStockBrush(list->Dc, list->Left, list->Top, list->Width, list->Height, PlatWhiteBrush);
  }

  uint8_t key = firstKey;
  uint16_t iconFor = 0;
  for (; i < list->RowCount; ++i) {
    const IndexRow& row = list->Rows[i];
    // A hidden row taller than the space left ends the page as well.
    if (remaining < row.height) break;
    if (!IsShown(row)) continue;
    if (KeyOf(row) != key) {
      key = KeyOf(row);
      SelectIndexFont(list, key | IndexStyleWithColour);
    }
    const bool highlighted = IsHighlighted(list, i);
    if (highlighted) FillHighlightBand(list, row, y);
    if (row.id != iconFor) {
      iconFor = row.id;
      DrawRowIcon(list, row, y);
    }
    // The text goes over the band without a ground of its own.
    const int keptMode = highlighted ? PlatSetBackMode(list->Dc, PlatTransparent) : 0;
    DrawTextRun(list->Dc, list->Letters, list->Text + row.offset, row.length, row.x, y, row.width,
                row.height);
    if (highlighted) PlatSetBackMode(list->Dc, keptMode);
    y = uint16_t(y + row.height);
    remaining -= row.height;
    ++list->PageRows;
  }

  PlatSelectFont(list->Dc, oldFont);
  PlatSetTextColour(list->Dc, oldColour);
  return 0;
}
