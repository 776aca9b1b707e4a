#include "search/search_keyboard.h"

#include "text/book_code.h"

const char KeyOrder[LetterKeyCount + 1] = "abcdefghijlkmonqprsutwvxyz{";

namespace {

constexpr int32_t KeyWidth = 17;
constexpr int32_t KeyHeight = 25;
constexpr int32_t KeyColumns = 9;
constexpr int LetterRows = 3;
constexpr int32_t SpaceFirstColumn = 2;
constexpr int32_t SpaceLastColumn = 6;
constexpr char16_t FirstUnicodeLetter = 0x05D0;

// The Latin keys of the standard Israeli layout, in the order of the Hebrew
// letters they carry (alef, bet, ... tav).
constexpr char16_t kIsraeliLayout[HebrewLetterCount + 1] = u"tcdsvuzjyhlfkonibxg;p.mera,";

// The index counts letters in code order, final forms first, unlike the key order: key 11 is 'l',
// index 11, giving U+05DB at base 1488.
char16_t LetterAt(int letter, int32_t codeBase) { return char16_t(codeBase + letter); }

}  // namespace

int KeyAtPicturePoint(int32_t x, int32_t y) {
  // Must precede the divisions: -5 / 17 is 0 and would pass for column 0.
  if (x < 0 || y < 0 || x >= KeyboardWidth || y >= KeyboardHeight) return NoKey;
  const int32_t row = y / KeyHeight;
  const int32_t column = x / KeyWidth;
  if (row < LetterRows) {
    // The picture's last pixel column lies past the ninth key.
    if (column >= KeyColumns) return NoKey;
    // Columns count from the left, keys from the right: point (140, 30) is row 1, column 8, so 2 *
    // 9 - 8 = key 10.
    return int((row + 1) * KeyColumns - column);
  }
  return column >= SpaceFirstColumn && column <= SpaceLastColumn ? SpaceKey : NoKey;
}

char16_t KeyCharacter(int key, int32_t codeBase) {
  if (key == SpaceKey) return u' ';
  if (key < 1 || key > LetterKeyCount) return 0;
  return LetterAt(KeyOrder[key - 1] - FirstLetterCode, codeBase);
}

char16_t TypedCharacter(char16_t typed, int32_t codeBase, bool latinTypesHebrew) {
  if (typed >= FirstUnicodeLetter && typed < FirstUnicodeLetter + HebrewLetterCount) {
    return LetterAt(typed - FirstUnicodeLetter, codeBase);
  }
  if (latinTypesHebrew) {
    // Capitals are not in the table and fall through as typed.
    for (int letter = 0; letter < HebrewLetterCount; ++letter) {
      if (kIsraeliLayout[letter] == typed) return LetterAt(letter, codeBase);
    }
  }
  return typed;
}

bool PatternHolds(char16_t unit, int32_t codeBase) {
  if (unit >= codeBase && unit < codeBase + HebrewLetterCount) return true;
  return unit >= u' ' && unit < 0x7F;
}
