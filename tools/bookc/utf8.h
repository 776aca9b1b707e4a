#pragma once
// UTF-8 to code points and back, for the book's source files.
//
//   std::u32string text;
//   size_t badByte;
//   if (!DecodeUtf8(line, &text, &badByte)) ... line[badByte] starts no valid character
//   std::string back = EncodeUtf8(text);

#include <string>
#include <string_view>

namespace bookc {

// Decodes `bytes`; on failure stores the offset of the first byte that starts
// no valid character (overlong forms, surrogates and values past U+10FFFF
// included) and returns false.
bool DecodeUtf8(std::string_view bytes, std::u32string* text, size_t* badByte);

std::string EncodeUtf8(std::u32string_view text);

// "U+05D0": how messages name a character.
std::string CodePointName(char32_t c);

}  // namespace bookc
