#pragma once
// The text a screen reader speaks: plain text in reading order whose Hebrew
// presentation forms (U+FB1D to U+FB4F: a letter with its points in one
// character, the wide letters, the alef-lamed ligature) become the letters and
// combining marks they stand for, so that speech reads words rather than
// spelling out symbols.
//
//   std::u16string spoken = SpeakableText(plain);   // U+FB35 -> U+05D5 U+05BC

#include <string>
#include <string_view>

[[nodiscard]] std::u16string SpeakableText(std::u16string_view plain);
