// The registry file's text: what is accepted, what is refused, what is written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/reg_format.h"

namespace {

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

// A text that is refused fails the test with the parser's message but doesn't stop it; callers
// assert the number of keys before they index.
RegistryData MustParse(const std::string& text) {
  RegistryData data;
  std::string error;
  EXPECT_TRUE(ParseRegistryText(text, &data, &error)) << error << "\n" << text;
  return data;
}

// The stored form of a text value: low byte first, with a closing zero unit. "a" becomes 61 00 00
// 00.
std::vector<uint8_t> Utf16Bytes(const std::u16string& text) {
  std::vector<uint8_t> bytes;
  for (char16_t u : text) {
    bytes.push_back(uint8_t(u));
    bytes.push_back(uint8_t(u >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

TEST(RegistryText, ReadsEveryTypeAsRegistryToolsWriteIt) {
  RegistryData data = MustParse(kHeader +
                                "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"
                                "\"Flags\"=dword:d1140040\n"
                                "\"FontName\"=\"Frank \\\"Ruehl\\\" C:\\\\fonts \xD7\x90\"\n"
                                "\"Bookmarks\"=hex:03,00,07,00,\\\n"
                                "  00,00\n"
                                "\"Expand\"=hex(2):41,00,00,00\n"
                                "@=\"unnamed\"\n");
  ASSERT_EQ(data.keys.size(), 1u);
  const RegKeyData& key = data.keys[0];
  EXPECT_EQ(key.path, "HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)");
  ASSERT_EQ(key.values.size(), 5u);
  EXPECT_EQ(key.values[0].type, 4u);
  // The number is kept as its bytes in little-endian order: d1140040 becomes 40 00 14 D1.
  EXPECT_EQ(key.values[0].data, (std::vector<uint8_t>{0x40, 0x00, 0x14, 0xD1}));
  EXPECT_EQ(key.values[1].type, 1u);
  EXPECT_EQ(key.values[1].data, Utf16Bytes(u"Frank \"Ruehl\" C:\\fonts \u05D0"));
  EXPECT_EQ(key.values[2].type, 3u);
  EXPECT_EQ(key.values[2].data, (std::vector<uint8_t>{3, 0, 7, 0, 0, 0}));
  EXPECT_EQ(key.values[3].type, 2u);
  EXPECT_EQ(key.values[3].data, (std::vector<uint8_t>{0x41, 0, 0, 0}));
  // @ is the file's sign for the value without a name, kept here as an empty name.
  EXPECT_EQ(key.values[4].name, "");
}

TEST(RegistryText, RoundTripOfEveryTypeIsExact) {
  RegistryData data;
  RegKeyData key{"HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)", {}};
  std::vector<uint8_t> many(200);
  // 200 bytes of three characters each can't fit on one line, so this value exercises the
  // continued lines in both directions.
  for (size_t i = 0; i < many.size(); ++i) many[i] = uint8_t(i * 7);
  // Each row either fits the familiar form of its type or misses it by one detail, and must then
  // be written as hex with its type number. Type and bytes must survive even where they make no
  // sense together, such as text of a single byte.
  key.values = {
      {"Flags", 4, {0x40, 0x00, 0x14, 0xD1}},
      {"FontName", 1, Utf16Bytes(u"David \"CLM\" \\ \u05D3\U0001F600")},
      {"Long", 3, many},
      {"Empty", 3, {}},
      {"Short number", 4, {1, 2}},                        // not 4 bytes: kept as hex(4)
      {"Lone surrogate", 1, {0x00, 0xD8, 0, 0}},          // not writable as "text"
      {"Two lines", 1, Utf16Bytes(u"a\nb")},              // nor a line break
      {"No terminator", 1, {0x41, 0x00}},
      {"Odd", 1, {0x41}},
      {"Quad", 0xb, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"", 1, Utf16Bytes(u"default")},
  };
  data.keys.push_back(key);
  data.keys.push_back({"HKEY_CURRENT_USER\\Software\\Empty key", {}});
  std::string text = FormatRegistryText(data);
  RegistryData back = MustParse(text);
  ASSERT_EQ(back.keys.size(), 2u);
  ASSERT_EQ(back.keys[0].values.size(), key.values.size());
  for (size_t i = 0; i < key.values.size(); ++i) {
    SCOPED_TRACE(key.values[i].name);
    EXPECT_EQ(back.keys[0].values[i].name, key.values[i].name);
    EXPECT_EQ(back.keys[0].values[i].type, key.values[i].type);
    EXPECT_EQ(back.keys[0].values[i].data, key.values[i].data);
  }
  // Writing what was read gives the same text, so a file doesn't change merely by being loaded and
  // saved.
  EXPECT_EQ(FormatRegistryText(back), text);
  // The familiar forms where they fit, lines kept short.
  EXPECT_NE(text.find("\"Flags\"=dword:d1140040\n"), std::string::npos);
  EXPECT_NE(text.find("\"FontName\"=\"David \\\"CLM\\\" \\\\ "), std::string::npos);
  EXPECT_NE(text.find("\"Short number\"=hex(4):01,02\n"), std::string::npos);
  EXPECT_NE(text.find("\"Two lines\"=hex(1):61,00,0a,00,62,00,00,00\n"), std::string::npos);
  EXPECT_NE(text.find("@=\"default\"\n"), std::string::npos);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The length is taken without the line end, and continued hex lines count one by one.
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    start = end + 1;
  }
}

// Everything a person's editor may leave is accepted at once: a byte order mark, comments before
// the header, CRLF, indents, spaces around the equals sign and short numbers.
TEST(RegistryText, HandWrittenFileWithCommentsBlankLinesAndCrlf) {
  RegistryData data = MustParse(
      "\xEF\xBB\xBF; settings of my reader\r\n"
      "\r\n"
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; the per-book key\r\n"
      "  [HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]  \r\n"
      "\"FontSize\" = dword:12\r\n"
      "\t; another comment\r\n"
      "\r\n"
      "\"SearchString\"=hex:61,\\\r\n"
      "    62 , 00\r\n"
      "\"fontsize\"=dword:00000014\r\n"  // the same value again: the last one counts
      "[hkey_current_user\\software\\brindlewood\\tamrivel (oskendal)]\r\n"
      "\"Lesson\"=dword:7\r\n");
  // The second heading differs only in case, so its values join the first key.
  ASSERT_EQ(data.keys.size(), 1u);
  const std::vector<RegValue>& values = data.keys[0].values;
  // Four assignments make three values. The repeated name replaces the data where the first one
  // stands and keeps the first spelling: "FontSize" goes from 0x12 to 0x14.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].name, "FontSize");
  EXPECT_EQ(values[0].data, (std::vector<uint8_t>{0x14, 0, 0, 0}));
  EXPECT_EQ(values[1].data, (std::vector<uint8_t>{0x61, 0x62, 0}));
  EXPECT_EQ(values[2].name, "Lesson");
}

TEST(RegistryText, Utf16FileFromARegistryTool) {
  std::u16string text =
      u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"Name\"=\"\u05D0\"\r\n";
  std::string bytes;
  // Low byte first, so the mark U+FEFF is written as FF FE, by which the parser can tell this
  // encoding.
  for (char16_t u : text) {
    bytes += char(u & 0xFF);
    bytes += char(u >> 8);
  }
  RegistryData data = MustParse(bytes);
  ASSERT_EQ(data.keys.size(), 1u);
  EXPECT_EQ(data.keys[0].values[0].data, Utf16Bytes(u"\u05D0"));
}

// A newer or foreign tool's entries must survive a save by this reader, so what isn't understood
// is kept as raw text instead of being refused or dropped.
TEST(RegistryText, UnknownTypesAreKeptAndWrittenBackUnchanged) {
  std::string text = kHeader +
                     "[HKEY_CURRENT_USER\\A]\n"
                     "\"Q\"=qword:00000000ffffffff\n"
                     "\"Gone\"=-\n"
                     "\"Multi\"=str(7):\"a\",\\\n"
                     "  \"b\"\n"
                     "\"N\"=dword:00000001\n"
                     "\n"
                     "[-HKEY_CURRENT_USER\\Old]\n"
                     "\n";
  RegistryData data = MustParse(text);
  // The heading that deletes a key is counted as a key too, which keeps its place in the file.
  ASSERT_EQ(data.keys.size(), 2u);
  EXPECT_FALSE(data.keys[0].values[0].known);
  EXPECT_FALSE(data.keys[0].values[1].known);
  // The raw text includes the backslash, the line break and the indent, as the exact comparison
  // below needs.
  EXPECT_EQ(data.keys[0].values[2].raw, "str(7):\"a\",\\\n  \"b\"");
  EXPECT_TRUE(data.keys[0].values[3].known);
  EXPECT_EQ(FormatRegistryText(data), text);
}

TEST(RegistryText, RefusesWhatItDoesNotUnderstandAndNamesTheLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* line;
  };
  const std::string key = "[HKEY_CURRENT_USER\\A]\n";
  // The zero byte case gives its length, 8, because a string made from the literal alone would end
  // at the zero. The last three rows are wrong in their encoding, and for them no line is
  // expected.
  const Case cases[] = {
      {"no header", "[HKEY_CURRENT_USER\\A]\n", "line 1:"},
      {"empty file", "", "line 1:"},
      {"old header", "REGEDIT4\n\n" + key, "line 1:"},
      {"value before key", kHeader + "\"A\"=dword:1\n", "line 3:"},
      {"open bracket", kHeader + "[HKEY_CURRENT_USER\\A\n", "line 3:"},
      {"empty key", kHeader + "[]\n", "line 3:"},
      {"stray text", kHeader + key + "FontSize=dword:1\n", "line 4:"},
      {"no equals", kHeader + key + "\"A\" dword:1\n", "line 4:"},
      {"no value", kHeader + key + "\"A\"=\n", "line 4:"},
      {"bare number", kHeader + key + "\"A\"=12\n", "line 4:"},
      {"dword too long", kHeader + key + "\"A\"=dword:123456789\n", "line 4:"},
      {"dword not hex", kHeader + key + "\"A\"=dword:12g\n", "line 4:"},
      {"dword empty", kHeader + key + "\"A\"=dword:\n", "line 4:"},
      {"unclosed text", kHeader + key + "\"A\"=\"abc\n", "line 4:"},
      {"unknown escape", kHeader + key + "\"A\"=\"C:\\Program Files\"\n", "line 4:"},
      {"text then junk", kHeader + key + "\"A\"=\"a\" b\n", "line 4:"},
      {"unclosed name", kHeader + key + "\"A=dword:1\n", "line 4:"},
      {"bad byte", kHeader + key + "\"A\"=hex:0g\n", "line 4:"},
      {"long byte", kHeader + key + "\"A\"=hex:123\n", "line 4:"},
      {"double comma", kHeader + key + "\"A\"=hex:01,,02\n", "line 4:"},
      {"bad hex type", kHeader + key + "\"A\"=hex(z):01\n", "line 4:"},
      {"continued past end", kHeader + key + "\"A\"=hex:01,\\", "line 4:"},
      {"not utf-8", kHeader + key + "\"A\"=\"\xC3\x28\"\n", ""},
      {"zero byte", kHeader + key + std::string("\"A\"=\"\0\"\n", 8), ""},
      {"odd utf-16", "\xFF\xFE\x41", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegistryData data;
    // Something is left in the result beforehand, to show that a refused text empties it and no
    // half-read settings remain.
    data.keys.push_back({"left over", {}});
    std::string error;
    EXPECT_FALSE(ParseRegistryText(c.text, &data, &error));
    EXPECT_TRUE(data.keys.empty());
    EXPECT_FALSE(error.empty());
    // A search from the back limited to position 0 asks whether the message begins with the line.
    // An empty expectation matches any message.
    EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
  }
}

// Names are compared without regard to case, but only A to Z are changed. The bytes of other
// letters in UTF-8 pass through as they are: D7 90 stays, while the Z after it becomes z.
TEST(RegistryText, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(FoldRegistryName("Software\\Brindlewood"), "software\\brindlewood");
  EXPECT_EQ(FoldRegistryName("\xD7\x90Z"), "\xD7\x90z");
}

}  // namespace
