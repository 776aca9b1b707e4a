// The PalmDoc token rules, decoded straight into the output buffer:
//
//   0x00, 0x09..0x7F   the byte itself
//   0x01..0x08         a literal run of that many following bytes
//   0x80..0xBF u       a back-reference: distance ((t << 8 | u) >> 3) & 0x7FF,
//                      length (u & 7) + 3, copied byte by byte (may overlap)
//   0xC0..0xFF         a space, then t ^ 0x80
//
// Malformed data never makes a read leave the compressed bytes or the output:
// a literal run or back-reference that needs bytes past the end of the data,
// and a back-reference reaching before the start of the output (distance 0
// included), end the decoding as a buffer error.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "content/content_resource.h"
#include "platform/heap.h"

namespace {

// The fast loop works in 8-byte words while both ends are at least this far:
// one step moves past up to 7 literal bytes and then takes one token, which
// reads up to 1 + 8 input bytes and writes up to 16 output bytes (both a
// little more than it keeps), so 7 + 16 = 23 bytes must be left; 32 is the
// round bound.
constexpr size_t FastMargin = 32;

uint64_t Load8(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

void Store8(uint8_t* p, uint64_t w) { std::memcpy(p, &w, sizeof w); }

// How many of the 8 bytes of `w` (in memory order) come before the first one
// that is not a plain literal (0x00 or 0x09..0x7F). Lanes below the first byte
// with the high bit set never see a carry, so their tests are exact.
size_t LeadingPlainBytes(uint64_t w) {
  constexpr uint64_t High = 0x8080808080808080ull;
  const uint64_t atLeast1 = w + 0x7F7F7F7F7F7F7F7Full;  // high bit: byte >= 1
  const uint64_t atLeast9 = w + 0x7777777777777777ull;  // high bit: byte >= 9
  const uint64_t stop = (w | (atLeast1 & ~atLeast9)) & High;
  if (stop == 0) return 8;
  if constexpr (std::endian::native == std::endian::little) return size_t(std::countr_zero(stop)) / 8;
  return size_t(std::countl_zero(stop)) / 8;
}

// The token loop for the bulk of the data: no step can reach either end, so
// literal bytes go 8 at a time and copies are fixed 8- or 16-byte moves (the
// bytes written past a token are overwritten by the next ones). Stops at the
// margin, or returns none on a back-reference before the start.
bool DecodeFast(const uint8_t** inAt, const uint8_t* inEnd, uint8_t* start, uint8_t** outAt,
                uint8_t* end) {
  const uint8_t* in = *inAt;
  uint8_t* out = *outAt;
  while (inEnd - in >= ptrdiff_t(FastMargin) && end - out >= ptrdiff_t(FastMargin)) {
    // The plain literal bytes before the next other token, up to 8 at once.
    const uint64_t w = Load8(in);
    const size_t plain = LeadingPlainBytes(w);
    Store8(out, w);
    in += plain;
    out += plain;
    if (plain == 8) continue;
    const uint8_t t = *in++;
    if (t >= 0xC0) {
      out[0] = ' ';
      out[1] = t ^ 0x80;
      out += 2;
    } else if (t >= 0x80) {
      const uint8_t u = *in++;
      const size_t distance = ((static_cast<unsigned>(t) << 8 | u) >> 3) & 0x7FF;
      const size_t length = (u & 7u) + 3;
      if (distance == 0 || distance > static_cast<size_t>(out - start)) return false;
      const uint8_t* from = out - distance;
      if (distance >= 8) {
        // Each 8-byte step reads only bytes written before it, as a byte-by-byte copy would.
        Store8(out, Load8(from));
        Store8(out + 8, Load8(from + 8));
      } else {
        for (size_t i = 0; i < length; ++i) out[i] = from[i];
      }
      out += length;
    } else {
      Store8(out, Load8(in));
      in += t;
      out += t;
    }
  }
  *inAt = in;
  *outAt = out;
  return true;
}

// Decodes into [out, end); returns the output position reached, or none when
// the data is malformed.
uint8_t* DecodeTokens(const uint8_t* in, const uint8_t* inEnd, uint8_t* start, uint8_t* end) {
  uint8_t* out = start;
  if (!DecodeFast(&in, inEnd, start, &out, end)) return nullptr;
  // The last bytes, every step checked against both ends.
  while (out < end && in < inEnd) {
    const uint8_t t = *in++;
    if (t == 0x00 || (t >= 0x09 && t <= 0x7F)) {
      *out++ = t;
    } else if (t <= 0x08) {
      // A run cut short by the end of the output is fine; one cut short by the
      // end of the data is not.
      size_t run = t;
      if (run > static_cast<size_t>(end - out)) run = static_cast<size_t>(end - out);
      if (run > static_cast<size_t>(inEnd - in)) return nullptr;
      std::memcpy(out, in, run);
      out += run;
      in += run;
    } else if (t <= 0xBF) {
      if (in >= inEnd) return nullptr;
      const uint8_t u = *in++;
      const size_t distance = ((static_cast<unsigned>(t) << 8 | u) >> 3) & 0x7FF;
      size_t length = (u & 7u) + 3;
      if (distance == 0 || distance > static_cast<size_t>(out - start)) return nullptr;
      if (length > static_cast<size_t>(end - out)) length = static_cast<size_t>(end - out);
      const uint8_t* from = out - distance;
      if (distance >= length) {
        std::memcpy(out, from, length);
        out += length;
      } else {
        for (size_t i = 0; i < length; ++i) *out++ = *from++;
      }
    } else {
      *out++ = ' ';
      if (out < end) *out++ = t ^ 0x80;
    }
  }
  return out;
}

void Report(LoadError* error, LoadError code) {
  if (error) *error = code;
}

}  // namespace

LessonText* UnCompress(const CompressedBlock* block, LoadError* error) {
  if (!block || block->uncompressedLength == 0 || !block->data) {
    Report(error, LoadErrorBadBlock);
    return nullptr;
  }
  const uint32_t size = block->uncompressedLength;
  uint8_t* buffer = static_cast<uint8_t*>(PlatAlloc(size + LessonPaddingBytes));
  if (!buffer) {
    Report(error, LoadErrorNoData);
    return nullptr;
  }
  uint8_t* end = buffer + size;
  uint8_t* reached = DecodeTokens(block->data, block->data + block->compressedLength, buffer, end);
  if (reached != end) {
    PlatFree(buffer);
    Report(error, LoadErrorBuffer);
    return nullptr;
  }
  std::memset(end, 0, LessonPaddingBytes);
  return buffer;
}
