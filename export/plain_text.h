#pragma once
// A lesson as UTF-16 plain text, one line per record, for the clipboard.
//
//   uint32_t size;
//   char16_t* buffer = PlainTextSize(text, &size);        // owned by the caller
//   if (buffer && ConvertLessonForExport(text, buffer, size) == 0) ... use buffer
//   PlatFree(buffer);
//
// Per record: a text through MapToDisplay, then (parameter AND 0x3F) spaces; a
// rule as a line of "-" (see RuleDashCount); then CR LF, and one more CR LF when
// the style has bit 0x80. A 0 unit ends the whole.

#include <cstdint>

#include "content/lesson_text.h"

// The internal check shown when the text does not fit its buffer.
extern const char16_t PlainTextOverflowMessage[];

// Dashes of a rule: none for 0, p for 1..160, 2 * (p - 160) for 161..255.
uint32_t RuleDashCount(uint8_t parameter);

// A new buffer (from AllocOrAbort; none once the run is ending) large enough
// for the lesson's plain text, and its size in bytes.
char16_t* PlainTextSize(const LessonText* text, uint32_t* size);

// Writes the plain text into `buffer` of `size` bytes. Returns 0, or 1 when it
// did not fit (after the overflow message) or the letters could not be mapped
// for lack of memory; on 1 the buffer holds an empty text.
int LessonToPlainText(const LessonText* text, char16_t* buffer, uint32_t size);

// Writes the rule's dashes at `out` and returns the position after them; when
// they would pass `limit` (one past the last unit that may be written) shows
// the overflow message and returns none.
char16_t* WriteRuleDashes(const LessonRecord* rule, char16_t* out, const char16_t* limit);

// LessonToPlainText with the reverse option as the export wants it: above code
// base 256 FlagReverse is inverted for the conversion, so Unicode text comes out
// in reading order. Flags is restored whatever the result.
int ConvertLessonForExport(const LessonText* text, char16_t* buffer, uint32_t size);
