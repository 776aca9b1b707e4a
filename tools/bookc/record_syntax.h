#pragma once
// The line grammar shared by lesson and index files:
//
//   [name name=value ...] text
//   text                      (a bare line: no attributes)
//
// After ']' exactly one space separates the attributes from the text, or the
// line ends there (an empty text). A trailing CR has been dropped already.
//
//   SourceLine line;
//   SyntaxError error;
//   if (!SplitSourceLine(U"[bold hang=1] word", &line, &error)) ... error.column
//   line.attributes[1].name == "hang", .value == "1"; line.text == U"word"

#include <cstdint>
#include <string>
#include <vector>

namespace bookc {

struct Attribute {
  std::string name;
  std::string value;  // empty when the attribute has no '='
  bool hasValue = false;
  int column = 0;     // 1-based, in characters
};

struct SourceLine {
  bool bracketed = false;
  std::vector<Attribute> attributes;
  std::u32string text;
  int textColumn = 1;  // column of text[0]
};

struct SyntaxError {
  int column = 0;
  std::string message;
};

// True for the lines a file skips: empty, only spaces, or starting with '#'.
bool IsSkippedLine(const std::u32string& line);

bool SplitSourceLine(const std::u32string& line, SourceLine* out, SyntaxError* error);

// A whole number, decimal or 0x-hexadecimal, within [low, high].
bool ParseNumber(const std::string& text, long low, long high, long* value);

// "0x1F": how the dump writes raw bytes and words.
std::string HexByte(unsigned value);
std::string HexWord(unsigned value);

// "file:line:column: message" (column 0 leaves the column out).
std::string Located(const std::string& file, int line, int column, const std::string& message);

// Splits file contents into lines without their CR LF or LF; a UTF-8 byte
// order mark at the start is dropped.
std::vector<std::string> SplitLines(const std::string& contents);

struct NumberedLine {
  int number;  // from 1
  std::u32string text;
};

// The lines of a file that hold a record or an entry, decoded, with their line
// numbers: skipped lines are left out, and so is a line that is not UTF-8, after
// it is reported into `errors`.
std::vector<NumberedLine> SourceLines(const std::string& fileName, const std::string& contents,
                                      std::vector<std::string>* errors);

}  // namespace bookc
