#pragma once
// BookCode to the reading font's code points and back.
//
//   int32_t extra;
//   const char16_t* units = MapToDisplay(reading, text, &SharedDisplayBuffer, length, &extra);
//   // units holds length + extra code units, then a 0; valid until the next call
//   // that uses SharedDisplayBuffer.
//
// The reading (text/reading.h) decides the mapping: base 1488 maps through
// UnicodeTable, any other base through LetterTable; the result is reversed when
// ReversesUnits(reading); with the points hidden every character goes through
// BareLetter first.

#include <cstdint>

#include "text/book_code.h"
#include "text/reading.h"
#include "text/search_pattern.h"

// A reusable output buffer; it only grows. A buffer for capacity c holds
// 2 * (c + 1) code units: every character a pair, plus the terminator.
struct DisplayBuffer {
  char16_t* units;
  int32_t capacity;
};

// The one buffer shared by measuring, drawing and plain-text export.
extern DisplayBuffer SharedDisplayBuffer;

// Maps the first `count` characters of `text` (fewer when a 0 comes first).
// Without a buffer the result is a new block the caller frees with PlatFree.
// Returns none when no memory can be had; `extra`, when given, receives the
// number of units written minus count. With the points hidden the points and
// letter dots are left out and the plain letters remain; export and the search
// field pass WithPointsShown(reading).
char16_t* MapToDisplay(Reading reading, const BookCode* text, DisplayBuffer* buffer,
                       int32_t count, int32_t* extra);

// The character drawn for `code` with the points hidden: a pointed letter or a
// letter with a dot gives its plain letter, a vowel point gives 0 (nothing),
// any other code itself.
BookCode BareLetter(BookCode code);
// BareLetter with the points hidden; the code itself with them shown.
inline BookCode ShownLetter(BookCode code, PointsShown points) {
  return points == PointsShown::Yes ? code : BareLetter(code);
}

// Reverses the first `count` units in place, mirroring (), [] and {}.
// Returns 0, or 1 when no working memory could be had (the text is unchanged).
int ReverseForDisplay(char16_t* units, int32_t count);

// Turns what the user typed, in a font of `codeBase`, into a BookCode search
// pattern: letters of the code base become 97.., runs of spaces one space,
// every other unit its low byte. What passes the pattern's capacity is left out.
SearchPattern MapFromDisplay(const char16_t* typed, int32_t codeBase);
