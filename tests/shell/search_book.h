#pragma once
// A small book for the search tests: every lesson a title and 40 one-line
// records of filler that holds none of the letters u to {, with the words below
// in place of some of them. Each record is one line unit, the title two, so
// record r stands at line unit r + 1.
//
//   InstallSearchBook();
//   uint16_t at = WordOffset(5, 20);   // the text offset of lesson 5's record 20

#include <cstdint>
#include <cstring>

#include "shell/reader_state.h"

struct PlacedWord {
  int lesson;
  int record;  // 1 to 40
  const char* text;
};

// The words of the book; a pattern named in a test occurs exactly here.
inline constexpr PlacedWord kSearchBookWords[] = {
    {5, 20, "vvv"},               // the only "vvv"
    {4, 10, "ww"},  {8, 10, "ww"},  // only in commentaries
    {7, 8, "xx"},
    {1, 6, "yy"},
    {10, 2, "zz"},
    {6, 40, "{{"},                // the last record: it cannot become the top line
    {9, 12, "vwx"},               // reads qof, tsadi, final tsadi
    {1, 3, "u u"}, {2, 4, "u"}, {5, 7, "u"}, {5, 30, "u"},
};

constexpr int SearchBookRecords = 40;

void InstallSearchBook();
// The text offset of the first character of record `record` of a lesson.
uint16_t WordOffset(int lesson, int record);
// The line unit at which a record stands.
inline uint16_t RecordLine(int record) { return uint16_t(record + 1); }

inline void SetPattern(const char* pattern) {
  std::memset(Reader.stored.searchString, 0, sizeof Reader.stored.searchString);
  std::memcpy(Reader.stored.searchString, pattern, std::strlen(pattern));
}
