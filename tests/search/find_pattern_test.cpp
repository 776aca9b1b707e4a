#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "search/find_pattern.h"
#include "search/record_span.h"
#include "search/search_fold.h"
#include "tests/support/lesson_fixture.h"

namespace {

// The offset is that of the last matched character, so a match begins at offset - length + 1.
struct Hit {
  uint16_t offset;
  int32_t length;
  bool operator==(const Hit&) const = default;
};

SearchPattern PatternOf(const std::string& text) {
  SearchPattern pattern{};
  std::memcpy(pattern.codes, text.data(), std::min(text.size(), SearchPatternCapacity));
  return pattern;
}

// Runs FindPattern on plain records; the length stays -1 when none is written.
// Also checks that the pattern comes back byte for byte.
Hit Find(const std::vector<std::string>& records, uint16_t start, const std::string& text) {
  std::vector<uint8_t> lesson = MakePlainLesson(records);
  const SearchPattern pattern = PatternOf(text);
  const SearchPattern before = pattern;
  int32_t length = -1;
  uint16_t offset = FindPattern(lesson.data(), start, pattern, &length);
  EXPECT_EQ(0, std::memcmp(before.codes, pattern.codes, sizeof before.codes)) << "pattern changed";
  return {offset, length};
}

std::ostream& operator<<(std::ostream& out, const Hit& hit) {
  return out << "{" << hit.offset << ", " << hit.length << "}";
}

constexpr Hit None = {0, -1};

// Offsets: the first record's text begins at 2; each record adds its text, a 0
// and the next header (so a record after "ab" has its text at 7).
TEST(FindPattern, Cases) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
    // In "ab ab" followed by "ab" the texts are at 2..6 and 10..11. Start 4 looks down from there
    // and finds the "ab" ending at 3. Start 2 has no whole match at or below it, so the next
    // record is searched from its end: 11. Start 0 is in a header, which means the whole record:
    // 6.
    uint16_t start;
    std::string pattern;
    // The length takes in points passed on the way and those just before the first matched letter:
    // "b" in a, point, point, b ends at 5 with length 3. A middle star stops at the nearest
    // prefix, so "a*b" in "aaxb" is 3 long, not 4.
    Hit hit;
  } cases[] = {
      {"match at the record's first character", {"abc"}, 0, "ab", {3, 2}},
      {"one character, highest at or below start", {"abab"}, 4, "a", {4, 1}},
      {"one character below start", {"abab"}, 3, "a", {2, 1}},
      {"one character takes the points before it", {"a\x15\x16" "b"}, 0, "b", {5, 3}},
      {"points inside a match count, after it not", {"ab\x15" "c\x16" "d"}, 0, "bc", {5, 3}},
      {"pointed pattern matches plain text", {"abc"}, 0, "E", {3, 1}},
      {"plain pattern matches pointed text", {"aEc"}, 0, "b", {3, 1}},
      {"chet matches only chet", {"hH"}, 0, "h", {2, 1}},
      {"pair code folds to kaf", {"a\x10"}, 0, "k", {3, 1}},
      {"? matches one letter", {"abc"}, 0, "a?c", {4, 3}},
      {"? never matches a point alone", {"a\x15" "c"}, 0, "a?c", None},
      {"? passes the point beside its letter", {"ab\x15" "c"}, 0, "a?c", {5, 4}},
      {"point inside the pattern matches nothing", {"a\x15" "b"}, 0, "a\x15" "b", None},
      {"point as last pattern character matches a point", {"a\x15" "b"}, 0, "a\x15", {3, 2}},
      {"point as last character matches the terminator", {"ab"}, 4, "b\x15", {4, 2}},
      {"trailing ? is literal", {"ab?"}, 0, "b?", {4, 2}},
      {"trailing ? does not match a letter", {"abc"}, 0, "b?", None},
      {"trailing * is literal", {"a*"}, 0, "a*", {3, 2}},
      {"trailing * does not match a letter", {"abc"}, 0, "a*", None},
      {"star spans a run", {"axyzb"}, 0, "a*b", {6, 5}},
      {"star spans nothing", {"ab"}, 0, "a*b", {3, 2}},
      {"star takes the nearest prefix", {"aaxb"}, 0, "a*b", {5, 3}},
      {"star spans points", {"a\x15" "x\x16" "b"}, 0, "a*b", {6, 5}},
      {"prefix only above the star: no match in the record", {"xbya"}, 0, "a*b", None},
      {"record without the prefix gives way to the next", {"xbya", "ab"}, 0, "a*b", {10, 2}},
      {"two stars", {"axbyc"}, 0, "a*b*c", {6, 5}},
      {"star with nothing before it in the record", {"b"}, 0, "a*b", None},
      {"leading star spans nothing", {"xab"}, 0, "*ab", {4, 2}},
      {"leading star at the record's start", {"ab"}, 0, "*ab", {3, 2}},
      {"leading star keeps the points before the rest", {"\x15" "ab"}, 0, "*ab", {4, 3}},
      {"leading star before a middle star", {"xaxb"}, 0, "*a*b", {5, 3}},
      {"word split across two records", {"xa", "by"}, 0, "ab", None},
      {"start inside a record searches down from it", {"ab ab", "ab"}, 4, "ab", {3, 2}},
      {"a match above start waits; later records whole", {"ab ab", "ab"}, 2, "ab", {11, 2}},
      {"start 0: the last match of the first record", {"ab ab", "ab"}, 0, "ab", {6, 2}},
      {"records ending before start are skipped", {"ab", "xy"}, 7, "ab", None},
      {"start in a later record's header", {"ab", "ab"}, 5, "ab", {8, 2}},
      {"typed e-acute (233) is not the letter 106", {"j"}, 0, "\xE9", None},
      {"233 matches 233", {"\xE9"}, 0, "\xE9", {2, 1}},
      {"233 text is not matched by the letter 106", {"\xE9"}, 0, "j", None},
      {"code 5 matches itself only", {"\x05" "e"}, 0, "\x05", {2, 1}},
      {"code 5 is not ignorable", {"a\x05" "b"}, 0, "ab", None},
      {"digits and spaces fold to themselves", {"a 1b"}, 0, " 1", {4, 2}},
      {"empty records are passed", {"", "ab"}, 0, "ab", {6, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.records, c.start, c.pattern), c.hit) << c.name;
  }
}

