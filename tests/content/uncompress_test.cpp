#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_resource.h"
#include "platform/testing.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Decoded {
  bool ok;
  std::string text;
  LoadError error;
};

Decoded Decode(const Bytes& data, uint32_t uncompressed) {
  CompressedBlock block = {data.data(), uint32_t(data.size()), uncompressed};
  LoadError error = LoadOk;
  LessonText* out = UnCompress(&block, &error);
  Decoded result{out != nullptr, {}, error};
  if (out) {
    result.text.assign(reinterpret_cast<char*>(out), uncompressed);
    for (uint32_t i = 0; i < LessonPaddingBytes; ++i) EXPECT_EQ(out[uncompressed + i], 0);
    PlatFree(out);
  }
  return result;
}

// The size is the output length that the block claims. It may be less than the tokens would give,
// and decoding then stops there. Malformed blocks leave the expected text empty, as only their
// error is compared.
struct TokenCase {
  const char* name;
  Bytes data;
  uint32_t size;
  std::string expected;
};

// In a back-reference the low three bits hold the length less 3 and the bits above them the
// distance: 0x17 is 23, so distance 2 and length 10, of which a 4-byte output takes only two. An
// overlapping copy has to go byte by byte, since "ababa" reads a byte that the same copy has just
// written. 0xE1 is a space followed by 0xE1 - 0x80, the letter 'a'.
TEST(UnCompress, TokenRules) {
  const TokenCase cases[] = {
      {"plain bytes", {'a', 'b', 0x7F}, 3, "ab\x7F"},
      {"zero byte stays in the text", {'a', 0x00, 'b'}, 3, std::string("a\0b", 3)},
      {"literal run", {0x03, 0xC1, 0x01, 0x80}, 3, "\xC1\x01\x80"},
      {"literal run cut by the end of the output", {0x04, 'a', 'b', 'c', 'd'}, 2, "ab"},
      {"space and character", {'x', 0xE1}, 3, "x a"},
      {"space fills the output, character dropped", {'x', 0xE1}, 2, "x "},
      // distance 1, length 10: (1 << 3) | 7 = 0x0F
      {"distance 1 length 10 repeats", {'z', 0x80, 0x0F}, 11, std::string(11, 'z')},
      // distance 2, length 3: w = (2 << 3) | 0 = 0x10
      {"overlapping copy in order", {'a', 'b', 0x80, 0x10}, 5, "ababa"},
      {"back-reference cut by the end", {'a', 'b', 0x80, 0x17}, 4, "abab"},
      {"left-over input ignored", {'a', 'b', 'c'}, 2, "ab"},
  };
  for (const TokenCase& c : cases) {
    Decoded d = Decode(c.data, c.size);
    EXPECT_TRUE(d.ok) << c.name;
    EXPECT_EQ(d.text, c.expected) << c.name;
  }
}

TEST(UnCompress, MalformedBlocksAreBufferErrors) {
  const TokenCase cases[] = {
      {"data runs out one byte early", {'a', 'b'}, 3, ""},
      {"literal run past the data", {0x03, 'a'}, 3, ""},
      {"back-reference without its second byte", {'a', 0x80}, 4, ""},
      {"distance 0", {'a', 0x80, 0x00}, 4, ""},
      {"before the start of the output", {'a', 0x80, 0x10}, 4, ""},
  };
  for (const TokenCase& c : cases) {
    PlatTestReset();
    long live = PlatTestLiveAllocations();
    Decoded d = Decode(c.data, c.size);
    EXPECT_FALSE(d.ok) << c.name;
    EXPECT_EQ(d.error, LoadErrorBuffer) << c.name;
    EXPECT_EQ(PlatTestLiveAllocations(), live) << c.name << ": buffer freed";
    EXPECT_TRUE(PlatTestMessageBoxes().empty()) << c.name << ": the shell shows the message";
  }
}

TEST(UnCompress, DescriptorFaultsAndMemory) {
  LoadError error = LoadOk;
  EXPECT_EQ(UnCompress(nullptr, &error), nullptr);
  EXPECT_EQ(error, LoadErrorBadBlock);

  uint8_t data[] = {'a'};
  CompressedBlock zeroLength = {data, 1, 0};
  EXPECT_EQ(UnCompress(&zeroLength, &error), nullptr);
  EXPECT_EQ(error, LoadErrorBadBlock);

  CompressedBlock noData = {nullptr, 1, 1};
  EXPECT_EQ(UnCompress(&noData, &error), nullptr);
  EXPECT_EQ(error, LoadErrorBadBlock);

  CompressedBlock good = {data, 1, 1};
  PlatTestFailAllocation(0);
  EXPECT_EQ(UnCompress(&good, &error), nullptr);
  EXPECT_EQ(error, LoadErrorNoData);
  EXPECT_TRUE(PlatTestMessageBoxes().empty()) << "no memory is silent";
}

