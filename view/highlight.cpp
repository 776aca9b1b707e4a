// The highlight pass: the search match drawn in blue on yellow over the
// visible lines, measured with the width table alone.

#include "platform/drawing.h"
#include "view/paint.h"

namespace {

bool EntryMeetsHighlight(const TextView* view, const LineEntry& entry) {
  return view->HighlightEnd >= entry.offset && view->HighlightStart <= entry.offset + entry.length;
}

void HighlightTextLine(TextView* view, const LineEntry& entry, int32_t y) {
  const BookCode* run = view->Text + entry.offset;
  const int32_t x = entry.x;
  if (entry.hang == 0) {
    HighlightRun(view, view->Text, run, entry.length, x, y, entry);
  } else if (entry.style & KeyStoredReversed) {
    // The whole hanging word is shown as part of the match.
    const BookCode* word = HangingWordAfterRun(view->Text, entry);
    int32_t w = entry.hang;
    int32_t count = TextLength(word);
    FitByWidthTable(view->FitTable, word, &w, &count);
    DrawColouredRun(view->Dc, view->Letters, word, count, x + entry.width + entry.hang - w, y, w,
                    entry.height, ColourBlue, ColourYellow);
    HighlightRun(view, view->Text, run, entry.length, x, y, entry);
  } else {
    const int32_t wordLength = WordLength(run);
    HighlightRun(view, view->Text, run, wordLength, x - entry.hang, y, entry);
    const BookCode* after = run + wordLength;
    while (*after == 0x20) ++after;
    HighlightRun(view, view->Text, after, entry.length, x, y, entry);
  }
}

}  // namespace

int PaintHighlight(TextView* view) {
  if (!view || !view->Text || !view->Lines) return -1;
  VisibleStart start = FindFirstVisibleLine(view);
  uint8_t current = IsRuleStyle(start.entry->style) ? KeyPlain : start.entry->style;
  PlatFont kept = SelectStyleFont(view, current);

  int32_t y = start.y;
  int32_t room = start.room;
  for (const LineEntry* entry = start.entry; entry->style != 0; ++entry) {
    if (room < entry->height) break;
    if (!IsRuleStyle(entry->style) && EntryMeetsHighlight(view, *entry)) {
      if (FontKeyOf(entry->style ^ current) != 0) SelectStyleFont(view, entry->style);
      current = entry->style;
      HighlightTextLine(view, *entry, y);
    }
    const int lines = HasBlankLineAfter(entry->style) ? 2 : 1;
    y = uint16_t(y + lines * entry->height);
    room -= lines * entry->height;
  }
  PlatSelectFont(view->Dc, kept);
  return 0;
}

void HighlightRun(TextView* view, const LessonText* text, const BookCode* run, int32_t count,
                  int32_t x, int32_t y, const LineEntry& entry) {
  const RunMark mark = {view->HighlightStart, view->HighlightEnd, ColourBlue, ColourYellow};
  MarkRun(view, text, run, count, x, y, entry, mark);
}

void MarkRun(TextView* view, const LessonText* text, const BookCode* run, int32_t count, int32_t x,
             int32_t y, const LineEntry& entry, const RunMark& mark) {
  int32_t start = mark.start - int32_t(run - text);
  if (start >= 0) {
    if (count - start >= 0) {
      // A vowel point is stored before its letter: a range that starts at a
      // letter takes its points too, or the band would paint over them.
      // They have no width, so the range's x stays where it was.
      while (start > 0 && IsVowelPoint(run[start - 1])) --start;
      int32_t w = 0x7FFF;
      int32_t skipped = start;
      FitByWidthTable(view->FitTable, run, &w, &skipped);
      run += start;
      x += w;
      count -= start;
    } else {
      count = 0;
    }
  }
  // The end of the range is excluded.
  const int32_t beforeEnd = mark.end - int32_t(run - text);
  if (beforeEnd < count) count = beforeEnd;
  if (count <= 0) return;

  PlatBrush band = PlatCreateSolidBrush(mark.back);
  int32_t w = 0x7FFF;
  int32_t n = count;
  FitByWidthTable(view->FitTable, run, &w, &n);
  if (band) {
    const PlatRect rect = {x, y - 1, x + w, y + entry.height + 1};
    PlatFillRect(view->Dc, &rect, band);
  }
  const PlatColour oldText = PlatSetTextColour(view->Dc, mark.text);
  const PlatColour oldBack = PlatSetBackColour(view->Dc, mark.back);
  DrawViewRun(view, run, count, x, y, w, entry.height);
  PlatSetTextColour(view->Dc, oldText);
  PlatSetBackColour(view->Dc, oldBack);
  if (band) PlatDeleteBrush(band);
}
