/*
 * Packs bytes into one- and two-byte tokens and literal runs, and unpacks them again. Both
 * compressors first ask FindMatches for the longest earlier match at every position and then
 * choose steps that EmitStep turns into bytes. The optimal one fills a cost table from the end and
 * walks the chosen steps forward, while the greedy one decides as it goes. DecodePlain reads the
 * same tokens without sharing any code with them.
 */
#include "tools/bookc/compressor.h"

#include <limits>

namespace bookc {
namespace {

// Values 0x01..0x08 and 0x80 upward introduce other tokens, so such a byte can only be written
// inside a run or covered by a copy.
bool IsPlainByte(uint8_t b) { return b == 0x00 || (b >= 0x09 && b <= 0x7F); }

bool IsSpacePair(const uint8_t* data, size_t size, size_t i) {
  return data[i] == ' ' && i + 1 < size && data[i + 1] >= 0x40 && data[i + 1] <= 0x7F;
}

struct Match {
  uint16_t length = 0;  // 0, or MinMatch..MaxMatch
  uint16_t distance = 0;
};

// The longest match within the window at every position (the nearest of equal
// length), found through chains of earlier positions with the same three bytes.
std::vector<Match> FindMatches(const uint8_t* data, size_t size) {
  std::vector<Match> matches(size);
  if (size < MinMatch) return matches;
  constexpr size_t HashSize = 1 << 16;
  constexpr int32_t None = -1;
  std::vector<int32_t> head(HashSize, None);
  std::vector<int32_t> previous(size, None);
  auto hash = [&](size_t i) {
    // Different triples may share a hash. That costs time only, since each candidate is compared
    // from its first byte.
    return (uint32_t(data[i]) * 506832829u ^ uint32_t(data[i + 1]) * 2654435761u ^
            uint32_t(data[i + 2]) * 40503u) >> 16 & (HashSize - 1);
  };
  for (size_t i = 0; i + MinMatch <= size; ++i) {
    const uint32_t h = hash(i);
    const size_t limit = size - i < MaxMatch ? size - i : MaxMatch;
    Match best;
    // The chain runs from the nearest earlier position to the farthest, so the first one out of
    // the window ends the search, and a later match must be strictly longer to win.
    for (int32_t j = head[h]; j != None && i - size_t(j) <= MaxDistance; j = previous[j]) {
      // The source may run on into position i itself: in "aaaa", position 1 matches position 0 for
      // 3 bytes at distance 1.
      size_t length = 0;
      while (length < limit && data[size_t(j) + length] == data[i + length]) ++length;
      if (length >= MinMatch && length > best.length) {
        best = {uint16_t(length), uint16_t(i - size_t(j))};
        if (length == limit) break;
      }
    }
    matches[i] = best;
    previous[i] = head[h];
    // A position joins its chain only after its own search, so it cannot match itself at distance
    // 0.
    head[h] = int32_t(i);
  }
  return matches;
}

enum class Token : uint8_t { Byte, SpacePair, Run, Copy };

struct Step {
  Token token = Token::Byte;
  uint8_t advance = 1;
};

void EmitCopy(std::vector<uint8_t>* out, size_t distance, size_t length) {
  // Distance 5 and length 4 give 0x8000 | 0x28 | 1 = 0x8029. The largest distance, 2047, still
  // keeps the first byte within 0x80..0xBF.
  const unsigned word = 0x8000 | unsigned(distance) << 3 | unsigned(length - MinMatch);
  out->push_back(uint8_t(word >> 8));
  out->push_back(uint8_t(word & 0xFF));
}

void EmitStep(std::vector<uint8_t>* out, const uint8_t* data, size_t i, const Step& step,
              const Match& match) {
  switch (step.token) {
    case Token::Byte:
      out->push_back(data[i]);
      break;
    case Token::SpacePair:
      // The space is implied by the high bit: " a" becomes 0x61 ^ 0x80 = 0xE1.
      out->push_back(uint8_t(data[i + 1] ^ 0x80));
      break;
    case Token::Run:
      out->push_back(step.advance);
      out->insert(out->end(), data + i, data + i + step.advance);
      break;
    case Token::Copy:
      EmitCopy(out, match.distance, step.advance);
      break;
  }
}

}  // namespace

std::vector<uint8_t> CompressOptimal(const uint8_t* data, size_t size) {
  const std::vector<Match> matches = FindMatches(data, size);
  // cost[i]: fewest output bytes that encode data[i..size).
  constexpr uint32_t Infinite = std::numeric_limits<uint32_t>::max() / 2;
  std::vector<uint32_t> cost(size + 1, Infinite);
  std::vector<Step> steps(size);
  cost[size] = 0;
  // Goes backward because cost[i] is built from costs further on, which must be final by then.
  for (size_t i = size; i-- > 0;) {
    auto consider = [&](Token token, size_t advance, uint32_t bytes) {
      const uint32_t total = bytes + cost[i + advance];
      // On a tie the choice considered first stays, so the longest copy is preferred to other
      // steps of equal cost.
      if (total < cost[i]) {
        cost[i] = total;
        steps[i] = {token, uint8_t(advance)};
      }
    };
    for (size_t length = matches[i].length; length >= MinMatch; --length) {
      // The start of a match is itself a match at the same distance. A shorter copy costs the same
      // two bytes but may end where a cheaper step begins.
      consider(Token::Copy, length, 2);
    }
    if (IsSpacePair(data, size, i)) consider(Token::SpacePair, 2, 1);
    if (IsPlainByte(data[i])) consider(Token::Byte, 1, 1);
    for (size_t run = 1; run <= MaxLiteralRun && i + run <= size; ++run) {
      // A run of one byte is possible everywhere, so each position gets a finite cost and a step
      // that moves forward.
      consider(Token::Run, run, uint32_t(1 + run));
    }
  }
  std::vector<uint8_t> out;
  out.reserve(cost[0]);
  for (size_t i = 0; i < size; i += steps[i].advance) EmitStep(&out, data, i, steps[i], matches[i]);
  return out;
}

std::vector<uint8_t> CompressGreedy(const uint8_t* data, size_t size) {
  const std::vector<Match> matches = FindMatches(data, size);
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < size) {
    Step step;
    if (matches[i].length) {
      step = {Token::Copy, uint8_t(matches[i].length)};
    } else if (IsSpacePair(data, size, i)) {
      step = {Token::SpacePair, 2};
    } else if (IsPlainByte(data[i])) {
      step = {Token::Byte, 1};
    } else {
      // Gather the following bytes that need a run as well.
      size_t run = 1;
      while (run < MaxLiteralRun && i + run < size && !IsPlainByte(data[i + run]) &&
             !matches[i + run].length) {
        ++run;
      }
      step = {Token::Run, uint8_t(run)};
    }
    EmitStep(&out, data, i, step, matches[i]);
    i += step.advance;
  }
  return out;
}

bool DecodePlain(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
  size_t i = 0;
  size_t o = 0;
  while (o < outSize && i < inSize) {
    const uint8_t t = in[i++];
    if (t == 0x00 || (t >= 0x09 && t <= 0x7F)) {
      out[o++] = t;
    } else if (t <= 0x08) {
      for (unsigned k = 0; k < t && o < outSize; ++k) {
        if (i >= inSize) return false;
        out[o++] = in[i++];
      }
    } else if (t <= 0xBF) {
      if (i >= inSize) return false;
      const uint8_t u = in[i++];
      const size_t distance = ((unsigned(t) << 8 | u) >> 3) & 0x7FF;
      const size_t length = (u & 7u) + 3;
      if (distance == 0 || distance > o) return false;
      // Copies byte by byte so that an overlapping source sees what was just written: after "a",
      // distance 1 and length 3 add "aaa".
      for (size_t k = 0; k < length && o < outSize; ++k, ++o) out[o] = out[o - distance];
    } else {
      out[o++] = ' ';
      // When the space fills the last place, the second character is dropped.
      if (o < outSize) out[o++] = uint8_t(t ^ 0x80);
    }
  }
  return o == outSize;
}

}  // namespace bookc
