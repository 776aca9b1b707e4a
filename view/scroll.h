#pragma once
// Moving a view: scrolling by line units, jumping to a text offset, a new pane
// size or reading font (each followed by a new layout), and where the next
// search starts.
//
//   if (ScrollTextView(view, +page, ScrollStop::AtLastPage) == ScrollResult::Moved)
//     PaintTextView(view, Erase::Yes);      // the caller paints
//   ScrollToOffset(view, matchEnd);         // the match's line at the top
//   SetViewSize(view, 240, 268);            // lays the lesson out again

#include <cstdint>
#include <optional>

#include "view/text_view.h"

enum class [[nodiscard]] ScrollResult { Moved, Unchanged, NoView };

// How far down a scroll may go. AtLastPage: once the top line is at or past the
// largest top line (MaxTopLine, MaxTopRow) no step down is taken; AtLastLine:
// steps go on down to the last line. A step past the end stops at the largest
// top line either way.
enum class ScrollStop { AtLastPage, AtLastLine };

// Moves TopLine by `delta` units, never above 0. Never paints: the caller
// repaints what moved.
ScrollResult ScrollTextView(TextView* view, int32_t delta, ScrollStop stop);

// Makes the line that holds `offset` the top line, as far as MaxTopLine
// allows. Returns 1, or 0 when no line holds it (the top line then stays).
int ScrollToOffset(TextView* view, uint16_t offset);
// The top line ScrollToOffset would make, without moving; none when no line
// holds `offset`.
[[nodiscard]] std::optional<uint16_t> TopLineFor(const TextView* view, uint16_t offset);
// The top line that shows the record starting at `recordOffset` from its first
// line on, as far as MaxTopLine allows; none past the last line. A record
// stored reversed holds its first stored characters on its last line, so
// TopLineFor(its first offset) would hide the lines above.
[[nodiscard]] std::optional<uint16_t> TopLineForRecord(const TextView* view, uint16_t recordOffset);

// The text offset of the top line's first character (0 without lines); with
// ScrollToOffset it keeps the reading place over a new layout.
uint16_t TopLineOffset(const TextView* view);

// Returns LayoutNoView, LayoutBadSize (a size not above 0; nothing changes) or
// what LayoutLesson returns. Does not repaint.
int SetViewSize(TextView* view, int32_t width, int32_t height);

// With a font: takes it and the reading that goes with it, remakes the fonts,
// lays the lesson out again and repaints (1 when the layout failed); without
// one releases the fonts (0). -1 without a view.
int SetViewFont(TextView* view, const FontSpec* font, Reading reading);

// Takes a new way of showing the letters. A new code base or points setting
// changes the letters' widths: the fonts are remade and the lesson is laid out
// again (which clears the highlight; the caller keeps the reading place with
// TopLineOffset and ScrollToOffset). A new order alone changes only how runs
// are drawn. Never repaints. Nothing without a view.
void SetViewReading(TextView* view, Reading reading);

// Where the next search starts in the view: just before the last match while
// it is on the top line, else at the end of the top line. 0xFFFF when nothing
// is left to search in the lesson: at its end without a highlight, or with the
// top line past the last line (or without a view or lines).
uint16_t SearchStartOffsetIn(const TextView* view);
