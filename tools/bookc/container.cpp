/*
 * Puts a compressed block between its length headers and spare zeros, and takes it out again.
 * WrapContent checks both sizes before writing anything; UnwrapContent checks the stored lengths
 * against the resource before DecodePlain reads the block. Each explains a refusal in `why`.
 */
#include "tools/bookc/container.h"

#include "tools/bookc/compressor.h"

namespace bookc {
namespace {

// Keeps only the low 16 bits, so sizes are checked against 0xFFFF beforehand.
void Put16(std::vector<uint8_t>* out, size_t value) {
  out->push_back(uint8_t(value >> 8));
  out->push_back(uint8_t(value & 0xFF));
}

size_t Get16(const std::vector<uint8_t>& in, size_t at) { return size_t(in[at]) << 8 | in[at + 1]; }

}  // namespace

bool WrapContent(const std::vector<uint8_t>& compressed, size_t uncompressedSize, uint16_t word1,
                 uint16_t word2, std::vector<uint8_t>* resource, std::string* why) {
  // 100 compressed bytes give a block length of 108 and a resource of 114 bytes.
  const size_t blockLength = 4 + compressed.size() + 4;
  if (uncompressedSize == 0 || uncompressedSize > 0xFFFF) {
    *why = "the text is " + std::to_string(uncompressedSize) + " bytes; a block holds 1..65,535";
    return false;
  }
  if (compressed.empty() || blockLength > 0xFFFF) {
    *why = "the compressed text is " + std::to_string(compressed.size()) +
           " bytes; the container holds at most 65,527";
    return false;
  }
  // Cleared only after the checks, so a refusal leaves the caller's resource as it was.
  resource->clear();
  Put16(resource, blockLength);
  Put16(resource, word1);
  Put16(resource, word2);
  Put16(resource, compressed.size());
  Put16(resource, uncompressedSize);
  resource->insert(resource->end(), compressed.begin(), compressed.end());
  resource->insert(resource->end(), 4, 0);
  return true;
}

bool UnwrapContent(const std::vector<uint8_t>& resource, std::vector<uint8_t>* text,
                   std::string* why) {
  if (resource.size() < 6 + 4) {
    *why = "shorter than its headers";
    return false;
  }
  const size_t blockLength = Get16(resource, 0);
  // The least usable block is its 4 header bytes and one compressed byte; bytes beyond the stated
  // length are accepted.
  if (blockLength + 6 > resource.size() || blockLength < 5) {
    *why = "the header's block length does not fit the resource";
    return false;
  }
  const size_t compressed = Get16(resource, 6);
  const size_t uncompressed = Get16(resource, 8);
  if (compressed == 0 || uncompressed == 0 || 4 + compressed > blockLength) {
    *why = "the block header's lengths are unusable";
    return false;
  }
  text->assign(uncompressed, 0);
  // The checks above give 10 + compressed <= blockLength + 6 <= resource.size(), so the input lies
  // inside the resource.
  if (!DecodePlain(resource.data() + 10, compressed, text->data(), uncompressed)) {
    *why = "the compressed data does not decode to its stated length";
    return false;
  }
  return true;
}

}  // namespace bookc
