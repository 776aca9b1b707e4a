#pragma once
// Where the view's lines are in the lesson and on the screen, for the
// selection: the stretch of reading offsets a line shows, the line under a y,
// and the boundary between characters nearest an x on a line.
//
//   const LineEntry* entry = VisibleLineAt(view, y);
//   const uint32_t at = ReadingOffsetAtX(view, *entry, x);
//   const LineExtent extent = LineExtentOf(view, *entry);

#include <cstdint>

#include "content/reading_offset.h"
#include "view/text_view.h"

// A line's first and last reading offsets (begin <= end).
struct LineExtent {
  uint32_t begin;
  uint32_t end;
};

LineExtent LineExtentOf(const TextView* view, const LineEntry& entry);

// The index of the line that shows `offset`, or the last line before it; 0 when
// none comes before.
int LineHolding(const TextView* view, uint32_t offset);

// The visible line drawn at y; the first visible one above it, the last one
// below. None without visible lines.
const LineEntry* VisibleLineAt(TextView* view, int32_t y);

// The boundary nearest x on the line, as a reading offset: between the run's
// characters, or in the margin beside it between the hanging word's (past the
// part of a hanging word cut short, its end).
uint32_t ReadingOffsetAtX(TextView* view, const LineEntry& entry, int32_t x);

// The text offset where the line's stored characters start and end: the run,
// and the hanging word of a hanging line.
struct StoredExtent {
  uint32_t begin;
  uint32_t end;
};
StoredExtent StoredExtentOf(const TextView* view, const LineEntry& entry);
