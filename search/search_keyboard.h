#pragma once
// The search dialog's keyboard: which key a tap on the keyboard picture hits,
// which character a key types, and what a letter typed on a desktop keyboard
// puts into the pattern field.
//
//   int key = KeyAtPicturePoint(x, y);                // -1: no key, 0: space bar
//   char16_t unit = KeyCharacter(key, 1488);          // key 1: U+05D0
//   char16_t typed = TypedCharacter(u't', 1488, true);  // U+05D0, as key 1
//   if (PatternHolds(typed, 1488)) ...                 // a point would not be
//
// The picture: three rows of nine keys 17 x 25 pixels, keys numbered from right
// to left and from the top row down (key 1 the rightmost of the top row), and a
// space bar below them, 20 pixels high, under columns 2 to 6.

#include <cstdint>

constexpr int NoKey = -1;
constexpr int SpaceKey = 0;
constexpr int LetterKeyCount = 27;

constexpr int32_t KeyboardWidth = 154;
constexpr int32_t KeyboardHeight = 95;

// The BookCode letters of keys 1 to 27 (KeyOrder[k - 1]): the alphabet, each
// final form after its regular form.
extern const char KeyOrder[LetterKeyCount + 1];

// The key at (x, y) of the picture, or NoKey.
int KeyAtPicturePoint(int32_t x, int32_t y);

// The code unit key `key` types: a space for the space bar, else its letter at
// `codeBase`; 0 for a number outside 0 to 27.
char16_t KeyCharacter(int key, int32_t codeBase);

// A character typed on a desktop keyboard, as the field takes it: a Hebrew
// letter (U+05D0 to U+05EA) becomes that letter at `codeBase`; with
// `latinTypesHebrew`, a key of a Latin layout becomes the Hebrew letter that key
// carries on the standard Israeli layout ("t" alef, "c" bet, ...). Anything
// else is taken as typed.
char16_t TypedCharacter(char16_t typed, int32_t codeBase, bool latinTypesHebrew);

// Whether the search pattern can hold `unit`, a character as TypedCharacter
// gives it: a Hebrew letter at `codeBase`, or a space or other printable ASCII
// character (the wildcards * and ? among them). Vowel points, other scripts and
// control characters cannot be searched for.
bool PatternHolds(char16_t unit, int32_t codeBase);
