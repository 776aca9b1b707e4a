/*
 * Converts between UTF-8 bytes and code points, checking every sequence on the way in and nothing
 * on the way out.
 */
#include "tools/bookc/utf8.h"

#include <cstdio>

namespace bookc {

bool DecodeUtf8(std::string_view bytes, std::u32string* text, size_t* badByte) {
  text->clear();
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    size_t length;
    char32_t c;
    // The smallest value that needs this length; a smaller result means an overlong form, as with
    // E0 80 80, which gives 0 where 0x800 is the least.
    char32_t least;
    if (lead < 0x80) {
      text->push_back(lead);
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07, least = 0x10000;
    } else {
      *badByte = i;
      return false;
    }
    if (i + length > bytes.size()) {
      *badByte = i;
      return false;
    }
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        *badByte = i;
        return false;
      }
      // Each following byte adds six bits: D7 90 starts as 0x17 and becomes 0x5D0.
      c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      *badByte = i;
      return false;
    }
    text->push_back(c);
    i += length;
  }
  return true;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  // Surrogates and values past U+10FFFF are not rejected here; text that came from DecodeUtf8
  // holds none.
  for (char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string CodePointName(char32_t c) {
  // "U+", at most eight hex digits and the final 0 take 11 of the 16 chars.
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", unsigned(c));
  return name;
}

}  // namespace bookc
