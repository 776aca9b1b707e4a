#pragma once
// The selection of a view: a stretch of its lesson in reading order, kept as
// two reading offsets (content/reading_offset.h), where it was started (the
// anchor) and where it was extended to (the caret). It never splits a letter
// from the points after it: its ends are moved outward to whole letters.
//
//   const uint32_t at = OffsetAtPoint(view, x, y);       // under the pointer
//   StartSelection(view, at);  ExtendSelection(view, OffsetAtPoint(view, x2, y2));
//   if (HasSelection(view)) SpanToPlainText(view->Text, SelectedSpan(view), ...);
//   PaintSelection(view);                                 // after the lines
//   ClearSelection(view);

#include <cstdint>

#include "content/reading_offset.h"
#include "platform/drawing.h"
#include "view/text_view.h"

// The selection's colours: dark text on a light blue band, apart from the
// search highlight's blue on yellow; a title stays blue on the band.
constexpr PlatColour ColourSelectionBack = PlatRgb(160, 200, 255);
constexpr PlatColour ColourSelectionText = PlatRgb(0, 0, 0);

bool HasSelection(const TextView* view);
// The selected stretch, begin before end; {0, 0} without a selection.
ReadingSpan SelectedSpan(const TextView* view);
void ClearSelection(TextView* view);

// Starts an empty selection at `offset`, or extends the one there is (its
// anchor kept) to `offset`.
void StartSelection(TextView* view, uint32_t offset);
void ExtendSelection(TextView* view, uint32_t offset);
// Selects `span` as it is (its ends moved out to whole letters).
void SelectSpan(TextView* view, ReadingSpan span);

// Every record of the lesson.
ReadingSpan WholeLessonSpan(const LessonText* text);
// The word (letters between spaces) around `offset`.
ReadingSpan WordAround(const LessonText* text, uint32_t offset);
// The record (paragraph) around `offset`.
ReadingSpan RecordAround(const LessonText* text, uint32_t offset);

// The boundary between characters nearest the point, on the visible line at y
// (the first or last visible one above or below them), moved out of a letter's
// points toward the start. 0 without text or lines.
uint32_t OffsetAtPoint(TextView* view, int32_t x, int32_t y);

// How the caret moves for the keys: one character on in reading order or
// back, to the start or end of its line, a line down or up, or a page.
enum class CaretStep { Forward, Back, LineStart, LineEnd, LineDown, LineUp, PageDown, PageUp };
// Where the caret goes from `offset` by `step` on the view's lines.
uint32_t StepCaret(TextView* view, uint32_t offset, CaretStep step);

// Scrolls the view (never painting) so that the caret's line is shown.
void KeepCaretInView(TextView* view);

// Paints the selected part of the visible lines over what is drawn.
void PaintSelection(TextView* view);
