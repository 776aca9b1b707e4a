#pragma once
// How the letters of a text are shown: where the reading font keeps the first
// Hebrew letter, the order the display units are written in, and whether the
// vowel points and letter dots are drawn. The shell makes it from the stored
// settings; the mapping, the views, the index and the export take it as a value.
//
//   const Reading reading = {CodeBaseWindows1255, ReadingOrder::Reversed, PointsShown::No};
//   MapToDisplay(reading, text, &SharedDisplayBuffer, count, &extra);
//   if (ReversesUnits(reading)) ...   // the units come last character first

#include <cstdint>

#include "text/book_code.h"

enum class ReadingOrder : uint8_t { AsStored, Reversed };
enum class PointsShown : uint8_t { Yes, No };

struct Reading {
  int32_t codeBase;  // 97, 224, 1488: see CodeBaseUnicode and the others
  ReadingOrder order;
  PointsShown points;

  friend bool operator==(Reading, Reading) = default;
};

// The reading of a first run: Unicode letters as stored, points shown.
constexpr Reading UnicodeReading = {CodeBaseUnicode, ReadingOrder::AsStored, PointsShown::Yes};

// The mapping writes the units last character first in the reversed order,
// except under the Latin base, whose text is never reversed.
inline bool ReversesUnits(Reading reading) {
  return reading.codeBase != CodeBaseLatin && reading.order == ReadingOrder::Reversed;
}

// The same reading with every point and dot kept, for what is copied or searched.
inline Reading WithPointsShown(Reading reading) {
  reading.points = PointsShown::Yes;
  return reading;
}
