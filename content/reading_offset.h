#pragma once
// Reading offsets: positions in a lesson counted in reading order.
//
// A record stored reversed (style key bit 0x10) keeps its text last letter
// first, so its reading order runs from the end of its stored text back to the
// start. A reading offset names a boundary between two characters: inside a
// record it is the stored boundary mirrored within the record's text, so the
// offsets of a lesson still grow record by record, and a stretch of reading
// offsets [begin, end) is one stretch of the text as it is read.
//
//   const uint32_t reading = MirrorWithin(record, stored);   // and back again
//   const ReadingSpan all = WholeLesson;

#include <cstdint>

#include "content/lesson_text.h"

struct ReadingSpan {
  uint32_t begin;  // reading offsets; begin <= end
  uint32_t end;

  friend bool operator==(const ReadingSpan&, const ReadingSpan&) = default;
};

// Every record of a lesson, line ends and blank lines after the last included.
constexpr ReadingSpan WholeLesson = {0, UINT32_MAX};

inline bool IsStoredReversed(const LessonRecord& record) {
  return !record.isRule && (FontKeyOf(record.style) & KeyStoredReversed) != 0;
}

inline uint32_t TextEndOf(const LessonRecord& record) {
  return record.textOffset + record.textLength;
}

// A boundary of the record's text, stored to reading offset or back (the same
// step both ways); offsets outside the text are returned unchanged.
inline uint32_t MirrorWithin(const LessonRecord& record, uint32_t offset) {
  if (!IsStoredReversed(record) || offset < record.textOffset || offset > TextEndOf(record))
    return offset;
  return record.textOffset + TextEndOf(record) - offset;
}

// The record whose text holds `offset` (its end included), or the first one
// after it; false past the last record.
bool RecordAtOffset(const LessonText* text, uint32_t offset, LessonRecord* record);
