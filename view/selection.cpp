// The selection's model: its ends as reading offsets, moved out to whole
// letters, the words and records around an offset, and the caret's steps over
// the view's lines.

#include "view/selection.h"

#include <algorithm>
#include <cstdlib>

#include "view/line_geometry.h"
#include "view/scroll.h"

namespace {

constexpr BookCode Space = 0x20;

// The character read right after reading boundary `offset` of the record, or
// 0 at the record's end.
BookCode CharacterAfter(const LessonRecord& record, uint32_t offset) {
  if (offset >= TextEndOf(record)) return 0;
  const uint32_t stored = MirrorWithin(record, offset);
  const uint32_t index = IsStoredReversed(record) ? stored - 1 : stored;
  return record.text[index - record.textOffset];
}

// Moves a boundary that would part a letter from the points read after it:
// toward the record's start (SnapBack) or its end.
enum class Snap { Back, Forward };
uint32_t SnapToLetter(const LessonText* text, uint32_t offset, Snap snap) {
  LessonRecord record;
  if (!RecordAtOffset(text, offset, &record) || record.isRule) return offset;
  while (IsVowelPoint(CharacterAfter(record, offset))) {
    if (snap == Snap::Back && offset > record.textOffset) --offset;
    else if (snap == Snap::Forward && offset < TextEndOf(record)) ++offset;
    else break;
  }
  return offset;
}

void SetEnds(TextView* view, uint32_t anchor, uint32_t caret) {
  view->SelectionAnchor = uint16_t(anchor);
  view->SelectionCaret = uint16_t(caret);
}

}  // namespace

bool HasSelection(const TextView* view) {
  return view && view->Text && view->SelectionAnchor != view->SelectionCaret;
}

ReadingSpan SelectedSpan(const TextView* view) {
  if (!HasSelection(view)) return {0, 0};
  const uint32_t a = view->SelectionAnchor, c = view->SelectionCaret;
  // Outward: the start back to its letter, the end past the letter's points.
  return {SnapToLetter(view->Text, std::min(a, c), Snap::Back),
          SnapToLetter(view->Text, std::max(a, c), Snap::Forward)};
}

void ClearSelection(TextView* view) {
  if (view) SetEnds(view, 0, 0);
}

void StartSelection(TextView* view, uint32_t offset) {
  if (view) SetEnds(view, offset, offset);
}

void ExtendSelection(TextView* view, uint32_t offset) {
  if (view) SetEnds(view, view->SelectionAnchor, offset);
}

void SelectSpan(TextView* view, ReadingSpan span) {
  if (view && view->Text)
    SetEnds(view, SnapToLetter(view->Text, span.begin, Snap::Back),
            SnapToLetter(view->Text, span.end, Snap::Forward));
}

ReadingSpan WholeLessonSpan(const LessonText* text) {
  uint32_t at = 0;
  LessonRecord record;
  ReadingSpan span = {0, 0};
  bool first = true;
  while (NextLessonRecord(text, &at, &record)) {
    if (first) span.begin = record.textOffset;
    first = false;
    span.end = TextEndOf(record);
  }
  return span;
}

ReadingSpan RecordAround(const LessonText* text, uint32_t offset) {
  LessonRecord record;
  if (!RecordAtOffset(text, offset, &record)) return {offset, offset};
  return {record.textOffset, TextEndOf(record)};
}

ReadingSpan WordAround(const LessonText* text, uint32_t offset) {
  LessonRecord record;
  if (!RecordAtOffset(text, offset, &record) || record.isRule) return {offset, offset};
  uint32_t begin = offset, end = offset;
  while (begin > record.textOffset) {
    const BookCode before = CharacterAfter(record, begin - 1);
    if (before == Space) break;
    --begin;
  }
  while (end < TextEndOf(record) && CharacterAfter(record, end) != Space) ++end;
  return {begin, end};
}

uint32_t OffsetAtPoint(TextView* view, int32_t x, int32_t y) {
  if (!view || !view->Text || !view->Lines) return 0;
  const LineEntry* entry = VisibleLineAt(view, y);
  if (!entry) return 0;
  return SnapToLetter(view->Text, ReadingOffsetAtX(view, *entry, x), Snap::Back);
}

uint32_t StepCaret(TextView* view, uint32_t offset, CaretStep step) {
  if (!view || !view->Text || !view->Lines || view->Lines[0].style == 0) return offset;
  const int line = LineHolding(view, offset);
  const LineExtent extent = LineExtentOf(view, view->Lines[line]);
  int target = line;
  switch (step) {
    case CaretStep::Forward:
      if (offset < extent.end) return SnapToLetter(view->Text, offset + 1, Snap::Forward);
      target = line + 1;
      if (view->Lines[target].style == 0) return offset;
      return LineExtentOf(view, view->Lines[target]).begin;
    case CaretStep::Back:
      if (offset > extent.begin) return SnapToLetter(view->Text, offset - 1, Snap::Back);
      if (line == 0) return offset;
      return LineExtentOf(view, view->Lines[line - 1]).end;
    case CaretStep::LineStart: return extent.begin;
    case CaretStep::LineEnd: return extent.end;
    case CaretStep::LineDown: target = line + 1; break;
    case CaretStep::LineUp: target = line - 1; break;
    case CaretStep::PageDown: target = line + std::max(1, int(view->PaintedLines)); break;
    case CaretStep::PageUp: target = line - std::max(1, int(view->PaintedLines)); break;
  }
  target = std::clamp(target, 0, int(view->LineCount) - 1);
  if (target == line) return step == CaretStep::LineDown || step == CaretStep::PageDown ? extent.end
                                                                                        : extent.begin;
  // The same distance into the line as on the one left, as far as it goes.
  const LineExtent to = LineExtentOf(view, view->Lines[target]);
  const uint32_t into = offset - extent.begin;
  return SnapToLetter(view->Text, std::min(to.begin + into, to.end), Snap::Back);
}

void KeepCaretInView(TextView* view) {
  if (!view || !view->Text || !view->Lines) return;
  const int line = LineHolding(view, view->SelectionCaret);
  int32_t unit = 0;  // line units before the caret's line
  for (int i = 0; i < line; ++i) unit += HasBlankLineAfter(view->Lines[i].style) ? 2 : 1;
  const int32_t page = std::max(1, int32_t(view->PaintedLines));
  int32_t delta = 0;
  if (unit < view->TopLine) delta = unit - view->TopLine;
  else if (unit >= view->TopLine + page) delta = unit - page + 1 - view->TopLine;
  if (delta != 0) (void)ScrollTextView(view, delta, ScrollStop::AtLastLine);
}
