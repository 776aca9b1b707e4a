#pragma once
// The small test book of tests/data/book (every markup feature somewhere in
// it), compiled as the book compiler does, for the selection tests.
//
//   std::vector<uint8_t> lesson = TestBookLesson("lesson02.txt");
//   InstallContent(1, lesson);   // shown as lesson 1 (reader_fixture.h)

#include <cstdint>
#include <vector>

// The lesson's bytes, followed by a few zero bytes of slack; an empty vector
// (and a test failure) when it does not compile.
std::vector<uint8_t> TestBookLesson(const char* name);
