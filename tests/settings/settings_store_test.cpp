// The per-book values on a registry file of the test's own: the typed accessors
// with their reading rules, the stored values read by their rows' rules, the
// stored bookmark list, and reads and writes that fail.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "settings/registry_settings.h"
#include "settings/stored_bookmarks.h"
#include "settings/stored_settings.h"
#include "settings/stored_values.h"
#include "tests/support/registry_file.h"

namespace {

const std::string kBook = "HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)";

// A registry file holding these lines under the per-book key.
void StoreBookValues(const std::string& lines) {
  // The caller ends each of its lines with a newline. An empty string leaves a file with the key
  // and no values under it, which the absent-value case relies on.
  WriteRegistryFile("Windows Registry Editor Version 5.00\n\n[" + kBook + "]\n" + lines);
}

// The parsed file is static so that the returned pointer outlives the call. The next call, also
// one made through StoredBytes, replaces that data, so use a result at once or copy it. A value
// that is not in the file gives null.
const RegValue* Stored(const std::string& name) {
  static RegistryData data;
  data = ParsedRegistryFile();
  return FindStoredValue(data, kBook, name);
}

// A missing value comes back as the single byte 0xEE, which no test here expects, so absence fails
// a comparison instead of passing for an empty value.
std::vector<uint8_t> StoredBytes(const std::string& name) {
  const RegValue* value = Stored(name);
  return value ? value->data : std::vector<uint8_t>{0xEE};
}

// The four bytes run from low to high: 1488 is 0x5D0 and gives D0 05 00 00.
std::vector<uint8_t> Dword(uint32_t n) {
  return {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
}

// Gives only the comma-separated digits, such as "01,ab" for the bytes 1 and 0xAB; the caller
// supplies the "hex:" prefix. A comma, two digits and the terminator fill the four-byte buffer
// exactly.
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    char piece[4];
    std::snprintf(piece, sizeof piece, "%s%02x", text.empty() ? "" : ",", b);
    text += piece;
  }
  return text;
}

// The stored values as a load reads them from the file at hand.
StoredValues Loaded() {
  StoredValues values;
  LoadStoredSettings(values, nullptr);
  return values;
}

class Settings : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(PlatTestLiveAllocations(), liveAtStart_); }
  long liveAtStart_ = PlatTestLiveAllocations();
};

TEST_F(Settings, StoredValuesAreReadByTheirRules) {
  StoreBookValues(
      "\"FontName\"=\"" + std::string(40, 'F') + "\"\n" +
      "\"FontSize\"=\"18\"\n"
      "\"FontAsciiBase\"=dword:000000e0\n"
      "\"LastPosition\"=dword:00010005\n"  // 65541: the low 16 bits are 5
      "\"Flags\"=dword:00000000\n"
      "\"Lesson\"=dword:00000007\n"
      "\"BottomSection\"=dword:00000017\n"
      "\"BottomSectionLastPosition\"=dword:00000028\n"
      "\"SearchString\"=hex:" + Hex(std::vector<uint8_t>(40, 'a')) + "\n");
  StoredValues values = Loaded();
  EXPECT_EQ(std::u16string(values.readingFont.FaceName), std::u16string(31, u'F'));
  EXPECT_EQ(values.readingFont.Size, 18);
  EXPECT_EQ(values.readingFont.CodeBase, 224);
  EXPECT_EQ(values.lastPosition, 5);
  EXPECT_EQ(values.flags, 0u);
  EXPECT_EQ(values.lesson, 7);
  EXPECT_EQ(values.bottomSection, 23);
  EXPECT_EQ(values.bottomSectionLastPosition, 40);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(values.searchString)), std::string(33, 'a'));
}

// Each unit adds its code minus 48 to ten times the sum so far, whether or not it is a digit.
// "5D0" runs 5, then 50 + 20 = 70, then 700. "-1" runs -3, then -30 + 1 = -29, which as an
// unsigned number is 4294967267. Byte values are read as 16-bit text in the same way.
TEST_F(Settings, NumbersStoredAsTextAreReadAsDecimalDigitsWithoutChecks) {
  struct Case {
    const char* stored;
    uint32_t expected;
  };
  const Case cases[] = {
      {"\"12\"", 12},
      {"\"5D0\"", 700},                         // 'D' counts as 20
      {"\"\"", 0},
      {"\"-1\"", uint32_t((48 - 45) * -10 + 1)},  // '-' counts as -3
      {"\"4294967296\"", 0},                    // wraps as a 32-bit number
      {"hex:31,00,32,00", 12},                  // no terminator: up to the end of the data
      {"hex:31,00,00,00,39,00", 1},             // up to the first zero unit
      {"hex:31,00,32", 1},                      // an odd last byte is not a unit
      {"hex(4):01,02", 7},                      // a number of 2 bytes is no number: fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlatTestReset();
    StoreBookValues(std::string("\"FontSize\"=") + c.stored + "\n");
    // The fallback 7 is the result of no other case, so it shows that the value was rejected and
    // not converted.
    EXPECT_EQ(ReadSettingDword(u"FontSize", 7), c.expected);
  }
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
}

