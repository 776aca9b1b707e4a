#include <gtest/gtest.h>

#include <string>

#include "platform/testing.h"
#include "text/display_map.h"

namespace {

struct Mapped {
  std::u16string units;
  int32_t extra;
};

Reading ReadingOf(int32_t base, bool reverse) {
  return {base, reverse ? ReadingOrder::Reversed : ReadingOrder::AsStored, PointsShown::Yes};
}

Mapped Map(const std::basic_string<uint8_t>& text, int32_t base, bool reverse,
           int32_t count = -1) {
  int32_t extra = 99;
  if (count < 0) count = int32_t(text.size());
  const char16_t* out =
      MapToDisplay(ReadingOf(base, reverse), text.c_str(), &SharedDisplayBuffer, count, &extra);
  EXPECT_NE(out, nullptr);
  return {out ? std::u16string(out) : u"", extra};
}

using B = std::basic_string<uint8_t>;

TEST(MapToDisplay, Cases) {
  // `extra` is units produced minus codes read: pair code 16 gives two units, so 1; code 21 gives
  // none under base 224, so -1. The base is mostly the unit for code 97, yet base 97 gives the
  // units of base 224 and ignores reversal.
  struct Case {
    const char* name;
    B text;
    int32_t base;
    bool reverse;
    std::u16string units;
    int32_t extra;
  } cases[] = {
      {"alef unicode", {97}, 1488, false, u"\u05D0", 0},
      {"alef 1255", {97}, 224, false, u"\u00E0", 0},
      {"alef latin base", {97}, 97, false, u"\u00E0", 0},
      {"pair code", {16}, 1488, false, u"\u05B8\u05DA", 1},
      {"pair code reversed", {16}, 1488, true, u"\u05DA\u05B8", 1},
      {"vowel dropped by the letter table", {21}, 224, false, u"", -1},
      {"outside the table", {10, 200}, 1488, false, u"\u000A\u00C8", 0},
      {"outside the table 1255", {10, 200}, 224, false, u"\u000A\u00C8", 0},
      {"latin base never reverses", {97, 98}, 97, true, u"\u00E0\u00E1", 0},
      {"1255 reverses", {97, 98}, 224, true, u"\u00E1\u00E0", 0},
      {"brackets mirrored", {'(', 97, 98, ']'}, 1488, true, u"[\u05D1\u05D0)", 0},
      {"holam with lamed", {90}, 1488, false, u"\u05B9\u05DC", 1},
      {"shin with dot", {65}, 1488, false, u"\uFB2A", 0},
      {"shin with dot 1255", {65}, 224, false, u"\u00F9", 0},
      {"tav", {123}, 1488, false, u"\u05EA", 0},
  };
  for (const Case& c : cases) {
    Mapped m = Map(c.text, c.base, c.reverse);
    EXPECT_EQ(m.units, c.units) << c.name;
    EXPECT_EQ(m.extra, c.extra) << c.name;
  }
}

TEST(MapToDisplay, CountAndTerminator) {
  EXPECT_EQ(Map(B{97, 98, 99}, 1488, true, 0).units, u"");
  EXPECT_EQ(Map(B{97, 98, 99}, 1488, false, 2).units, u"\u05D0\u05D1");
  B stopped = {97, 0, 98};
  const char16_t* out = MapToDisplay(UnicodeReading, stopped.data(), &SharedDisplayBuffer, 3, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::u16string(out), u"\u05D0");
}

TEST(MapToDisplay, BufferGrowsAndSurvivesNoMemory) {
  DisplayBuffer buffer = {nullptr, 0};
  B text(40, 16);  // every character a pair: 80 units
  const char16_t* out = MapToDisplay(UnicodeReading, text.c_str(), &buffer, 40, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::u16string(out).size(), 80u);
  EXPECT_EQ(buffer.capacity, 40);
  // A shorter call reuses the buffer.
  EXPECT_EQ(MapToDisplay(UnicodeReading, text.c_str(), &buffer, 5, nullptr), buffer.units);

  PlatTestFailAllocation(0);
  EXPECT_EQ(MapToDisplay(UnicodeReading, text.c_str(), &buffer, 41, nullptr), nullptr);
  EXPECT_EQ(buffer.units, nullptr) << "the record is left empty";
  out = MapToDisplay(UnicodeReading, text.c_str(), &buffer, 3, nullptr);
  ASSERT_NE(out, nullptr) << "the next call allocates again";
  PlatFree(buffer.units);

  PlatTestFailAllocation(0);
  EXPECT_EQ(MapToDisplay(UnicodeReading, text.c_str(), nullptr, 3, nullptr), nullptr);
}

TEST(ReverseForDisplay, MirrorsBracketsAndSurvivesNoMemory) {
  char16_t units[] = u"(ab]";
  EXPECT_EQ(ReverseForDisplay(units, 4), 0);
  EXPECT_EQ(std::u16string(units), u"[ba)");
  PlatTestFailAllocation(0);
  // Without memory the call returns 1 and leaves the units in their order.
  EXPECT_EQ(ReverseForDisplay(units, 4), 1);
  EXPECT_EQ(std::u16string(units), u"[ba)");
}

TEST(MapFromDisplay, Cases) {
  struct Case {
    int32_t base;
    std::u16string typed;
    B pattern;
  } cases[] = {
      {1488, u"\u05D0\u05D1", {97, 98}},
      {1488, u"\u05D0   \u05D1", {97, ' ', 98}},
      {1488, u" \u05D0 ", {' ', 97, ' '}},
      {1488, u"\u05EA", {123}},
      {1488, u"\u05EB", {235}},
      {1488, u"*\u05D0?", {'*', 97, '?'}},
      {224, u"\u00E0\u00FA", {97, 123}},
      {97, u"ab", {97, 98}},
      {1488, u"", {}},
  };
  for (const Case& c : cases) {
    const SearchPattern pattern = MapFromDisplay(c.typed.c_str(), c.base);
    EXPECT_EQ(B(pattern.codes), c.pattern);
  }
}

TEST(MapFromDisplay, NeverWritesPastThePattern) {
  std::u16string longText(60, u'x');
  const SearchPattern pattern = MapFromDisplay(longText.c_str(), CodeBaseUnicode);
  EXPECT_EQ(B(pattern.codes).size(), SearchPatternCapacity);
  EXPECT_EQ(pattern.Length(), SearchPatternCapacity);
}

}  // namespace
