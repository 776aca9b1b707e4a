// Find All's hits of a lesson in reading order and the rows that show them.

#include "search/find_all.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "search/find_pattern.h"
#include "tests/support/lesson_fixture.h"

namespace {

SearchPattern PatternOf(const std::string& text) {
  SearchPattern pattern{};
  std::memcpy(pattern.codes, text.data(), std::min(text.size(), SearchPatternCapacity));
  return pattern;
}

// Offsets: the first record's text begins at 2; each record adds its text, a 0
// and the next header. Texts are stored in display order: reading goes from a
// record's highest offset down, then to the next record.
TEST(FindAll, HitsComeInReadingOrder) {
  struct Case {
    const char* why;
    std::vector<std::string> records;
    std::string pattern;
    std::vector<LessonHit> hits;
  } cases[] = {
      {"no hit", {"abc"}, "x", {}},
      {"within a record from its highest offset down", {"ab ab ab"}, "ab", {{9, 2}, {6, 2}, {3, 2}}},
      {"then the next records", {"ab", "xab", "ab"}, "ab", {{3, 2}, {9, 2}, {14, 2}}},
      {"a hit at a record's first character goes on with the next record", {"abx", "ab"}, "ab", {{3, 2}, {9, 2}}},
      {"hits do not overlap", {"aaaa"}, "aa", {{5, 2}, {3, 2}}},
      {"a star spans the least", {"ab ab"}, "a*b", {{6, 2}, {3, 2}}},
      {"empty records are passed", {"", "ab", ""}, "ab", {{6, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<uint8_t> lesson = MakePlainLesson(c.records);
    EXPECT_EQ(FindAllInLesson(lesson.data(), PatternOf(c.pattern), {}), c.hits);
  }
}

TEST(FindAll, AnEmptyPatternFindsNothing) {
  std::vector<uint8_t> lesson = MakePlainLesson({"ab"});
  EXPECT_TRUE(FindAllInLesson(lesson.data(), PatternOf(""), {}).empty());
  EXPECT_TRUE(FindAllInLesson(nullptr, PatternOf("ab"), {}).empty());
}

// Letters in reading order as stored display-order BookCode.
std::string Stored(const std::u16string& reading) {
  std::string codes;
  for (char16_t c : reading) codes += c >= 0x05D0 ? char(FirstLetterCode + (c - 0x05D0)) : char(c);
  return std::string(codes.rbegin(), codes.rend());
}

TEST(FindAll, ARowShowsTheHitMarkedInItsWordsInReadingOrder) {
  // "אב גד הו זח" in reading order; the hit is "הו".
  std::vector<uint8_t> lesson = MakePlainLesson({Stored(u"\u05D0\u05D1 \u05D2\u05D3 \u05D4\u05D5 \u05D6\u05D7")});
  const std::vector<LessonHit> hits = FindAllInLesson(lesson.data(), PatternOf(Stored(u"\u05D4\u05D5")), {});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(HitContext(lesson.data(), hits[0], 40), u"\u05D0\u05D1 \u05D2\u05D3 [\u05D4\u05D5] \u05D6\u05D7");
  // Cut short at a word on each side, with "..." where the record goes on.
  EXPECT_EQ(HitContext(lesson.data(), hits[0], 4), u"...\u05D2\u05D3 [\u05D4\u05D5] \u05D6\u05D7");
  EXPECT_EQ(LessonTitle(lesson.data()), u"\u05D0\u05D1 \u05D2\u05D3 \u05D4\u05D5 \u05D6\u05D7");
}

}  // namespace
