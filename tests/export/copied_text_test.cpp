// What Copy puts on the clipboard is the text itself: a lesson of the shipped
// book copied whole reads, line by line, as the book's source of the same
// records, with letters and points (no presentation forms), no trailing space
// and LF line ends.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "export/plain_text.h"
#include "platform/platform.h"
#include "tools/bookc/letter_map.h"
#include "tools/bookc/utf8.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of a source line in the reader's canonical order (each letter, then
// its dagesh, its dot, its vowel): the attributes dropped, through the book
// code and back.
std::u16string Canonical(const std::string& line) {
  std::string text = line;
  if (!text.empty() && text[0] == '[') text = text.substr(text.find("] ") + 2);
  std::u32string decoded;
  size_t bad = 0;
  EXPECT_TRUE(bookc::DecodeUtf8(text, &decoded, &bad));
  std::vector<uint8_t> codes;
  bookc::MapFailure failure;
  EXPECT_TRUE(bookc::TextToBookCode(decoded, &codes, &failure)) << failure.message;
  std::u32string back;
  EXPECT_TRUE(bookc::BookCodeToText(codes, &back, &bad));
  return {back.begin(), back.end()};
}

// The text records of a lesson source: every line but comments, empty lines
// and rules.
std::vector<std::u16string> SourceTexts(const std::string& source) {
  std::vector<std::u16string> texts;
  std::istringstream in(source);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.rfind("[rule", 0) == 0) continue;
    texts.push_back(Canonical(line));
  }
  return texts;
}

// The copied lines that hold text: empty lines and rules' dashes left out.
std::vector<std::u16string> CopiedTexts(const std::u16string& copied) {
  std::vector<std::u16string> lines;
  size_t at = 0;
  while (at < copied.size()) {
    const size_t end = copied.find(u'\n', at);
    const std::u16string line = copied.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.find_first_not_of(u'-') != std::u16string::npos) lines.push_back(line);
  }
  return lines;
}

std::string Utf8(const std::u16string& text) {
  return bookc::EncodeUtf8(std::u32string(text.begin(), text.end()));
}

std::u16string CopyWhole(const LessonText* text) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(text, &size);
  EXPECT_EQ(ConvertLessonForExport(text, UnicodeReading, buffer, size), PlainTextResult::Written);
  std::u16string copied = buffer;
  PlatFree(buffer);
  return copied;
}

TEST(CopiedLesson, IsTheSourceTextOfItsRecords) {
  for (int n = 1; n <= 8; ++n) {
    LessonText* text = LoadLesson(n, nullptr);
    ASSERT_NE(text, nullptr) << n;
    char name[32];
    std::snprintf(name, sizeof name, "/resources/book/lesson%02d.txt", n);
    const std::u16string copied = CopyWhole(text);
    PlatFree(text);

    EXPECT_EQ(copied.find(u'\r'), std::u16string::npos) << "lesson " << n << ": LF ends lines";
    for (char16_t unit : copied) {
      ASSERT_FALSE(unit >= 0xFB1D && unit <= 0xFB4F) << "lesson " << n << ": presentation form";
    }
    EXPECT_EQ(copied.find(u" \n"), std::u16string::npos) << "lesson " << n << ": trailing space";
    const std::vector<std::u16string> lines = CopiedTexts(copied);
    const std::vector<std::u16string> source =
        SourceTexts(ReadFile(READER_SOURCE_DIR + std::string(name)));
    ASSERT_EQ(lines.size(), source.size()) << "lesson " << n;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(Utf8(lines[i]), Utf8(source[i])) << "lesson " << n << ", text line " << i;
  }
}

}  // namespace
