#pragma once
// PalmDoc compression of a lesson, and a plain decoder of the same tokens.
//
//   0x00, 0x09..0x7F   the byte itself
//   0x01..0x08         a literal run of that many following bytes
//   0x80..0xBF u       a back-reference: distance ((t << 8 | u) >> 3) & 0x7FF
//                      (1..2047), length (u & 7) + 3 (3..10), may overlap
//   0xC0..0xFF         a space, then t ^ 0x80 (0x40..0x7F)
//
// CompressOptimal finds the shortest token sequence (a shortest path over the
// positions, with every match length the window offers); CompressGreedy takes
// the longest match at each position, as the common PalmDoc compressors do,
// and serves as the yardstick.
//
//   std::vector<uint8_t> packed = CompressOptimal(text.data(), text.size());
//   std::vector<uint8_t> back(text.size());
//   DecodePlain(packed.data(), packed.size(), back.data(), back.size());  // true

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bookc {

constexpr size_t MaxDistance = 2047;
constexpr size_t MinMatch = 3;
constexpr size_t MaxMatch = 10;
constexpr size_t MaxLiteralRun = 8;

std::vector<uint8_t> CompressOptimal(const uint8_t* data, size_t size);
std::vector<uint8_t> CompressGreedy(const uint8_t* data, size_t size);

// Decodes one token at a time, one byte at a time, checking every read.
// Returns true when the output was filled exactly; malformed data (a run or
// back-reference past the input, a back-reference before the output's start)
// returns false.
bool DecodePlain(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);

}  // namespace bookc
