#pragma once
// The reference line of a quote: the book's title, the chapter's and the
// number of the passage the quote starts in, laid out by a format ("%b, %c, %p"
// gives "מלאכת הקריאה, על האותיות, 3"), in bare letters. A field without a
// value (a passage without a number) is left out with the text before it.
//
//   char16_t* line = ReferenceLine(u"%b, %c, %p", index, lesson, text, at);
//   ... PlatFree(line);

#include <cstdint>

#include "content/lesson_text.h"

// `index` is the book's index entry list; `lessonNumber` the lesson `text` is;
// `at` a reading offset in it. A new 0-terminated text (AllocOrAbort; none once
// the run is ending).
char16_t* ReferenceLine(const char16_t* format, const uint8_t* index, uint16_t lessonNumber,
                        const LessonText* text, uint32_t at);
