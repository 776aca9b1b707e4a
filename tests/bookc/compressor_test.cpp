// The compiler's compression against the reader's decoder: whatever bookc
// packs, UnCompress gives back byte for byte.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "tools/bookc/compressor.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReaderDecode(const Bytes& packed, size_t size) {
  CompressedBlock block = {packed.data(), uint32_t(packed.size()), uint32_t(size)};
  LoadError error = LoadOk;
  LessonText* text = UnCompress(&block, &error);
  if (!text) return {};
  Bytes out(text, text + size);
  PlatFree(text);
  return out;
}

// A record stream: style, parameter, text, 0; then the final 0. Texts mix
// words from a small vocabulary (repeats near and far), runs of one byte
// (overlapping copies), and bytes that need literal runs (0x01..0x08, 0x80..).
Bytes RandomStream(std::mt19937* random, size_t target) {
  std::uniform_int_distribution<int> pick(0, 999);
  std::vector<Bytes> words;
  for (int w = 0; w < 40; ++w) {
    Bytes word;
    const int length = 1 + pick(*random) % 9;
    for (int k = 0; k < length; ++k) word.push_back(uint8_t(16 + pick(*random) % 108));
    words.push_back(word);
  }
  Bytes s;
  // Adding 16 to the size, rather than taking it from the unsigned target, keeps a small target
  // from wrapping. The target is approximate, since one step can add up to 42 bytes; the caller
  // checks the hard limit.
  while (s.size() + 16 < target) {
    uint8_t style = uint8_t(1 + pick(*random) % 255);
    if (style == 0x80) style = 0x81;
    s.push_back(style);
    s.push_back(uint8_t(pick(*random) % 256));
    const int parts = pick(*random) % 30;
    for (int p = 0; p < parts && s.size() + 16 < target; ++p) {
      const int kind = pick(*random) % 10;
      if (kind < 6) {
        const Bytes& w = words[size_t(pick(*random)) % words.size()];
        s.insert(s.end(), w.begin(), w.end());
        s.push_back(' ');
      } else if (kind == 6) {
        s.insert(s.end(), size_t(3 + pick(*random) % 40), uint8_t(16 + pick(*random) % 108));
      } else if (kind == 7) {
        // A repeat of a stretch seen earlier, near or far.
        if (s.size() > 20) {
          // The step back is at most size - 1, so the index stays in range: at size 100, a pick of
          // 0 gives 99, the last byte, and a pick of 999 gives 99 - 99 = 0.
          const size_t from = s.size() - 1 - size_t(pick(*random)) * s.size() / 1000;
          const size_t length = std::min<size_t>(1 + pick(*random) % 30, s.size() - from);
          Bytes copy(s.begin() + long(from), s.begin() + long(from + length));
          // The stretch may span older parameters and terminators; a 0 among them would end this
          // text early.
          for (uint8_t& b : copy) b = b ? b : 1;
          s.insert(s.end(), copy.begin(), copy.end());
        }
      } else if (kind == 8) {
        for (int k = pick(*random) % 12; k >= 0; --k) {
          const int b = pick(*random) % 16;
          s.push_back(uint8_t(b < 8 ? 1 + b : 0x80 + pick(*random) % 128));
        }
      } else {
        s.push_back(' ');
        // A space followed by 0x40..0x7F is the pair that packs into a single byte, as 0xE1 stands
        // for space and 'a'.
        s.push_back(uint8_t(0x40 + pick(*random) % 64));
      }
    }
    s.push_back(0);
  }
  s.push_back(0);
  return s;
}

// Two independent decoders read the optimal packing, so an error shared by the packer and one
// decoder still shows. The sizes may tie, hence "not larger" rather than "smaller".
void ExpectRoundTrip(const Bytes& text, const std::string& what) {
  const Bytes optimal = bookc::CompressOptimal(text.data(), text.size());
  const Bytes greedy = bookc::CompressGreedy(text.data(), text.size());
  EXPECT_EQ(ReaderDecode(optimal, text.size()), text) << what << ": optimal";
  EXPECT_EQ(ReaderDecode(greedy, text.size()), text) << what << ": greedy";
  Bytes plain(text.size());
  EXPECT_TRUE(bookc::DecodePlain(optimal.data(), optimal.size(), plain.data(), plain.size()));
  EXPECT_EQ(plain, text) << what << ": plain decoder";
  EXPECT_LE(optimal.size(), greedy.size()) << what;
}

