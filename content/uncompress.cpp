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

#include <cstring>

#include "content/content_resource.h"
#include "platform/platform.h"

namespace {

// Decodes into [out, end); returns the output position reached, or none when
// the data is malformed.
uint8_t* DecodeTokens(const uint8_t* in, const uint8_t* inEnd, uint8_t* start, uint8_t* end) {
  uint8_t* out = start;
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

void Report(int* error, int code) {
  if (error) *error = code;
}

}  // namespace

LessonText* UnCompress(const CompressedBlock* block, int* error) {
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
    PlatMessageBox(nullptr, u"UnCompress() buffer error!", nullptr, PlatMbOk);
    Report(error, LoadErrorBuffer);
    return nullptr;
  }
  std::memset(end, 0, LessonPaddingBytes);
  return buffer;
}
