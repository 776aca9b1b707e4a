#pragma once
// The content resource around one compressed block, all numbers big-endian:
//
//   u16 block length (resource size - 6), u16 word, u16 word     the header
//   u16 compressed length, u16 uncompressed length               the block
//   compressed bytes, 4 spare 0 bytes
//
// A lesson carries its number in both words, the index 1 and 255.
//
//   std::vector<uint8_t> resource;
//   std::string why;
//   WrapContent(packed, lesson.size(), 3, 3, &resource, &why);
//   UnwrapContent(resource, &lesson, &why);      // decodes with DecodePlain

#include <cstdint>
#include <string>
#include <vector>

namespace bookc {

constexpr uint16_t IndexWord1 = 1;
constexpr uint16_t IndexWord2 = 255;
constexpr size_t ContainerOverhead = 6 + 4 + 4;

bool WrapContent(const std::vector<uint8_t>& compressed, size_t uncompressedSize, uint16_t word1,
                 uint16_t word2, std::vector<uint8_t>* resource, std::string* why);

bool UnwrapContent(const std::vector<uint8_t>& resource, std::vector<uint8_t>* text,
                   std::string* why);

}  // namespace bookc
