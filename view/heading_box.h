#pragma once
// A lesson's title and subtitle, and the framed box that shows them at the foot
// of a pane after a search has found a match.
//
//   ShowHeadingBox(view);   // stays until the pane is next painted
//
// The title is a first record styled exactly 0xDC; the subtitle a record styled
// exactly 0xD1 right after the title, or first when there is no title.

#include <cstdint>

#include "view/text_view.h"

struct HeadingRecord {
  int32_t length;        // 0 when absent
  int32_t width;         // scratch: the measured width
  const BookCode* text;  // inside the lesson; none when absent
};

void FindHeadingRecords(const LessonText* text, HeadingRecord* title, HeadingRecord* subtitle);

// A frame of 2 red, 1 white and 2 blue bands around a yellow inside as high as
// the lines it holds, in the smaller font, the headings in red, centred.
void ShowHeadingBox(TextView* view);
