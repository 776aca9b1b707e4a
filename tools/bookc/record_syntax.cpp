/*
 * Splits source text into numbered lines, drops comments and blanks, and takes a line apart into
 * bracketed attributes and text, with helpers for numbers and messages. Splitting checks only the
 * form; which names and values are allowed is for the caller to decide. Lines are decoded from
 * UTF-8 first, so columns count code points from 1, not bytes.
 */
#include "tools/bookc/record_syntax.h"

#include "tools/bookc/utf8.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace bookc {

// The # counts only in the first column; after a space it is text. A line with a tab is not blank,
// since only spaces are looked for.
bool IsSkippedLine(const std::u32string& line) {
  if (!line.empty() && line[0] == U'#') return true;
  return line.find_first_not_of(U' ') == std::u32string::npos;
}

bool SplitSourceLine(const std::u32string& line, SourceLine* out, SyntaxError* error) {
  *out = SourceLine{};
  if (line.empty() || line[0] != U'[') {
    out->text = line;
    out->textColumn = 1;
    return true;
  }
  out->bracketed = true;
  // The first ] closes the list, so an attribute value cannot contain one.
  const size_t close = line.find(U']');
  if (close == std::u32string::npos) {
    *error = {1, "'[' without a closing ']'"};
    return false;
  }
  size_t i = 1;
  while (i < close) {
    if (line[i] == U' ') {
      ++i;
      continue;
    }
    size_t end = line.find(U' ', i);
    // The last attribute may touch the bracket, and a space found later belongs to the text.
    if (end == std::u32string::npos || end > close) end = close;
    Attribute a;
    a.column = int(i) + 1;
    std::string token;
    for (size_t k = i; k < end; ++k) {
      if (line[k] >= 0x80) {
        *error = {int(k) + 1, "attributes are ASCII words; found a non-ASCII character"};
        return false;
      }
      token += char(line[k]);
    }
    // Splits at the first =, so "rule=" has an empty value, which hasValue keeps apart from a bare
    // "rule".
    const size_t eq = token.find('=');
    if (eq == std::string::npos) {
      a.name = token;
    } else {
      a.name = token.substr(0, eq);
      a.value = token.substr(eq + 1);
      a.hasValue = true;
    }
    out->attributes.push_back(a);
    i = end;
  }
  if (close + 1 == line.size()) {
    out->textColumn = int(close) + 2;
    return true;
  }
  if (line[close + 1] != U' ') {
    *error = {int(close) + 2, "expected one space after ']'"};
    return false;
  }
  // Just one space is dropped; further ones belong to the text.
  out->text = line.substr(close + 2);
  out->textColumn = int(close) + 3;
  return true;
}

// Takes plain decimal or 0x digits, without signs or spaces; a leading 0 does not mean octal, so
// 010 is 10. *value is written before the range test, so it can change even when the result is
// false.
bool ParseNumber(const std::string& text, long low, long high, long* value) {
  if (text.empty() || text.size() > 10) return false;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  for (char c : digits) {
    const bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                        : (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  *value = std::strtol(digits.c_str(), nullptr, hex ? 16 : 10);
  return *value >= low && *value <= high;
}

std::string HexByte(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
  return text;
}

std::string HexWord(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFF);
  return text;
}

std::string Located(const std::string& file, int line, int column, const std::string& message) {
  std::string out = file;
  out += ':';
  out += std::to_string(line);
  // Column 0 stands for the whole line and is left out.
  if (column > 0) {
    out += ':';
    out += std::to_string(column);
  }
  out += ": ";
  out += message;
  return out;
}

std::vector<std::string> SplitLines(const std::string& contents) {
  std::vector<std::string> lines;
  // Skips a UTF-8 byte order mark, which would otherwise become part of the first line and hide a
  // leading [ or #.
  size_t start = contents.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::string line = contents.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Empty lines are kept, because SourceLines takes line numbers from the position in this list.
    // A newline at the very end adds no extra line.
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<NumberedLine> SourceLines(const std::string& fileName, const std::string& contents,
                                      std::vector<std::string>* errors) {
  std::vector<NumberedLine> out;
  const std::vector<std::string> lines = SplitLines(contents);
  for (size_t n = 0; n < lines.size(); ++n) {
    const int number = int(n) + 1;
    std::u32string text;
    size_t bad;
    if (!DecodeUtf8(lines[n], &text, &bad)) {
      errors->push_back(
          Located(fileName, number, 0, "invalid UTF-8 at byte " + std::to_string(bad + 1)));
      // Leaves out only the undecodable line; callers learn of it through errors.
      continue;
    }
    if (!IsSkippedLine(text)) out.push_back({number, std::move(text)});
  }
  return out;
}

}  // namespace bookc