TEST(Compressor, RandomRecordStreamsComeBackByteForByte) {
  std::mt19937 random(20241218);
  for (int round = 0; round < 60; ++round) {
    // Rounds 0 to 49 grow from 20 to 14,720 bytes; the last ten stay just under the 65,535 limit,
    // from 65,535 down to 65,472.
    const size_t size = round < 50 ? 20 + size_t(round) * 300 : 65535 - size_t(round - 50) * 7;
    const Bytes text = RandomStream(&random, size);
    ASSERT_LE(text.size(), 65535u);
    ExpectRoundTrip(text, "round " + std::to_string(round));
  }
}

TEST(Compressor, EdgeShapes) {
  struct Case {
    const char* name;
    Bytes text;
  };
  Bytes alternating;
  for (int i = 0; i < 5000; ++i) alternating.push_back(i % 2 ? 'a' : 'b');
  Bytes every;
  for (int i = 0; i < 256; ++i) every.push_back(uint8_t(i));
  for (int i = 0; i < 3; ++i) every.insert(every.end(), every.begin(), every.begin() + 256);
  Bytes far;
  for (int i = 0; i < 2047; ++i) far.push_back(uint8_t('a' + i % 26 + (i / 26) % 3));
  far.insert(far.end(), far.begin(), far.begin() + 10);  // a match exactly 2047 back
  Bytes spaces;
  for (int i = 0; i < 300; ++i) spaces.insert(spaces.end(), {' ', uint8_t(0x40 + i % 64)});
  // Each shape leans on one token rule. 0x80 and 0x01 would read as the start of a back-reference
  // and of a run unless packed as literals, and a space at the end has no next byte to pair with.
  const Case cases[] = {
      {"one byte", {'x'}},
      {"two bytes", {0x80, 0x01}},
      {"a 0 byte", {0}},
      {"65535 of one byte", Bytes(65535, 'z')},
      {"65535 zeros", Bytes(65535, 0)},
      {"65535 bytes needing runs", Bytes(65535, 0xE9)},
      {"period 2", alternating},
      {"every byte value, repeated", every},
      {"farthest distance", far},
      {"space pairs", spaces},
      {"space at the end", {'a', ' '}},
  };
  for (const Case& c : cases) ExpectRoundTrip(c.text, c.name);
}

TEST(Compressor, BeatsGreedyWhereALaterMatchIsLonger) {
  // At "abcdefgh" greedy takes the 3-byte "abc" and then misses the 10-byte
  // match starting one byte later; the optimal parse does not.
  const std::string s = "xabcQQQ-bcdefghijkZ-abcdefghijk";
  const Bytes text(s.begin(), s.end());
  const Bytes optimal = bookc::CompressOptimal(text.data(), text.size());
  const Bytes greedy = bookc::CompressGreedy(text.data(), text.size());
  EXPECT_LT(optimal.size(), greedy.size());
  EXPECT_EQ(ReaderDecode(optimal, text.size()), text);
}

TEST(PlainDecoder, RefusesMalformedTokens) {
  uint8_t out[8];
  const struct {
    const char* name;
    Bytes data;
    // The output length asked for. In the back-reference cases it is 4, one literal plus the
    // shortest copy of 3, so the refusal comes from the token and not from a full output. The
    // bytes 0x80 0x10 hold distance 2 when only one byte has been written.
    size_t size;
  } cases[] = {
      {"runs out early", {'a', 'b'}, 3},
      {"run past the data", {0x03, 'a'}, 3},
      {"back-reference without its second byte", {'a', 0x80}, 4},
      {"distance 0", {'a', 0x80, 0x00}, 4},
      {"before the start", {'a', 0x80, 0x10}, 4},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(bookc::DecodePlain(c.data.data(), c.data.size(), out, c.size)) << c.name;
  }
}

}  // namespace
