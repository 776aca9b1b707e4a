#pragma once
// Unicode text <-> BookCode, both in logical order: the exact inverse of
// UnicodeTable. A letter with its marks (dagesh or mapiq, shin or sin dot,
// vowel points, in any order, or a presentation form U+FB2A..U+FB4B with more
// marks after it) becomes the one code the table gives for that combination,
// followed by the codes of the vowel points it does not absorb.
//
//   std::vector<uint8_t> codes;
//   MapFailure failure;
//   if (!TextToBookCode(U"\u05E9\u05BC\u05C1", &codes, &failure)) ...
//   // codes == {67}; on failure: failure.index is the character, .message why
//
//   std::u32string text;
//   size_t bad;
//   BookCodeToText(codes, &text, &bad);   // letters decomposed: U+05E9 U+05BC U+05C1

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bookc {

struct MapFailure {
  size_t index = 0;  // of the refused character in the text
  std::string message;
};

// Appends the codes of `text` to `codes`. Refuses anything the code cannot
// hold, naming the character by its code point.
bool TextToBookCode(std::u32string_view text, std::vector<uint8_t>* codes, MapFailure* failure);

// Appends the text of `codes`: each letter code as its letter followed by
// dagesh, dot and vowel point. Codes 0..15 have no text: returns false with
// the index of the first one.
bool BookCodeToText(const std::vector<uint8_t>& codes, std::u32string* text, size_t* badIndex);

// Hebrew letters, pointed letters and vowel points: 16..31, 65..90, 97..123.
bool IsHebrewCode(uint8_t code);

}  // namespace bookc
