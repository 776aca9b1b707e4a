#include "tests/shell/test_book.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tools/bookc/lesson_source.h"

namespace {

std::vector<uint8_t> Compiled(const std::string& name, const std::string& source) {
  std::vector<uint8_t> lesson;
  std::vector<std::string> errors;
  EXPECT_TRUE(bookc::CompileLesson(name, source, &lesson, &errors))
      << name << ": " << (errors.empty() ? "" : errors[0]);
  lesson.insert(lesson.end(), 8, 0);
  return lesson;
}

}  // namespace

std::vector<uint8_t> TestBookLesson(const char* name) {
  const std::string path = std::string(READER_SOURCE_DIR) + "/tests/data/book/" + name;
  std::ifstream in(path, std::ios::binary);
  return Compiled(name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

std::vector<uint8_t> LessonFromSource(const std::string& source) { return Compiled("fixture.txt", source); }
