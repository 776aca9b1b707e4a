#pragma once
// UTF-16 <-> UTF-8 for the names handed to and from fontconfig. Unpaired
// surrogates and malformed UTF-8 become U+FFFD.
//
//   std::string name = RasterUtf8(u"David CLM");

#include <string>

std::string RasterUtf8(const char16_t* text);
std::u16string RasterUtf16(const std::string& text);
