// UnCompress against the plain one-byte-at-a-time decoder on random token
// streams, valid and malformed, long enough to run through UnCompress's fast
// loop and its checked tail: both must agree on success and on every byte.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tools/bookc/compressor.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Random tokens; `produced` receives the output length they decode to when
// every back-reference is valid. With `faults`, now and then a token is
// malformed: distance 0, or a distance before the start.
Bytes RandomTokens(std::mt19937* random, size_t tokens, bool faults, size_t* produced) {
  std::uniform_int_distribution<int> pick(0, 99);
  Bytes data;
  size_t out = 0;
  for (size_t k = 0; k < tokens; ++k) {
    const int kind = pick(*random);
    if (kind < 50) {
      const int b = pick(*random) % 3 == 0 ? 0 : 9 + pick(*random) * 119 / 100;
      data.push_back(uint8_t(b));
      out += 1;
    } else if (kind < 60) {
      const int run = 1 + pick(*random) % 8;
      data.push_back(uint8_t(run));
      for (int i = 0; i < run; ++i) data.push_back(uint8_t((*random)()));
      out += size_t(run);
    } else if (kind < 90 && out > 0) {
      size_t distance = 1 + size_t((*random)()) % std::min<size_t>(out, 2047);
      if (pick(*random) < 30) distance = 1 + size_t(pick(*random)) % std::min<size_t>(out, 9);
      if (faults && pick(*random) < 2) distance = pick(*random) < 50 ? 0 : std::min<size_t>(out + 1, 2047);
      const size_t length = 3 + size_t(pick(*random)) % 8;
      const unsigned word = 0x8000 | unsigned(distance) << 3 | unsigned(length - 3);
      data.push_back(uint8_t(word >> 8));
      data.push_back(uint8_t(word));
      out += length;
    } else {
      data.push_back(uint8_t(0xC0 + pick(*random) % 64));
      out += 2;
    }
  }
  *produced = out;
  return data;
}

void ExpectAgreement(const Bytes& data, size_t size, const std::string& what) {
  if (size == 0 || size > 65535) return;
  Bytes plain(size);
  const bool plainOk = bookc::DecodePlain(data.data(), data.size(), plain.data(), size);
  CompressedBlock block = {data.data(), uint32_t(data.size()), uint32_t(size)};
  LoadError error = LoadOk;
  LessonText* text = UnCompress(&block, &error);
  ASSERT_EQ(text != nullptr, plainOk) << what;
  if (text) {
    EXPECT_EQ(Bytes(text, text + size), plain) << what;
    for (uint32_t i = 0; i < LessonPaddingBytes; ++i) EXPECT_EQ(text[size + i], 0) << what;
    PlatFree(text);
  } else {
    EXPECT_EQ(error, LoadErrorBuffer) << what;
  }
}

TEST(UnCompressDifferential, RandomTokenStreamsAgreeWithThePlainDecoder) {
  std::mt19937 random(99);
  for (int round = 0; round < 400; ++round) {
    const bool faults = round % 2 == 1;
    size_t produced = 0;
    const Bytes data = RandomTokens(&random, 1 + size_t(round) * 37 % 3000, faults, &produced);
    const std::string what = "round " + std::to_string(round);
    // The exact length; shorter (input left over, a token cut by the end);
    // longer (the data runs out); and the data cut short.
    ExpectAgreement(data, produced, what + " exact");
    for (size_t cut : {1, 2, 5, 9, 17}) {
      if (produced > cut) ExpectAgreement(data, produced - cut, what + " shorter by " + std::to_string(cut));
    }
    ExpectAgreement(data, produced + 3, what + " longer");
    for (size_t cut : {1, 2, 9, 16}) {
      if (data.size() > cut) {
        const Bytes shorter(data.begin(), data.end() - long(cut));
        ExpectAgreement(shorter, produced, what + " data cut by " + std::to_string(cut));
      }
    }
    PlatTestResetMessageBoxes();
  }
}

TEST(UnCompressDifferential, MalformedTokenDeepInALongStream) {
  // 5000 literal bytes, then a back-reference reaching one byte before the
  // start, then more: refused wherever it stands.
  for (size_t at : {20, 100, 4990}) {
    Bytes data(at, 'a');
    const unsigned word = 0x8000 | unsigned(std::min<size_t>(at + 1, 2047)) << 3;
    if (at + 1 > 2047) continue;
    data.push_back(uint8_t(word >> 8));
    data.push_back(uint8_t(word));
    data.insert(data.end(), 100, 'b');
    ExpectAgreement(data, at + 3 + 100, "before the start at " + std::to_string(at));
    Bytes zero(at, 'a');
    zero.push_back(0x80);
    zero.push_back(0x07);  // distance 0, length 10
    zero.insert(zero.end(), 100, 'b');
    ExpectAgreement(zero, at + 10 + 100, "distance 0 at " + std::to_string(at));
  }
}

}  // namespace

namespace {

// Every token kind right after a few plain literal bytes, at every distance
// from the end of the output: the fast loop must hand over to the checked
// tail before any step can reach the end (it once let a back-reference after
// up to 7 literal bytes run past it).
TEST(UnCompressDifferential, EveryTokenNearTheEnd) {
  const Bytes tokens[] = {
      {0x80, 0x0F},              // distance 1, length 10
      {0x80, 0x47},              // distance 8, length 10
      {0x81, 0x07},              // distance 32, length 10
      {0x08, 1, 2, 3, 4, 5, 6, 7, 8},
      {0xE1},                    // space and 'a'
  };
  for (const Bytes& token : tokens) {
    for (size_t lead = 40; lead < 80; ++lead) {
      for (size_t plain = 0; plain <= 8; ++plain) {
        Bytes data(lead + plain, 'a');
        data.insert(data.end(), token.begin(), token.end());
        data.insert(data.end(), 40, 'b');  // input to spare
        for (size_t size = lead; size <= lead + plain + 12; ++size) {
          ExpectAgreement(data, size, "lead " + std::to_string(lead) + " plain " +
                                          std::to_string(plain) + " size " + std::to_string(size));
        }
      }
    }
  }
}

// The input the fuzzer found: literal bytes, then a back-reference of length
// 10 four bytes before the end of a 50-byte output.
TEST(UnCompressDifferential, FuzzerFoundBackReferencePastTheEnd) {
  const Bytes data = {
      0x01, 0xDC, 0x00, 0x6A, 0x15, 0x73, 0x6A, 0x15, 0x62, 0x1B, 0x79, 0xF8, 0x19, 0x79, 0x19,
      0x75, 0x1B, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x6D, 0xF9, 0x49, 0x18, 0x45,
      0x00, 0x31, 0x00, 0x2E, 0x79, 0x18, 0x61, 0x16, 0x62, 0x1B, 0x6F, 0x6A, 0x80, 0x17, 0x93,
      0x01, 0x41, 0x3F, 0x00, 0xE8, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x17, 0x6F,
      0x16, 0xE5, 0x1F, 0x00, 0x00};
  ExpectAgreement(data, 50, "fuzzer input");
}

}  // namespace