TEST_F(Settings, BottomSectionOutsideTheMenuIsTakenAsOneHalf) {
  struct Case {
    uint32_t stored;
    int32_t expected;
  };
  const Case cases[] = {{1, 1},    {12, 12}, {13, 13}, {14, 14}, {23, 23}, {34, 34},
                        {0, 12},   {10, 12}, {20, 12}, {21, 12}, {32, 12}, {45, 12},
                        {99, 12},  {2, 12},  {0xFFFFFFFF, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlatTestReset();
    char line[64];
    std::snprintf(line, sizeof line, "\"BottomSection\"=dword:%08x\n", c.stored);
    StoreBookValues(line);
    EXPECT_EQ(Loaded().bottomSection, c.expected);
  }
}

TEST_F(Settings, StoredBookmarksAreBroughtToAListEndingInZero) {
  struct Case {
    const char* what;
    std::string stored;  // the hex list, or empty for no value
    uint16_t count;
    std::vector<uint16_t> list;  // without its 0
  };
  const Case cases[] = {
      {"3, 7, 0", "03,00,07,00,00,00", 2, {3, 7}},
      {"empty list", "00,00", 0, {}},
      {"no closing 0", "03,00,07,00", 1, {3}},
      {"odd size", "03,00,07,00,00", 1, {3}},
      {"odd with its 0", "03,00,00,00,07", 1, {3}},
      {"0 in the middle", "03,00,00,00,07,00,00,00", 1, {3}},
      {"one byte", "05", 0, {}},
      {"nothing", "", 0, {}},
      {"large numbers", "0a,01,ff,ff,00,00", 2, {266, 65535}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatTestReset();
    StoreBookValues("\"Bookmarks\"=hex:" + c.stored + "\n");
    BookmarkList bookmarks = ReadStoredBookmarks();
    ASSERT_NE(bookmarks.numbers, nullptr);
    EXPECT_EQ(bookmarks.count, c.count);
    std::vector<uint16_t> list(bookmarks.numbers, bookmarks.numbers + bookmarks.count);
    EXPECT_EQ(list, c.list);
    EXPECT_EQ(bookmarks.numbers[bookmarks.count], 0);
    FreeBookmarks(bookmarks);
  }
}

TEST_F(Settings, IsBookmarkedFollowsTheList) {
  StoreBookValues("\"Bookmarks\"=hex:03,00,07,00,00,00\n");
  StoredValues values = Loaded();
  BookmarkList& bookmarks = values.bookmarks;
  EXPECT_EQ(bookmarks.count, 2);
  for (uint16_t lesson = 0; lesson <= 10; ++lesson)
    EXPECT_EQ(IsBookmarked(bookmarks, lesson), lesson == 3 || lesson == 7) << lesson;
  // Saved back as it was read.
  WriteStoredBookmarks(bookmarks);
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{3, 0, 7, 0, 0, 0}));
  // A list that has become empty is saved as 0, 0, as is no list at all.
  bookmarks.count = 0;
  bookmarks.numbers[0] = 0;
  WriteSettingBytes(u"Bookmarks", "\x01\x00", 2);
  WriteStoredBookmarks(bookmarks);
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{0, 0}));
  FreeBookmarks(bookmarks);
  EXPECT_FALSE(IsBookmarked(bookmarks, 3));
  WriteSettingBytes(u"Bookmarks", "\x01\x00", 2);
  WriteStoredBookmarks(bookmarks);
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{0, 0}));
}

