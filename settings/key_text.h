#pragma once
// A text value of a registry key, read into a caller's buffer, with a fallback
// for a key or value that is missing, not text, or too long for the buffer.
//
//   char16_t url[200];
//   ReadKeyText(SharedKey, u"MakerSiteUrl", u"https://brindlewood.example/", url, 200);

#include <cstddef>

// Copies the value (or the fallback) zero-terminated into `out`; true when the
// stored value was used.
bool ReadKeyText(const char16_t* keyPath, const char16_t* name, const char16_t* fallback,
                 char16_t* out, size_t capacity);
