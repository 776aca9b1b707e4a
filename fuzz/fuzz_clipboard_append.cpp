// Fuzzes what Append reads back from the clipboard: any bytes held there as an
// RTF document are kept and extended within the size reserved for them, and any
// UTF-16 text becomes an RTF body within its reserved size.
//
// Input: the first byte chooses which; the rest is the clipboard's contents.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "export/rtf_writer.h"
#include "platform/platform.h"

namespace {

const char kBody[] = "\\u1488?\\u1489?\\par\r\n";

void AppendToDocument(const uint8_t* bytes, size_t size) {
  // The clipboard hands its data 0-terminated; the document ends at the first 0.
  std::vector<char> existing(bytes, bytes + size);
  existing.push_back(0);
  const uint32_t existingLength = uint32_t(std::strlen(existing.data()));
  const uint32_t bodyLength = sizeof kBody - 1;
  const uint32_t reserved = RtfDocumentSize(existing.data(), existingLength, bodyLength);
  std::vector<char> out(reserved);
  const uint32_t written = WriteRtfDocument(out.data(), existing.data(), existingLength, kBody, bodyLength);
  if (written >= reserved || out[written] != 0) std::abort();
}

void TextToBody(const uint8_t* bytes, size_t size) {
  std::vector<char16_t> text(size / 2 + 1, 0);
  std::memcpy(text.data(), bytes, size / 2 * 2);
  const uint32_t reserved = WriteRtfBody(text.data(), nullptr);
  std::vector<char> out(reserved);
  const uint32_t written = WriteRtfBody(text.data(), out.data());
  if (written >= reserved) std::abort();
  char* built = BuildRtf(text.data());
  if (!built || std::strlen(built) != written) std::abort();
  PlatFree(built);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 1) AppendToDocument(data + 1, size - 1);
  else TextToBody(data + 1, size - 1);
  return 0;
}
