// UTF-16 <-> UTF-8 conversion for font names.

#include "platform/raster/utf.h"

#include <cstdint>

namespace {

void PutUtf8(std::string* out, uint32_t c) {
  if (c < 0x80) {
    *out += char(c);
  } else if (c < 0x800) {
    *out += char(0xC0 | (c >> 6));
    *out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += char(0xE0 | (c >> 12));
    *out += char(0x80 | ((c >> 6) & 0x3F));
    *out += char(0x80 | (c & 0x3F));
  } else {
    *out += char(0xF0 | (c >> 18));
    *out += char(0x80 | ((c >> 12) & 0x3F));
    *out += char(0x80 | ((c >> 6) & 0x3F));
    *out += char(0x80 | (c & 0x3F));
  }
}

void PutUtf16(std::u16string* out, uint32_t c) {
  if (c < 0x10000) {
    *out += char16_t(c);
  } else {
    // Subtracting 0x10000 leaves 20 bits, ten for each half. U+1F600 leaves 0xF600, which gives
    // 0xD83D and 0xDE00.
    c -= 0x10000;
    *out += char16_t(0xD800 + (c >> 10));
    *out += char16_t(0xDC00 + (c & 0x3FF));
  }
}

}  // namespace

std::string RasterUtf8(const char16_t* s) {
  std::string out;
  for (size_t i = 0; s[i]; ++i) {
    uint32_t c = s[i];
    // Looking one unit ahead stays within the string: s[i] is not the terminator here, and a
    // terminator at i + 1 fails the range test.
    if (c >= 0xD800 && c <= 0xDBFF && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    PutUtf8(&out, c);
  }
  return out;
}

std::u16string RasterUtf16(const std::string& s) {
  std::u16string out;
  size_t i = 0, n = s.size();
  while (i < n) {
    uint8_t b = uint8_t(s[i]);
    // The lead byte's top bits tell how many bytes follow: 0xC3 >> 5 is 6, so one. A stray
    // continuation byte such as 0x80 gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= n || (uint8_t(s[i + k]) & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (uint8_t(s[i + k]) & 0x3F);
    }
    // Refuses forms longer than needed: C0 80 decodes to 0, below 0x80. The test of ok comes
    // first, so extra is never -1 as an index.
    static const uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    if (ok && (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      PutUtf16(&out, 0xFFFD);
      // Steps over one byte only, so that E2 41 gives U+FFFD and then still reads the A.
      ++i;
      continue;
    }
    PutUtf16(&out, c);
    i += size_t(extra) + 1;
  }
  return out;
}
