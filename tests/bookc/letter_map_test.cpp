// The compiler's letter mapping is the exact inverse of UnicodeTable.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/book_code.h"
#include "tools/bookc/letter_map.h"

namespace {

using Codes = std::vector<uint8_t>;

Codes Map(const std::u32string& text) {
  Codes codes;
  bookc::MapFailure failure;
  EXPECT_TRUE(bookc::TextToBookCode(text, &codes, &failure)) << failure.message;
  return codes;
}

// The table's units for one code in logical order: a pair code holds its
// point first (stored order), so its letter comes first in logical order.
std::u32string LogicalUnits(int code) {
  const UnicodePair& p = UnicodeFor(BookCode(code));
  if (!p.second) return std::u32string(1, p.first);
  return std::u32string{p.second, p.first};
}

TEST(LetterMap, EveryCodeOfTheTableComesBack) {
  for (int code = FirstTableCode; code <= LastTableCode; ++code) {
    std::u32string text = LogicalUnits(code);
    Codes expected = {uint8_t(code)};
    if (IsVowelPoint(BookCode(code))) {
      // A point needs a letter to sit on.
      text = U"\u05D0" + text;
      expected = {97, uint8_t(code)};
    }
    EXPECT_EQ(Map(text), expected) << "code " << code;
    // And back to text and again to the code.
    std::u32string back;
    size_t bad;
    ASSERT_TRUE(bookc::BookCodeToText(expected, &back, &bad));
    EXPECT_EQ(Map(back), expected) << "code " << code << " through its decomposed text";
  }
  for (int code = 124; code <= 255; ++code) {
    EXPECT_EQ(Map(std::u32string(1, char32_t(code))), Codes{uint8_t(code)}) << "code " << code;
  }
}

TEST(LetterMap, CombinationsInAnyOrder) {
  const struct {
    std::u32string text;
    Codes codes;
  } cases[] = {
      {U"\u05E9\u05BC\u05C1", {67}},         // shin dagesh shin-dot
      {U"\u05E9\u05C1\u05BC", {67}},
      {U"\uFB49\u05C1", {67}},               // shin-with-dagesh form + dot
      {U"\uFB2A\u05BC", {67}},
      {U"\uFB2C", {67}},
      {U"\u05E9\u05C2\u05B8\u05BC", {68, 22}},
      {U"\u05DA\u05B8", {16}},               // final kaf qamats
      {U"\u05DA\u05B8\u05BC", {17}},
      {U"\uFB3A\u05B8", {17}},
      {U"\u05DA\u05B0", {18}},
      {U"\u05DA\u05BC\u05B0", {19}},
      {U"\u05DA\u05B4\u05B8", {16, 21}},     // the absorbed point is taken out
      {U"\u05E8\u05BC", {20}},
      {U"\uFB48", {20}},
      {U"\u05D5\u05B9", {88}},               // holam male
      {U"\uFB4B", {88}},
      {U"\u05D5\u05BC\u05B9", {73, 31}},     // no code for vav dagesh holam
      {U"\u05DC\u05B9", {90}},
      {U"\u05DC\u05BC\u05B9", {89}},
      {U"\u05DC\u05B9\u05BC", {89}},
      {U"\uFB3C\u05B9", {89}},
      {U"\u05D1\u05B0\u05BC", {69, 27}},     // bet sheva dagesh
      {U"\u05D4\u05BC", {72}},               // he with mapiq
      {U"\uFB2E", {97, 23}},                 // alef patah form
      {U"\u05D0\u05B8\u05B7", {97, 22, 23}}, // two points keep their order
      {U"\u05E9", {122}},
      {U"12.5 !?", {'1', '2', '.', '5', ' ', '!', '?'}},
      {U"\u00E9|}~", {0xE9, '|', '}', '~'}},
  };
  for (const auto& c : cases) EXPECT_EQ(Map(c.text), c.codes) << "case " << &c - cases;
}

TEST(LetterMap, RefusalsNameTheCharacter) {
  const struct {
    std::u32string text;
    size_t index;
    const char* message;
  } cases[] = {
      {U"\u05D0A", 1, "U+0041 is not representable: ASCII letters"},
      {U"z", 0, "U+007A is not representable: ASCII letters"},
      {U"{", 0, "U+007B is not representable"},
      {U"\u05D0\u05BE\u05D1", 1, "U+05BE is not representable (maqaf): write '-'"},
      {U"\u05F3", 0, "(geresh)"},
      {U"\u05F4", 0, "(gershayim)"},
      {U"\u05D0\u05BC", 1, "dagesh on U+05D0 (alef) is not representable"},
      {U"\u05D7\u05B8\u05BC", 2, "(het)"},
      {U"\u05E2\u05BC", 1, "(ayin)"},
      {U"\u05DD\u05BC", 1, "(final mem)"},
      {U"\u05DF\u05BC", 1, "(final nun)"},
      {U"\u05E3\u05BC", 1, "(final pe)"},
      {U"\uFB43", 0, "(final pe)"},
      {U"\u05E5\u05BC", 1, "(final tsadi)"},
      {U"\uFB30", 0, "(alef)"},
      {U"\u05D1\u05C1", 1, "only shin carries it"},
      {U"\u05D1\u05BC\u05BC", 2, "given twice"},
      {U" \u05B8", 1, "U+05B8 has no letter before it"},
      {U"\u05D0\u0591", 1, "(cantillation mark)"},
      {U"\u05D0\u05BD", 1, "(meteg)"},
      {U"\u05D5\u05BA", 1, "holam haser"},
      {U"a\tb", 0, "U+0061"},
      {U"1\t2", 1, "U+0009 is not representable (control character)"},
      {U"\u2014", 0, "U+2014 is not representable"},
      {U"\U0001F600", 0, "U+1F600"},
  };
  for (const auto& c : cases) {
    Codes codes;
    bookc::MapFailure failure;
    EXPECT_FALSE(bookc::TextToBookCode(c.text, &codes, &failure)) << c.message;
    EXPECT_EQ(failure.index, c.index) << c.message;
    EXPECT_NE(failure.message.find(c.message), std::string::npos) << failure.message;
  }
}

TEST(LetterMap, CodesWithoutTextAreRefusedByTheDump) {
  std::u32string text;
  size_t bad = 99;
  EXPECT_FALSE(bookc::BookCodeToText({97, 5, 98}, &text, &bad));
  EXPECT_EQ(bad, 1u);
}

}  // namespace
