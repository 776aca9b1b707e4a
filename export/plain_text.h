#pragma once
// A lesson as UTF-16 plain text, one line per record, for the clipboard.
//
//   uint32_t size;
//   char16_t* buffer = PlainTextSize(text, &size);        // owned by the caller
//   if (buffer && ConvertLessonForExport(text, reading, buffer, size) == PlainTextResult::Written)
//     ... use buffer
//   PlatFree(buffer);
//
// Per record: a text through MapToDisplay, its presentation forms as letters
// and points, then (parameter AND 0x3F) spaces where the text is in display
// order (code base 256 or less); a rule as a line of "-" (see RuleDashCount);
// then LF, and one more LF when the style has bit 0x80. The space that joins a
// continuation record to its paragraph is left out. A 0 unit ends the whole.
//
// A span of reading offsets (content/reading_offset.h) copies just that part:
//   SpanToPlainText(text, {begin, end}, ExportReading(reading), buffer, size);
// the records it touches, each cut to the span, a line end after each one the
// span runs past.

#include <cstdint>

#include "content/lesson_text.h"
#include "content/reading_offset.h"
#include "text/reading.h"

enum class [[nodiscard]] PlainTextResult {
  Written,
  Overflow,  // the text did not fit its buffer: the caller shows PlainTextOverflowMessage
  NoMemory,  // no memory for the text or its letters
};

// The internal check shown when the text does not fit its buffer.
extern const char16_t PlainTextOverflowMessage[];

// Dashes of a rule: none for 0, p for 1..160, 2 * (p - 160) for 161..255.
uint32_t RuleDashCount(uint8_t parameter);

// A new buffer (from AllocOrAbort; none once the run is ending) large enough
// for the lesson's plain text, and its size in bytes.
char16_t* PlainTextSize(const LessonText* text, uint32_t* size);

// Writes the plain text, its letters mapped by `reading`, into `buffer` of
// `size` bytes; but Written, the buffer holds an empty text.
PlainTextResult LessonToPlainText(const LessonText* text, Reading reading, char16_t* buffer,
                                  uint32_t size);

// LessonToPlainText of the part of the lesson in `span`.
PlainTextResult SpanToPlainText(const LessonText* text, ReadingSpan span, Reading reading,
                                char16_t* buffer, uint32_t size);

// Writes the rule's dashes at `out` and returns the position after them, or
// none when they would pass `limit` (one past the last unit that may be written).
char16_t* WriteRuleDashes(const LessonRecord* rule, char16_t* out, const char16_t* limit);

// The reading the export maps by: every point kept, and above code base 256 the
// order turned round, so that Unicode text comes out in reading order.
Reading ExportReading(Reading reading);

// LessonToPlainText with ExportReading(reading).
PlainTextResult ConvertLessonForExport(const LessonText* text, Reading reading,
                                       char16_t* buffer, uint32_t size);
