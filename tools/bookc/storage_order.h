#pragma once
// The order in which right-to-left texts are stored: the reverse of logical
// order, so that the reader fills lines from the end of the stored text and
// draws each line left to right in reading order. The code sequence is
// reversed (a vowel point then comes before its letter), the brackets ( ) [ ]
// < > are mirrored, and every run of digits, with any of . , : / - standing
// between two digits, keeps its left-to-right order. ('{' has no code: 123
// holds tav.)
//
//   std::vector<uint8_t> stored = ToStorageOrder(logical);
//   ToStorageOrder(stored) == logical     // the same step turns it back

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bookc {

std::vector<uint8_t> ToStorageOrder(const std::vector<uint8_t>& codes);

}  // namespace bookc
