#pragma once
// A lesson file <-> its LessonText: one record per line.
//
//   [attributes] text      attributes: title subtitle small large bold ltr
//                          right center left blank indent=N hang=N cont
//                          rule=N rule=P% style=0xNN param=0xNN
//                          note=N anchor=N (links only: no byte changes)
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
#include <map>
#include <string>
#include <vector>

namespace bookc {

// The largest LessonText: offsets into it are 16-bit.
constexpr size_t MaxLessonBytes = 65535;

// The largest name of `note=` and `anchor=`.
constexpr long MaxLinkName = 65535;

// One compiled record, as the linker of notes reads it.
struct CompiledRecord {
  int line = 0;            // in the source file, from 1
  uint32_t offset = 0;     // of its style byte in the lesson
  uint8_t style = 0;
  uint8_t parameter = 0;
  std::vector<uint8_t> codes;  // BookCode in logical order, without cont's space
  uint16_t note = 0;       // note=N, 0 when not given
  uint16_t anchor = 0;     // anchor=N, 0 when not given
  bool continues = false;  // cont: part of the paragraph before
};

bool CompileLesson(const std::string& fileName, const std::string& contents,
                   std::vector<uint8_t>* lesson, std::vector<std::string>* errors,
                   std::vector<CompiledRecord>* records = nullptr);

// Attributes to write on some records (by index from 0), beside those that
// describe the record's bytes: the dump's note= and anchor=.
using ExtraAttributes = std::map<size_t, std::vector<std::string>>;

// Writes the source that compiles back to exactly `lesson`; refuses, naming
// the record, what the source format cannot express.
bool DecompileLesson(const std::string& name, const std::vector<uint8_t>& lesson,
                     std::string* contents, std::vector<std::string>* errors,
                     const ExtraAttributes& extra = {});

}  // namespace bookc
