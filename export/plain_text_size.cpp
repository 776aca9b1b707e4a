// Sizing the plain-text buffer.
//
// Every text byte is given three units: under code base 1488 a pair code
// (16..19, 89, 90) maps to two units and a presentation form is written as up
// to three (a letter, dagesh and dot), so one and a half units per byte, as
// was once allowed, is too few.

#include "export/plain_text.h"
#include "state/alloc_or_abort.h"

uint32_t RuleDashCount(uint8_t parameter) {
  return parameter <= 160 ? parameter : 2u * (parameter - 160u);
}

char16_t* PlainTextSize(const LessonText* text, uint32_t* size) {
  uint32_t at = 0, records = 0, blankLines = 0, dashes = 0, spaces = 0;
  LessonRecord record;
  while (NextLessonRecord(text, &at, &record)) {
    ++records;
    if (HasBlankLineAfter(record.style)) ++blankLines;
    if (record.isRule) {
      dashes += RuleDashCount(record.parameter);
    } else {
      spaces += uint32_t(IndentOf(record.parameter));
    }
  }
  const uint32_t length = at;  // up to, not including, the end byte
  const uint32_t units = 3 * length + (records + blankLines) + dashes + spaces + 1;
  *size = 2 * units;
  return static_cast<char16_t*>(AllocOrAbort(*size));
}