// A resource: 6-byte header, 4-byte block header, data, 4 spare bytes.
Bytes Resource(const Bytes& data, uint32_t uncompressed) {
  // The first word counts everything behind the 6-byte header: 4 bytes of block header, the data
  // and 4 spare bytes. Five data bytes give 13, in a resource of 19 bytes.
  uint32_t blockLength = uint32_t(data.size()) + 8;
  Bytes r = {uint8_t(blockLength >> 8), uint8_t(blockLength), 0, 1, 0, 1,
             uint8_t(data.size() >> 8), uint8_t(data.size()), uint8_t(uncompressed >> 8),
             uint8_t(uncompressed)};
  // Reserved first: GCC 12 at -O3 otherwise warns (falsely) about the insert.
  r.reserve(r.size() + data.size() + 4);
  r.insert(r.end(), data.begin(), data.end());
  r.insert(r.end(), 4, 0);
  return r;
}

TEST(LoadLesson, FindsResourceByNumber) {
  Bytes r = Resource({0x01, 'h', 'i', 0x00, 0x00}, 4);
  PlatTestSetResource(PlatResRawData, 1003, r.data(), uint32_t(r.size()));
  LoadError error = LoadOk;
  LessonText* text = LoadLesson(3, &error);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(error, 0) << "nothing stored on success";
  EXPECT_EQ(text[0], 'h');
  PlatFree(text);

  PlatTestSetResource(PlatResRawData, 32767, r.data(), uint32_t(r.size()));
  text = LoadLesson(IndexLessonNumber, &error);
  ASSERT_NE(text, nullptr);
  PlatFree(text);
}

TEST(LoadLesson, FailureCodes) {
  LoadError error = LoadErrorBadHeader;
  EXPECT_EQ(LoadLesson(0, &error), nullptr);
  EXPECT_EQ(LoadLesson(-3, &error), nullptr);
  EXPECT_EQ(error, LoadErrorBadHeader) << "n below 1 stores no code";

  PlatTestHideResource(PlatResRawData, 1004);
  EXPECT_EQ(LoadLesson(4, &error), nullptr);
  EXPECT_EQ(error, LoadErrorNoResource);

  PlatTestSetResource(PlatResRawData, 1004, "", 0);
  EXPECT_EQ(LoadLesson(4, &error), nullptr);
  EXPECT_EQ(error, LoadErrorNoData);

  Bytes good = Resource({'a'}, 1);
  PlatTestSetResource(PlatResRawData, 1004, good.data(), uint32_t(good.size()), false);
  EXPECT_EQ(LoadLesson(4, &error), nullptr);
  EXPECT_EQ(error, LoadErrorNoData);

  Bytes shortHeader = {0, 4, 0, 0, 0, 0, 0, 1, 0, 1};
  PlatTestSetResource(PlatResRawData, 1004, shortHeader.data(), uint32_t(shortHeader.size()));
  EXPECT_EQ(LoadLesson(4, &error), nullptr);
  EXPECT_EQ(error, LoadErrorBadHeader);

  Bytes zeroCompressed = {0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 'a', 0, 0, 0, 0};
  PlatTestSetResource(PlatResRawData, 1004, zeroCompressed.data(), uint32_t(zeroCompressed.size()));
  EXPECT_EQ(LoadLesson(4, &error), nullptr);
  EXPECT_EQ(error, LoadErrorBadHeader);

  Bytes zeroUncompressed = Resource({'a'}, 0);
  PlatTestSetResource(PlatResRawData, 1004, zeroUncompressed.data(), uint32_t(zeroUncompressed.size()));
  EXPECT_EQ(LoadLesson(4, &error), nullptr);
  EXPECT_EQ(error, LoadErrorBadBlock);
}

TEST(LoadLesson, LengthsBeyondTheResourceAreNeverRead) {
  // Claims 200 compressed bytes; the resource holds 3.
  Bytes r = {0, 250, 0, 0, 0, 0, 0, 200, 0, 10, 'a', 'b', 'c'};
  PlatTestSetResource(PlatResRawData, 1005, r.data(), uint32_t(r.size()));
  LoadError error = LoadOk;
  EXPECT_EQ(LoadLesson(5, &error), nullptr);
  EXPECT_EQ(error, LoadErrorBuffer);

  Bytes tiny = {0, 9, 0};
  PlatTestSetResource(PlatResRawData, 1005, tiny.data(), uint32_t(tiny.size()));
  EXPECT_EQ(LoadLesson(5, &error), nullptr);
  EXPECT_EQ(error, LoadErrorBadHeader);
}

}  // namespace