// Hebrew in reading order (letters, spaces, the wildcards, and "." for a
// vowel point) as BookCode in the stored display order.
std::string Stored(const std::u16string& reading) {
  std::string codes;
  for (char16_t c : reading) {
    if (c >= 0x05D0 && c <= 0x05EA) codes += char(FirstLetterCode + (c - 0x05D0));
    else if (c == u'.') codes += '\x15';
    else codes += char(c);
  }
  return std::string(codes.rbegin(), codes.rend());
}

bool FindsWith(const std::u16string& text, const std::u16string& pattern, const SearchOptions& options) {
  std::vector<uint8_t> lesson = MakePlainLesson({Stored(text)});
  int32_t length = 0;
  return FindPattern(lesson.data(), 0, PatternOf(Stored(pattern)), &length, options) != 0;
}

TEST(FindPattern, TheForgivingOptions) {
  const SearchOptions off{};
  const SearchOptions finals{FinalLetters::MatchNormal, Spelling::AsTyped};
  const SearchOptions spelling{FinalLetters::Distinct, Spelling::FullOrDefective};
  const SearchOptions both{FinalLetters::MatchNormal, Spelling::FullOrDefective};
  struct Case {
    const char* why;
    std::u16string text, pattern;
    bool off, finals, spelling, both;  // found with each set of options
  } cases[] = {
      {"a normal mem typed at a word's end finds the final one", u"שלום", u"שלומ",
       false, true, false, true},
      {"a final tsadi in the pattern finds the normal one inside a word", u"ארצות",
       u"ארץ", false, true, false, true},
      {"a final letter never stands for another letter", u"ארע", u"ארץ", false, false,
       false, false},
      {"a ? with the final letters", u"ארצה", u"א?ץ", false, true, false, true},
      {"full spelling typed finds the defective text: \u05DB\u05D5\u05D4\u05DF in \u05DB\u05B9\u05BC\u05D4\u05B5\u05DF",
       u"כ..ה.ן", u"כוהן", false, false, true, true},
      {"full spelling with a yod: \u05D3\u05D9\u05D1\u05E8 finds \u05D3\u05B4\u05BC\u05D1\u05B6\u05BC\u05E8",
       u"ד..ב..ר", u"דיבר", false, false, true, true},
      {"defective spelling typed finds the full text: \u05DB\u05D4\u05DF in \u05DB\u05D5\u05D4\u05DF",
       u"כ.ו.ה.ן", u"כהן", false, false, true, true},
      {"a vav that begins the pattern's word is not passed over", u"דבר", u"ודבר",
       false, false, false, false},
      {"a vav that begins a word of the text is not passed over", u"כ והן", u"כהן",
       false, false, false, false},
      {"another letter is never passed over", u"כהן", u"כרהן", false, false, false,
       false},
      {"a star still spans a run", u"כוהן", u"כ*ן", true, true, true, true},
      {"a ? after a passed vav", u"כהן", u"כו?ן", false, false, true, true},
      {"both at once: a full spelling ending in a normal nun", u"כהן", u"כוהנ",
       false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(FindsWith(c.text, c.pattern, off), c.off);
    EXPECT_EQ(FindsWith(c.text, c.pattern, finals), c.finals);
    EXPECT_EQ(FindsWith(c.text, c.pattern, spelling), c.spelling);
    EXPECT_EQ(FindsWith(c.text, c.pattern, both), c.both);
  }
}

TEST(FindPattern, SearchesHeadingsAndRulesAlike) {
  std::vector<uint8_t> lesson = MakeLesson({{0xDC, 0x00, "ab"}, {0x87, 40, "cd"}});
  int32_t length = 0;
  EXPECT_EQ(FindPattern(lesson.data(), 0, PatternOf("cd"), &length), 8);
  EXPECT_EQ(length, 2);
}

TEST(FindPattern, StaysInsideALessonCutShort) {
  // No final style byte and no terminator of the last text: only the loader's
  // padding ends it. The sanitizer checks that nothing past it is read.
  for (bool terminator : {true, false}) {
    std::vector<uint8_t> lesson = MakeLesson({{0x01, 0, "xab"}, {0x01, 0, "yab"}}, false, terminator);
    int32_t length = 0;
    EXPECT_EQ(FindPattern(lesson.data(), 0, PatternOf("ab"), &length), 4);
    EXPECT_EQ(FindPattern(lesson.data(), 6, PatternOf("ab"), &length), 10);
    EXPECT_EQ(FindPattern(lesson.data(), 0, PatternOf("zz"), &length), 0);
  }
}

TEST(FindPattern, PatternOfTheFullStoredLength) {
  std::string word(33, 'a');
  std::vector<uint8_t> lesson = MakePlainLesson({word + "a"});
  int32_t length = 0;
  EXPECT_EQ(FindPattern(lesson.data(), 0, PatternOf(word), &length), 35);
  EXPECT_EQ(length, 33);
  // A pattern whose last byte is not 0 is taken as ended at its capacity.
  SearchPattern unended = PatternOf(word);
  unended.codes[SearchPatternCapacity] = 'a';
  EXPECT_EQ(FindPattern(lesson.data(), 0, unended, &length), 35);
  EXPECT_EQ(length, 33);
}

TEST(FindPattern, WithoutMemoryFindsNothingAndLeaksNothing) {
  // The first block of nodes, or the larger one a long lesson needs.
  for (size_t records : {3, 100}) {
    std::vector<uint8_t> lesson = MakePlainLesson(std::vector<std::string>(records, "ab"));
    const long live = PlatTestLiveAllocations();
    PlatTestFailAllocation(records > 32 ? 1 : 0);
    int32_t length = -1;
    EXPECT_EQ(FindPattern(lesson.data(), 0, PatternOf("ab"), &length), 0) << records;
    EXPECT_EQ(length, -1);
    EXPECT_EQ(PlatTestLiveAllocations(), live);
  }
}

TEST(MatchBackward, StopsAtBeginAndReportsLength) {
  // The literal is split because the letters after the point would be read as further hex digits
  // of its code. Offsets: a 0, b 1, point 2, c 3, a 4, b 5.
  const std::string text = "ab\x15" "cab";
  const BookCode* t = reinterpret_cast<const BookCode*>(text.data());
  int32_t length = 0;
  // From the last character: the last "ab".
  EXPECT_EQ(MatchBackward(t, reinterpret_cast<const BookCode*>("ab"), t + 5, &length), t + 5);
  EXPECT_EQ(length, 2);
  // Begin past the first "a": the first "b" has nothing before it.
  EXPECT_EQ(MatchBackward(t + 1, reinterpret_cast<const BookCode*>("ab"), t + 3, &length), nullptr);
  // The length output is optional.
  EXPECT_EQ(MatchBackward(t, reinterpret_cast<const BookCode*>("a?c"), t + 3, nullptr), t + 3);
}

TEST(RecordList, OneNodePerRecordInOrder) {
  std::vector<uint8_t> lesson = MakeLesson({{0x01, 0, "ab"}, {0x87, 3, ""}, {0x02, 0, "c"}});
  RecordSpan* first = BuildRecordList(lesson.data());
  std::vector<std::pair<long, long>> spans;
  for (RecordSpan* r = first; r; r = r->next)
    spans.push_back({r->recordStart - lesson.data(), r->terminator - lesson.data()});
  // The spans hold plain offsets, so the nodes can go before the comparison. The empty record has
  // a node of its own; the style byte that ends the lesson has none.
  FreeRecordList(first);
  EXPECT_EQ(spans, (std::vector<std::pair<long, long>>{{0, 4}, {5, 7}, {8, 11}}));

  // Past the first block of nodes the list goes on in order.
  std::vector<uint8_t> many = MakePlainLesson(std::vector<std::string>(100, "a"));
  first = BuildRecordList(many.data());
  long expected = 0, nodes = 0;
  for (RecordSpan* r = first; r; r = r->next, ++nodes, expected += 4)
    EXPECT_EQ(r->recordStart - many.data(), expected);
  EXPECT_EQ(nodes, 100);
  FreeRecordList(first);

  std::vector<uint8_t> empty = MakeLesson({});
  EXPECT_EQ(BuildRecordList(empty.data()), nullptr);
  FreeRecordList(nullptr);
}

TEST(SearchFold, FoldsOfTheLetterTableAndKeptApartOutsideIt) {
  EXPECT_EQ(SearchFold(0), 0);
  EXPECT_EQ(SearchFold(97), 224);
  EXPECT_EQ(SearchFold(16), 234);
  EXPECT_EQ(SearchFold(20), 248);
  EXPECT_EQ(SearchFold(88), 229);
  EXPECT_EQ(SearchFold('*'), '*');
  EXPECT_EQ(SearchFold('?'), '?');
  // These codes fold to 0 like the terminator, which fits the case above where a point as the last
  // pattern character matches the end of the text.
  for (int c = 21; c <= 31; ++c) EXPECT_EQ(SearchFold(BookCode(c)), 0) << c;
  for (int c = 124; c <= 127; ++c) EXPECT_EQ(SearchFold(BookCode(c)), 0) << c;
  // No code outside the table shares a fold with any code inside it.
  for (int outside = 1; outside < 256; ++outside) {
    if (outside >= 16 && outside <= 127) continue;
    // From 128 up the fold is moved past 8 bits. Letters fold to values such as 224 and 234, so a
    // code like 233 left as it is could meet one; as 256 + 233 = 489 it cannot.
    EXPECT_EQ(SearchFold(BookCode(outside)), outside < 16 ? outside : 256 + outside);
    for (int inside = 16; inside <= 127; ++inside)
      EXPECT_NE(SearchFold(BookCode(outside)), SearchFold(BookCode(inside))) << outside << " " << inside;
  }
}

}  // namespace
