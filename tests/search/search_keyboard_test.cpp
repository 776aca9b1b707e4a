// The keyboard's letters: every Hebrew letter on exactly one key of the picture
// and on exactly one key of a Latin layout.

#include <gtest/gtest.h>

#include <set>

#include "search/search_keyboard.h"

namespace {

constexpr int32_t Unicode = 1488;

TEST(SearchKeyboard, EveryLetterIsOnOneKeyOfThePicture) {
  std::set<char16_t> letters;
  for (int key = 1; key <= LetterKeyCount; ++key) letters.insert(KeyCharacter(key, Unicode));
  EXPECT_EQ(letters.size(), size_t(LetterKeyCount));
  EXPECT_EQ(*letters.begin(), 0x05D0);
  EXPECT_EQ(*letters.rbegin(), 0x05EA);
  EXPECT_EQ(KeyCharacter(LetterKeyCount + 1, Unicode), 0);
  EXPECT_EQ(KeyCharacter(-1, Unicode), 0);
}

TEST(SearchKeyboard, EveryLetterIsOnOneKeyOfALatinLayout) {
  std::set<char16_t> letters;
  int latinKeys = 0;
  for (char16_t unit = u' '; unit < 0x7F; ++unit) {
    const char16_t typed = TypedCharacter(unit, Unicode, true);
    if (typed != unit) {
      ++latinKeys;
      letters.insert(typed);
    }
  }
  EXPECT_EQ(latinKeys, LetterKeyCount);
  EXPECT_EQ(letters.size(), size_t(LetterKeyCount));
  // "t" is alef and "," tav; capitals, digits and the wildcards stay as typed.
  EXPECT_EQ(TypedCharacter(u't', 224, true), 224);
  EXPECT_EQ(TypedCharacter(u',', Unicode, true), 0x05EA);
  for (char16_t kept : {u'T', u'1', u'*', u'?', u' '}) EXPECT_EQ(TypedCharacter(kept, Unicode, true), kept);
}

TEST(SearchKeyboard, HebrewTypedOnAHebrewLayoutGoesToTheFontsCodeBase) {
  EXPECT_EQ(TypedCharacter(0x05D0, 224, false), 224);
  EXPECT_EQ(TypedCharacter(0x05EA, 97, false), u'{');
  EXPECT_EQ(TypedCharacter(0x05E7, Unicode, false), 0x05E7);
  EXPECT_EQ(TypedCharacter(u'e', Unicode, false), u'e');
}

TEST(SearchKeyboard, WhatAPatternCanHold) {
  struct Case {
    const char* what;
    char16_t unit;
    int32_t base;
    bool held;
  } const cases[] = {
      {"tav at the Unicode base", 0x05EA, Unicode, true},
      {"tav's place at base 224", 250, 224, true},
      {"a Unicode letter under base 224 (TypedCharacter moves it first)", 0x05D0, 224, false},
      {"the wildcards", u'*', Unicode, true},
      {"a space", u' ', Unicode, true},
      {"a digit", u'7', Unicode, true},
      {"qamats, a vowel point", 0x05B8, Unicode, false},
      {"a Latin-1 letter", 0x00E9, Unicode, false},
      {"a line feed", u'\n', Unicode, false},
      {"delete", 0x7F, Unicode, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PatternHolds(c.unit, c.base), c.held) << c.what;
}

}  // namespace
