#include "tests/shell/test_book.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tools/bookc/lesson_source.h"

std::vector<uint8_t> TestBookLesson(const char* name) {
  const std::string path = std::string(READER_SOURCE_DIR) + "/tests/data/book/" + name;
  std::ifstream in(path, std::ios::binary);
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<uint8_t> lesson;
  std::vector<std::string> errors;
  EXPECT_TRUE(bookc::CompileLesson(name, source, &lesson, &errors)) << path;
  lesson.insert(lesson.end(), 8, 0);
  return lesson;
}
