#pragma once
// BookCode to the reading font's code points and back.
//
//   int32_t extra;
//   const char16_t* units = MapToDisplay(text, &SharedDisplayBuffer, length, &extra);
//   // units holds length + extra code units, then a 0; valid until the next call
//   // that uses SharedDisplayBuffer.
//
// The code base (AppState.ReadingFont.CodeBase) and FlagReverse are read at every
// call: 1488 maps through UnicodeTable, any other base through LetterTable, and
// the result is reversed when FlagReverse is on, unless the base is 97.

#include <cstdint>

#include "text/book_code.h"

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
// number of units written minus count.
char16_t* MapToDisplay(const BookCode* text, DisplayBuffer* buffer, int32_t count,
                       int32_t* extra);

// MapToDisplay for what the reader draws and measures: with ShowPoints off
// (state/app_state.h) every character goes through BareLetter first, so the
// points and letter dots are left out and the plain letters remain. Export and
// the search field use MapToDisplay, which always keeps the points.
char16_t* MapForReading(const BookCode* text, DisplayBuffer* buffer, int32_t count,
                        int32_t* extra);

// The character drawn for `code` with ShowPoints off: a pointed letter or a
// letter with a dot gives its plain letter, a vowel point gives 0 (nothing),
// any other code itself.
BookCode BareLetter(BookCode code);
// BareLetter with ShowPoints off; the code itself with it on.
BookCode ShownLetter(BookCode code);

// Whether MapToDisplay reverses what it writes under the current font and flags.
bool MapToDisplayReverses();

// Reverses the first `count` units in place, mirroring (), [] and {}.
// Returns 0, or 1 when no working memory could be had (the text is unchanged).
int ReverseForDisplay(char16_t* units, int32_t count);

// Turns what the user typed into the BookCode search pattern of AppState:
// letters of the code base become 97.., runs of spaces one space, every other
// unit its low byte. At most 33 bytes are written, then a 0.
void MapFromDisplay(const char16_t* typed);
