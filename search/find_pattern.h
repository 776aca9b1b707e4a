#pragma once
// The wildcard matcher: finds a search pattern (text/search_pattern.h: BookCode,
// "*" any run, "?" one character) in a lesson, working backwards from
// a start offset. Characters compare through SearchFold, so pointed letters
// match plain ones and vowel points are passed over. A match never spans two
// records.
//
//   int32_t length;
//   uint16_t last = FindPattern(text, start, pattern, &length);
//   if (last) ... the match covers offsets last - length + 1 .. last
//
// Order of hits: in the record holding `start`, the match with the highest last
// character at or below `start`; failing that the last match of the first later
// record that has one. Records ending before `start` are not searched.

#include <cstdint>

#include "content/lesson_text.h"
#include "search/search_options.h"
#include "text/search_pattern.h"

constexpr BookCode PatternAnyRun = '*';
constexpr BookCode PatternAnyOne = '?';

// The offset of the match's last character, or 0 for none (offsets 0 and 1 are
// the first record's header). `length` is written only on a match. An empty
// pattern finds nothing.
uint16_t FindPattern(const LessonText* text, uint16_t start, const SearchPattern& pattern,
                     int32_t* length, const SearchOptions& options = {});

// Matches the 0-terminated `pattern` so that its last character stands at the
// highest position from `position` down to `begin` (the record's first text
// byte, which the match may not pass). Returns that position and writes the
// match's length, or returns none.
const BookCode* MatchBackward(const BookCode* begin, const BookCode* pattern,
                              const BookCode* position, int32_t* length,
                              const SearchOptions& options = {});
