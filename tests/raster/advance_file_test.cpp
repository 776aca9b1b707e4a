// The font advance file's text: what is written reads back the same, and
// anything else is refused whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/raster/advance_file.h"

namespace {

constexpr const char* kVersion = "2.12.1";

AdvanceRecord Record(const std::string& file, int32_t px, std::map<char16_t, int16_t> advances,
                     bool embolden = false) {
  AdvanceRecord r;
  r.file = file;
  r.index = 0;
  r.pixelSize = px;
  r.embolden = embolden;
  r.fileSize = 63412;
  r.fileMtimeNs = 1700000000123456789;
  r.advances = std::move(advances);
  return r;
}

void ExpectSame(const AdvanceRecord& a, const AdvanceRecord& b) {
  EXPECT_EQ(a.file, b.file);
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.pixelSize, b.pixelSize);
  EXPECT_EQ(a.embolden, b.embolden);
  EXPECT_EQ(a.fileSize, b.fileSize);
  EXPECT_EQ(a.fileMtimeNs, b.fileMtimeNs);
  EXPECT_EQ(a.advances, b.advances);
}

// A valid file of one face with two advances, to be spoilt by the cases below.
const std::string kHead = "tamrivel font advances 1\nfreetype 2.12.1\n";
const std::string kFace = "face 0 21 0 63412 1700000000123456789 2 /usr/share/fonts/David.otf\n";
const std::string kValid = kHead + "faces 1\n" + kFace + "0020 5\n05d0 11\n";

TEST(AdvanceFile, WhatIsWrittenReadsBackTheSame) {
  std::vector<AdvanceRecord> records = {
      Record("/usr/share/fonts/David CLM/David-Medium.otf", 21,
             {{u' ', 5}, {u'\u05D0', 11}, {u'\uFFFF', 0x7FFF}}),
      Record("/fonts/\xD7\x90.ttf", 1, {{u'\0', 0}}, true),
  };
  records[1].index = 3;
  records[1].fileMtimeNs = 0;
  std::vector<AdvanceRecord> read;
  ASSERT_TRUE(ParseAdvanceRecords(FormatAdvanceRecords(records, kVersion), kVersion, &read));
  ASSERT_EQ(read.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) ExpectSame(read[i], records[i]);

  ASSERT_TRUE(ParseAdvanceRecords(kValid, kVersion, &read)) << "the file the cases below spoil";
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].advances, (std::map<char16_t, int16_t>{{u' ', 5}, {u'\u05D0', 11}}));
}

