#pragma once
// Small lessons built in memory for tests, laid out as the loader leaves them:
// the records, the 0 style byte that ends them, then the loader's zero padding.
// The vector is exactly that long, so the sanitizer sees any read past it.
//
//   std::vector<uint8_t> lesson = MakeLesson({{0x01, 0, "ab"}, {0x87, 40, ""}});
//   FindPattern(lesson.data(), 0, pattern, &length);
//
// BookCode texts read well as C strings: 'a'..'{' are the Hebrew letters 97..123,
// digits and punctuation are themselves, "\x15" is a vowel point (mind that a hex
// escape swallows the letters after it: write "\x15" "b").

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/content_resource.h"

struct FixtureRecord {
  uint8_t style;
  uint8_t parameter;
  std::string text;
};

// With `endByte` false the final 0 style byte is left out (a stream cut short);
// with `lastTerminator` false the last record's text has no 0 either.
inline std::vector<uint8_t> MakeLesson(const std::vector<FixtureRecord>& records,
                                       bool endByte = true, bool lastTerminator = true) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < records.size(); ++i) {
    bytes.push_back(records[i].style);
    bytes.push_back(records[i].parameter);
    bytes.insert(bytes.end(), records[i].text.begin(), records[i].text.end());
    if (lastTerminator || i + 1 < records.size()) bytes.push_back(0);
  }
  if (endByte) bytes.push_back(0);
  bytes.insert(bytes.end(), LessonPaddingBytes, 0);
  return bytes;
}

// Plain text records (style 0x01, parameter 0), one per string.
inline std::vector<uint8_t> MakePlainLesson(const std::vector<std::string>& texts) {
  std::vector<FixtureRecord> records;
  for (const std::string& t : texts) records.push_back({0x01, 0, t});
  return MakeLesson(records);
}
