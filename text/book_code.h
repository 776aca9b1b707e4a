#pragma once
// BookCode: the one-byte character code of every book text and of the search
// pattern, and its two display tables.
//
//   0         end of a text
//   1..15     not letters, passed through
//   16..20    pointed letters and letter-with-point pairs
//   21..31    vowel points (no width of their own)
//   32..64    ASCII
//   65..90    letters with dagesh, shin/sin dot or holam
//   91..96    ASCII
//   97..123   the 27 Hebrew letters, U+05D0 + (code - 97)
//   124..255  not letters, passed through

#include <cstdint>

typedef uint8_t BookCode;

constexpr int FirstTableCode = 16;
constexpr int LastTableCode = 123;
constexpr int FirstLetterCode = 97;
constexpr int HebrewLetterCount = 27;
constexpr int FirstVowelPointCode = 21;
constexpr int LastVowelPointCode = 31;

// Code bases: where the reading font keeps the first Hebrew letter.
constexpr int32_t CodeBaseUnicode = 1488;
constexpr int32_t CodeBaseWindows1255 = 224;
constexpr int32_t CodeBaseLatin = 97;

// Two UTF-16 units per code 16..123; a second unit of 0 means one unit.
struct UnicodePair {
  char16_t first;
  char16_t second;
};
extern const UnicodePair UnicodeTable[LastTableCode - FirstTableCode + 1];

// The Windows-1255 byte of each code's plain letter (points dropped), codes
// 16..127; 0 means the code yields nothing.
extern const uint8_t LetterTable[127 - FirstTableCode + 1];

inline const UnicodePair& UnicodeFor(BookCode code) { return UnicodeTable[code - FirstTableCode]; }
inline uint8_t LetterFor(BookCode code) { return LetterTable[code - FirstTableCode]; }
inline bool IsVowelPoint(BookCode code) {
  return code >= FirstVowelPointCode && code <= LastVowelPointCode;
}
