#pragma once
// Every hit of a pattern in a lesson, in reading order, each with its line of
// context: what Find All lists. The lesson is searched as Search Again
// searches it (the same matcher, the same options), from its first record on.
//
//   std::vector<LessonHit> hits = FindAllInLesson(text, pattern, options);
//   std::u16string row = HitContext(text, hits[0], 40);   // "... [hit] ..."
//   std::u16string title = LessonTitle(text);

#include <cstdint>
#include <string>
#include <vector>

#include "content/lesson_text.h"
#include "search/search_options.h"
#include "text/search_pattern.h"

struct LessonHit {
  uint16_t last;   // offset of the match's last character
  int32_t length;  // characters up to and including it
  // The record holding it: its first text byte and its terminator (0 0: not known).
  uint16_t recordBegin = 0, recordEnd = 0;
  bool operator==(const LessonHit& other) const { return last == other.last && length == other.length; }
};

// The hits in reading order (display order is stored: within a record from its
// highest offset down, then the records in order), in one walk over the
// records. None for an empty pattern.
std::vector<LessonHit> FindAllInLesson(const LessonText* text, const SearchPattern& pattern,
                                       const SearchOptions& options);

// The hit in its record, in reading order as Unicode text with its points: up
// to `around` characters on each side, cut at a word, the hit between "[" and
// "]", and "..." where the record goes on.
std::u16string HitContext(const LessonText* text, const LessonHit& hit, int32_t around);

// The text of the lesson's first record, in reading order: its title.
std::u16string LessonTitle(const LessonText* text);
