#pragma once
// A lesson file <-> its LessonText: one record per line.
//
//   [attributes] text      attributes: title subtitle small large bold ltr
//                          right center left blank indent=N hang=N cont
//                          rule=N rule=P% style=0xNN param=0xNN
//   text                   a plain right-aligned right-to-left record
//
// (docs/book-format.md has the whole format.)
//
//   std::vector<uint8_t> lesson;            // records and the final 0
//   std::vector<std::string> errors;        // "file:line:column: ..."
//   if (!CompileLesson("lesson01.txt", contents, &lesson, &errors)) ...
//   std::string source;
//   DecompileLesson("lesson01.txt", lesson, &source, &errors);

#include <cstdint>
#include <string>
#include <vector>

namespace bookc {

// The largest LessonText: offsets into it are 16-bit.
constexpr size_t MaxLessonBytes = 65535;

bool CompileLesson(const std::string& fileName, const std::string& contents,
                   std::vector<uint8_t>* lesson, std::vector<std::string>* errors);

// Writes the source that compiles back to exactly `lesson`; refuses, naming
// the record, what the source format cannot express.
bool DecompileLesson(const std::string& name, const std::vector<uint8_t>& lesson,
                     std::string* contents, std::vector<std::string>* errors);

}  // namespace bookc
