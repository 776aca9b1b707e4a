#pragma once
// The small test book of tests/data/book (every markup feature somewhere in
// it), compiled as the book compiler does, for the selection tests.
//
//   std::vector<uint8_t> lesson = TestBookLesson("lesson02.txt");
//   InstallContent(1, lesson);   // shown as lesson 1 (reader_fixture.h)
//   InstallContent(1, LessonFromSource("[title] ...\n[ltr hang=3] 12345 678\n"));

#include <cstdint>
#include <string>
#include <vector>

// The lesson's bytes, followed by a few zero bytes of slack; an empty vector
// (and a test failure) when it does not compile.
std::vector<uint8_t> TestBookLesson(const char* name);
// The same for a lesson written in the book's markup in the test itself.
std::vector<uint8_t> LessonFromSource(const std::string& source);
