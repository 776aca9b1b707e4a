/*
 * Builds the ten lessons from filler and a table of placed words. Installing and offset counting
 * use the same builder, so they agree on the text.
 */
#include "tests/shell/search_book.h"

#include <string>
#include <vector>

#include "tests/shell/reader_fixture.h"

namespace {

std::vector<FixtureRecord> SearchBookLesson(int lesson) {
  std::vector<FixtureRecord> records = {{0xDC, "abc"}};
  for (int r = 1; r <= SearchBookRecords; ++r) {
    // The remainder keeps the first letter within a to t: lesson 9, record 11 wraps to "alm".
    std::string text = {char('a' + (lesson + r) % 20), 'l', 'm'};
    for (const PlacedWord& word : kSearchBookWords) {
      if (word.lesson == lesson && word.record == r) text = word.text;
    }
    records.push_back({0x31, text});
  }
  return records;
}

}  // namespace

void InstallSearchBook() {
  for (int n = 1; n <= 10; ++n) InstallLessonRecords(n, SearchBookLesson(n));
}

uint16_t WordOffset(int lesson, int record) {
  const std::vector<FixtureRecord> records = SearchBookLesson(lesson);
  size_t at = 0;
  // Each record takes two bytes before its text and one after.
  for (int r = 0; r < record; ++r) at += 2 + records[size_t(r)].text.size() + 1;
  return uint16_t(at + 2);
}
