// The selection drawn over the visible lines: each line's part of it, as a
// stretch of stored offsets of its record, in the selection's colours.

#include <algorithm>

#include "view/line_geometry.h"
#include "view/paint.h"
#include "view/selection.h"

namespace {

// The selected stored offsets of the line's record, or an empty mark. A title
// keeps its blue on the band, as body text keeps its black.
RunMark MarkOfLine(const TextView* view, const LineEntry& entry, const ReadingSpan& span) {
  LessonRecord record;
  const PlatColour text = IsBlueKey(FontKeyOf(entry.style)) ? ColourBlue : ColourSelectionText;
  RunMark mark = {0, 0, text, ColourSelectionBack};
  if (!RecordAtOffset(view->Text, entry.offset, &record)) return mark;
  const uint32_t begin = std::max(span.begin, record.textOffset);
  const uint32_t end = std::min(span.end, TextEndOf(record));
  if (begin >= end) return mark;
  const uint32_t a = MirrorWithin(record, begin), b = MirrorWithin(record, end);
  mark.start = int32_t(std::min(a, b));
  mark.end = int32_t(std::max(a, b));
  return mark;
}

void MarkTextLine(TextView* view, const LineEntry& entry, int32_t y, const RunMark& mark) {
  const BookCode* run = view->Text + entry.offset;
  const int32_t x = entry.x;
  if (entry.hang == 0) {
    MarkRun(view, view->Text, run, entry.length, x, y, entry, mark);
  } else if (entry.style & KeyStoredReversed) {
    const BookCode* word = HangingWordAfterRun(view->Text, entry);
    int32_t w = entry.hang;
    int32_t count = TextLength(word);
    FitByWidthTable(view->FitTable, word, &w, &count);
    MarkRun(view, view->Text, word, count, x + entry.width + entry.hang - w, y, entry, mark);
    MarkRun(view, view->Text, run, entry.length, x, y, entry, mark);
  } else {
    const int32_t wordLength = WordLength(run);
    MarkRun(view, view->Text, run, wordLength, x - entry.hang, y, entry, mark);
    const BookCode* after = run + wordLength;
    while (*after == 0x20) ++after;
    MarkRun(view, view->Text, after, entry.length, x, y, entry, mark);
  }
}

// A rule the selection holds (it is copied as a line of dashes): its line on
// the band, the rule drawn again over it.
void MarkRule(TextView* view, const LineEntry& entry, int32_t y) {
  const PlatRect band = {entry.x, y - 1, entry.x + entry.width, y + entry.height + 1};
  const int32_t middle = y + entry.height / 2;
  const PlatRect rule = {entry.x, middle, entry.x + entry.width, middle + 1};
  PlatBrush brush = PlatCreateSolidBrush(ColourSelectionBack);
  if (brush) {
    PlatFillRect(view->Dc, &band, brush);
    PlatDeleteBrush(brush);
  }
  PlatFillRect(view->Dc, &rule, PlatStockBrush(PlatBlackBrush));
}

}  // namespace

void PaintSelection(TextView* view) {
  if (!HasSelection(view) || !view->Lines) return;
  const ReadingSpan span = SelectedSpan(view);
  VisibleStart start = FindFirstVisibleLine(view);
  uint8_t current = IsRuleStyle(start.entry->style) ? KeyPlain : start.entry->style;
  PlatFont kept = SelectStyleFont(view, current);
  int32_t y = start.y;
  int32_t room = start.room;
  for (const LineEntry* entry = start.entry; entry->style != 0; ++entry) {
    if (room < entry->height) break;
    if (IsRuleStyle(entry->style)) {
      if (span.begin <= entry->offset && entry->offset < span.end) MarkRule(view, *entry, y);
    } else {
      const RunMark mark = MarkOfLine(view, *entry, span);
      if (mark.start < mark.end) {
        if (FontKeyOf(entry->style ^ current) != 0) SelectStyleFont(view, entry->style);
        current = entry->style;
        MarkTextLine(view, *entry, y, mark);
      }
    }
    const int lines = HasBlankLineAfter(entry->style) ? 2 : 1;
    y += lines * entry->height;
    room -= lines * entry->height;
  }
  PlatSelectFont(view->Dc, kept);
}
