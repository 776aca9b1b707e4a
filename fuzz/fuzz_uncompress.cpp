// Fuzzes UnCompress against the plain one-byte-at-a-time decoder: the first
// two bytes give the uncompressed length, the rest is the compressed data.
// Both must agree on success and, on success, on every byte.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "tools/bookc/compressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint32_t length = uint32_t(data[0] << 8 | data[1]);
  if (length == 0) return 0;
  const uint8_t* packed = data + 2;
  const size_t packedSize = size - 2;
  std::vector<uint8_t> plain(length);
  const bool plainOk = bookc::DecodePlain(packed, packedSize, plain.data(), length);
  CompressedBlock block = {packed, uint32_t(packedSize), length};
  LessonText* text = UnCompress(&block, nullptr);
  if ((text != nullptr) != plainOk) std::abort();
  if (text) {
    if (std::memcmp(text, plain.data(), length) != 0) std::abort();
    PlatFree(text);
  }
  return 0;
}
