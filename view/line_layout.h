#pragma once
// Breaks a lesson into the lines of a view, counts its line units and works out
// the largest top line.
//
//   int result = LayoutLesson(view, LoadLesson(3, nullptr), TakeText::Yes);
//   view->TopLine = 0;   // the caller sets the position afterwards
//
// Line units: every laid-out line counts one, the blank line after a line whose
// style has bit 0x80 one more; TotalLines, TopLine and MaxTopLine count units.

#include <cstdint>

#include "view/text_view.h"

constexpr int LayoutOk = 0;
constexpr int LayoutNoView = -1;
constexpr int LayoutBadSize = -5;  // SetViewSize: a size not above 0
constexpr int LayoutNoText = 2;
constexpr int LayoutUnusableText = 0xFFFC;  // first byte 0, or a first text that is empty
constexpr int LayoutNoMemory = 0xFFFE;

constexpr int LineTableStep = 128;

// Whether the view takes the text it is given to lay out.
enum class TakeText { Yes, No };

// Lays `text` out for the view's width and font.
// With TakeText::Yes the view takes `text` in every case: it becomes the view's
// Text (the one before is freed), also when the layout runs out of memory part
// way (the lines made so far stay, ended by an end marker), and a text refused
// with LayoutUnusableText is freed while the view keeps its previous text and
// lines. With TakeText::No, `text` is the view's own Text or the first it gets.
// Clears the highlight. Returns LayoutOk, LayoutNoView, LayoutNoText,
// LayoutUnusableText or LayoutNoMemory.
int LayoutLesson(TextView* view, LessonText* text, TakeText take);

// Room for 128 more entries. On failure the entry at `index` becomes the end
// marker and -2 is returned; else 0.
int GrowLineTable(TextView* view, int index);

// The top line at which the lines from there to the end fill the pane as far
// as they can; stored in MaxTopLine and returned. -1 (nothing stored) without a
// table, line units or lines.
int ComputeMaxTopLine(TextView* view);