TEST(AdvanceFile, RefusesAnythingItDoesNotUnderstand) {
  const std::string longPath = "/" + std::string(5000, 'a');
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"an empty file", ""},
      {"another format", "tamrivel font widths 1\nfreetype 2.12.1\nfaces 1\n" + kFace + "0020 5\n05d0 11\n"},
      {"a later version of the format", "tamrivel font advances 2\nfreetype 2.12.1\nfaces 0\n"},
      {"another FreeType, which may hint to other advances",
       "tamrivel font advances 1\nfreetype 2.13.0\nfaces 1\n" + kFace + "0020 5\n05d0 11\n"},
      {"no face count", kHead},
      {"a face count with a leading zero", kHead + "faces 01\n" + kFace + "0020 5\n05d0 11\n"},
      {"more faces than the file may hold", kHead + "faces 33\n"},
      {"a file cut after a whole face: fewer faces than counted",
       kHead + "faces 2\n" + kFace + "0020 5\n05d0 11\n"},
      {"a record cut short: fewer advances than counted", kHead + "faces 1\n" + kFace + "0020 5\n"},
      {"the last line without its line break", kValid.substr(0, kValid.size() - 1)},
      {"something after the last record", kValid + "05d1 11\n"},
      {"an empty line after the last record", kValid + "\n"},
      {"lines ended by CR LF", kHead + "faces 1\r\n" + kFace + "0020 5\n05d0 11\n"},
      {"a negative face index", kHead + "faces 1\nface -1 21 0 63412 1700000000123456789 2 /a.otf\n0020 5\n05d0 11\n"},
      {"a pixel size of 0", kHead + "faces 1\nface 0 0 0 63412 1700000000123456789 2 /a.otf\n0020 5\n05d0 11\n"},
      {"a bold flag other than 0 or 1", kHead + "faces 1\nface 0 21 2 63412 1700000000123456789 2 /a.otf\n0020 5\n05d0 11\n"},
      {"a file size beyond 64 bits", kHead + "faces 1\nface 0 21 0 99999999999999999999 1 2 /a.otf\n0020 5\n05d0 11\n"},
      {"two spaces between fields", kHead + "faces 1\nface 0 21  0 63412 1 2 /a.otf\n0020 5\n05d0 11\n"},
      {"a face without advances", kHead + "faces 1\nface 0 21 0 63412 1 0 /a.otf\n"},
      {"more advances than there are code units", kHead + "faces 1\nface 0 21 0 63412 1 65537 /a.otf\n"},
      {"a relative path", kHead + "faces 1\nface 0 21 0 63412 1 2 fonts/a.otf\n0020 5\n05d0 11\n"},
      {"no path", kHead + "faces 1\nface 0 21 0 63412 1 2 \n0020 5\n05d0 11\n"},
      {"a path longer than any file's", kHead + "faces 1\nface 0 21 0 63412 1 2 " + longPath + "\n0020 5\n05d0 11\n"},
      {"a 0 byte in the path", kHead + "faces 1\nface 0 21 0 63412 1 2 /a" + std::string(1, '\0') + ".otf\n0020 5\n05d0 11\n"},
      {"a code unit in capitals", kHead + "faces 1\n" + kFace + "0020 5\n05D0 11\n"},
      {"a code unit of three digits", kHead + "faces 1\n" + kFace + "020 5\n05d0 11\n"},
      {"a code unit of five digits", kHead + "faces 1\n" + kFace + "00020 5\n05d0 11\n"},
      {"code units out of order", kHead + "faces 1\n" + kFace + "05d0 11\n0020 5\n"},
      {"a code unit twice", kHead + "faces 1\n" + kFace + "05d0 11\n05d0 11\n"},
      {"an advance beyond what a face holds", kHead + "faces 1\n" + kFace + "0020 5\n05d0 32768\n"},
      {"a negative advance", kHead + "faces 1\n" + kFace + "0020 5\n05d0 -1\n"},
      {"an advance with a sign", kHead + "faces 1\n" + kFace + "0020 5\n05d0 +1\n"},
      {"an advance with a leading zero", kHead + "faces 1\n" + kFace + "0020 5\n05d0 011\n"},
      {"no advance", kHead + "faces 1\n" + kFace + "0020 5\n05d0 \n"},
      {"something after an advance", kHead + "faces 1\n" + kFace + "0020 5\n05d0 11 x\n"},
  };
  for (const Case& c : cases) {
    std::vector<AdvanceRecord> records(1);
    EXPECT_FALSE(ParseAdvanceRecords(c.text, kVersion, &records)) << c.name;
    EXPECT_TRUE(records.empty()) << c.name;
  }
}

TEST(AdvanceFile, WritesTheFirstFacesItMayHoldAndLeavesOutWhatItCannotWrite) {
  std::vector<AdvanceRecord> records;
  records.push_back(Record("/a.otf", 7, {}));                         // nothing measured
  records.push_back(Record("/line\nbreak.otf", 7, {{u'a', 1}}));      // would end its line early
  records.push_back(Record("relative.otf", 7, {{u'a', 1}}));
  for (int32_t px = 1; px <= int32_t(kMaxAdvanceFaces) + 5; ++px) {
    records.push_back(Record("/a.otf", px, {{u'a', int16_t(px)}}));
  }
  std::vector<AdvanceRecord> read;
  ASSERT_TRUE(ParseAdvanceRecords(FormatAdvanceRecords(records, kVersion), kVersion, &read));
  ASSERT_EQ(read.size(), kMaxAdvanceFaces);
  for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].pixelSize, int32_t(i) + 1);
}

}  // namespace
