// Painting the lines of a view from its top line down, as far as whole lines fit.

#include <algorithm>

#include "platform/drawing.h"
#include "view/focus_frame.h"
#include "view/paint.h"
#include "view/selection.h"

VisibleStart FindFirstVisibleLine(TextView* view) {
  if (view->TopLine > view->TotalLines) view->TopLine = view->MaxTopLine;
  const LineEntry* entry = view->Lines;
  const LineEntry* before = nullptr;
  int k = 0;
  while (entry->style != 0 && k < view->TopLine) {
    k += HasBlankLineAfter(entry->style) ? 2 : 1;
    before = entry;
    ++entry;
  }
  VisibleStart start = {entry, uint16_t(view->Top), view->Height};
  if (k > view->TopLine && before) {
    // The top line is the blank line after the entry before.
    start.y = uint16_t(view->Top + before->height);
    start.room = view->Height - before->height;
  }
  return start;
}

const BookCode* HangingWordAfterRun(const LessonText* text, const LineEntry& entry) {
  const BookCode* word = text + entry.offset + entry.length;
  // Past the rest of the run's word; an empty run (a record of one word) has
  // its hanging word at its own offset, and nothing may be skipped then.
  if (entry.length != 0) {
    while (*word != 0 && *word != 0x20) ++word;
  }
  while (*word == 0x20) ++word;
  return word;
}

namespace {

uint8_t StyleOfFirstVisible(const LineEntry* entry) {
  if (IsRuleStyle(entry->style)) return KeyPlain;
  return entry->style;  // 0 at the end marker
}

// Erases a pane from the top down, a band at a time just ahead of the lines
// drawn, so that a line's pixels are still in the cache when its text is
// blended onto them; erasing the whole pane first would push them out on a
// large window. Each pixel is erased once, before anything is drawn on it.
struct PaneEraser {
  TextView* view;
  bool erase;
  int32_t erasedTo;  // rows above this are erased

  void EraseTo(int32_t bottom) {
    bottom = std::min<int32_t>(bottom, view->Top + view->Height);
    if (!erase || bottom <= erasedTo) return;
    FillWithStockBrush(view->Dc, view->Left, erasedTo, view->Width, bottom - erasedTo, PlatWhiteBrush);
    erasedTo = bottom;
  }
};

void PaintRule(TextView* view, const LineEntry& entry, int32_t y) {
  PlatBrush previous = PlatSelectBrush(view->Dc, PlatStockBrush(PlatBlackBrush));
  const int32_t middle = y + entry.height / 2;
  PlatRectangle(view->Dc, entry.x, middle, entry.x + entry.width, middle + 1);
  PlatSelectBrush(view->Dc, previous);
}

void PaintTextLine(TextView* view, const LineEntry& entry, int32_t y) {
  const BookCode* run = view->Text + entry.offset;
  const int32_t x = entry.x;
  if (entry.hang == 0) {
    DrawViewRun(view, run, entry.length, x, y, entry.width, entry.height);
  } else if (entry.style & KeyStoredReversed) {
    // The hanging word ends at the right edge of the hanging area.
    const BookCode* word = HangingWordAfterRun(view->Text, entry);
    int32_t w = entry.hang;
    int32_t count = TextLength(word);
    FitByWidthTable(view->FitTable, word, &w, &count);
    DrawViewRun(view, word, count, x + entry.width + entry.hang - w, y, w, entry.height);
    DrawViewRun(view, run, entry.length, x, y, entry.width, entry.height);
  } else {
    // The hanging word starts at the left edge of the hanging area.
    int32_t w = entry.hang;
    int32_t count = WordLength(run);
    MeasureFit(view->Dc, view->Letters, run, &w, &count);
    DrawTextRun(view->Dc, view->Letters, run, count, x - entry.hang, y, w, entry.height);
    const BookCode* after = run + WordLength(run);
    while (*after == 0x20) ++after;
    DrawViewRun(view, after, entry.length, x, y, entry.width, entry.height);
  }
}

// The bar beside a marked line, in the right margin (at the pane's edge when
// there is none).
constexpr int32_t MarkWidth = 2;
constexpr PlatColour MarkColour = PlatRgb(220, 40, 40);

void PaintMark(TextView* view, const LineEntry& entry, int32_t y, int32_t height) {
  if (entry.offset < view->MarkStart || entry.offset >= view->MarkEnd) return;
  const int32_t right = view->Left + view->Width - std::max(0, view->Margin - MarkWidth) / 2;
  PlatBrush brush = PlatCreateSolidBrush(MarkColour);
  PlatRect bar = {right - MarkWidth, y, right, y + height};
  PlatFillRect(view->Dc, &bar, brush);
  PlatDeleteBrush(brush);
}

}  // namespace

int PaintTextView(TextView* view, Erase erase) {
  if (!view || !view->Text || !view->Lines) return -1;
  view->PaintedLines = 0;
  VisibleStart start = FindFirstVisibleLine(view);

  uint8_t current = StyleOfFirstVisible(start.entry);
  const PlatColour keptColour = PlatSetTextColour(view->Dc, ColourBlack);
  PlatSetTextColour(view->Dc, keptColour);
  PlatFont keptFont = SelectStyleFont(view, current | StyleWithColour);
  PaneEraser eraser = {view, erase == Erase::Yes, view->Top};

  int32_t y = start.y;
  int32_t room = start.room;
  for (const LineEntry* entry = start.entry; entry->style != 0; ++entry) {
    if (room < entry->height) break;
    // The line and one line below it, where its ink may reach, are white
    // before it is drawn.
    eraser.EraseTo(y + (HasBlankLineAfter(entry->style) ? 3 : 2) * entry->height);
    if (IsRuleStyle(entry->style)) {
      PaintRule(view, *entry, y);
    } else {
      if (FontKeyOf(entry->style ^ current) != 0) SelectStyleFont(view, entry->style | StyleWithColour);
      current = entry->style;
      PaintTextLine(view, *entry, y);
    }
    const int lines = HasBlankLineAfter(entry->style) ? 2 : 1;
    if (view->MarkEnd != 0) PaintMark(view, *entry, y, entry->height);
    y = uint16_t(y + lines * entry->height);
    room -= lines * entry->height;
    view->PaintedLines += lines;
  }
  eraser.EraseTo(view->Top + view->Height);

  PlatSelectFont(view->Dc, keptFont);
  PlatSetTextColour(view->Dc, keptColour);
  PaintSelection(view);
  PaintFocusFrame(*view);
  if (view->HighlightStart != 0 || view->HighlightEnd != 0) return PaintHighlight(view);
  return 0;
}