TEST_F(Settings, AccessorsWriteTheirTypesAndSizes) {
  EXPECT_TRUE(WriteSettingDword(u"N", 0x12345678));
  EXPECT_TRUE(WriteSettingString(u"T", u"\u05D0b"));
  EXPECT_TRUE(WriteSettingBytes(u"B", "\x01\x02\x03", 3));
  // No size is passed: the text's own terminator sets it, and that zero is stored too, giving
  // three bytes for "xy".
  EXPECT_TRUE(WriteSettingByteString(u"S", reinterpret_cast<const uint8_t*>("xy")));
  ASSERT_NE(Stored("N"), nullptr);
  EXPECT_EQ(Stored("N")->type, uint32_t(PlatRegDword));
  EXPECT_EQ(StoredBytes("N"), Dword(0x12345678));
  EXPECT_EQ(Stored("T")->type, uint32_t(PlatRegText));
  EXPECT_EQ(StoredBytes("T"), (std::vector<uint8_t>{0xD0, 0x05, 'b', 0, 0, 0}));
  EXPECT_EQ(Stored("B")->type, uint32_t(PlatRegBytes));
  EXPECT_EQ(StoredBytes("B"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(StoredBytes("S"), (std::vector<uint8_t>{'x', 'y', 0}));

  // The read hands over a block that the caller must release with PlatFree; the fixture's count
  // would show one that was kept.
  char16_t* text = ReadSettingString(u"T");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"\u05D0b");
  PlatFree(text);
  uint8_t* bytes = ReadSettingBytes(u"B");
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::memcmp(bytes, "\x01\x02\x03", 3), 0);
  PlatFree(bytes);
  uint32_t size = 99;
  uint8_t fallback = 0;
  // For a missing value the fallback pointer itself comes back and the size stays untouched, here
  // 99. A caller must therefore compare the result with its fallback before freeing it.
  EXPECT_EQ(ReadSettingBytesSized(u"Missing", &fallback, &size), &fallback);
  EXPECT_EQ(size, 99u);
  bytes = ReadSettingBytesSized(u"B", &fallback, &size);
  EXPECT_EQ(size, 3u);
  PlatFree(bytes);
  EXPECT_EQ(ReadSettingString(u"Missing"), nullptr);
  EXPECT_EQ(ReadSettingBytes(u"Missing"), nullptr);
}

// The terminator is added after the last whole unit. In the second value the lone byte 61 is
// dropped, not paired with a byte beyond the data, so only "D" remains.
TEST_F(Settings, StoredTextWithoutTerminatorIsTerminated) {
  StoreBookValues("\"FontName\"=hex(1):44,00,61,00\n\"Odd\"=hex(1):44,00,61\n");
  char16_t* text = ReadSettingString(u"FontName");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"Da");
  PlatFree(text);
  text = ReadSettingString(u"Odd");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"D");
  PlatFree(text);
}

// The capacity includes the terminator: with 4, nine letters are cut to "abc", and with 1 only the
// terminator fits. An absent value, or one that starts with a zero, leaves the destination as it
// was.
TEST_F(Settings, ReadSettingByteStringStaysWithinCapacityAndStoredSize) {
  uint8_t destination[8];
  struct Case {
    const char* what;
    const char* stored;  // hex, or null for no value
    uint32_t capacity;
    std::string expected;
  };
  const Case cases[] = {
      {"absent", nullptr, 8, "keep"},
      {"first byte zero", "00,61", 8, "keep"},
      {"fits", "61,62,00", 8, "ab"},
      {"cut to capacity", "61,62,63,64,65,66,67,68,69,00", 4, "abc"},
      {"no terminator stored", "61,62", 8, "ab"},
      {"capacity one", "61,62,00", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatTestReset();
    StoreBookValues(c.stored ? std::string("\"S\"=hex:") + c.stored + "\n" : "");
    // The earlier content shows both an untouched buffer and a forgotten terminator: "ab" written
    // without its zero would read "abep".
    std::memcpy(destination, "keep", 5);
    ReadSettingByteString(u"S", destination, c.capacity);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(destination)), c.expected);
  }
}

TEST_F(Settings, ReadsThatRunOutOfMemoryGiveUpWithoutTheBlock) {
  StoreBookValues("\"FontSize\"=\"18\"\n\"FontName\"=\"David\"\n");
  PlatTestFailAllocation(0);
  // The text "18" needs a block to be read into. Without it the caller gets its fallback 7, not a
  // partly read number.
  EXPECT_EQ(ReadSettingDword(u"FontSize", 7), 7u);
  EXPECT_EQ(PlatTestQuitRequests(), 1);
  PlatTestFailAllocation(0);
  EXPECT_EQ(ReadSettingString(u"FontName"), nullptr);
  EXPECT_EQ(PlatTestMessageBoxes().size(), 1u);
  // A read that gives up writes nothing in its place.
  EXPECT_EQ(Stored("Flags"), nullptr);
  EXPECT_EQ(Stored("Bookmarks"), nullptr);
}

TEST_F(Settings, WritesThatFailAreIgnored) {
  StoredValues values = Loaded();
  FreeBookmarks(values.bookmarks);
  PlatTestFailNextStoreWrite(PlatTestStoreDiskFull);
  EXPECT_FALSE(WriteSettingDword(u"Lesson", 3));
  EXPECT_EQ(Stored("Lesson"), nullptr);
  EXPECT_TRUE(WriteSettingDword(u"Lesson", 4));
  EXPECT_EQ(StoredBytes("Lesson"), Dword(4));
}

}  // namespace
