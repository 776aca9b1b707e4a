#pragma once
// The registry file's text: the registry export format, parsed into keys and typed
// values and written back.
//
//   RegistryData data;
//   std::string error;
//   if (!ParseRegistryText(bytes, &data, &error)) { ... error names the line ... }
//   std::string text = FormatRegistryText(data);
//
// Accepted: the line "Windows Registry Editor Version 5.00" (after an optional UTF-8
// or UTF-16LE byte-order mark, blank lines and ";" comments), then sections
// "[ROOT\path]" holding values "Name"=... or @=... (the unnamed value):
//   dword:0000000c          a 32-bit number (1 to 8 hex digits)
//   "text"                  text with \\ and \" escapes, UTF-8 in the file
//   hex:01,02,...           bytes; hex(N):... bytes of type N; lines end in \ to go on
// Any other NAME:... or - after the = is a type this store does not know: it is
// kept as written and written back unchanged. Blank lines, comments and CRLF line
// ends are accepted anywhere between entries. Everything else is refused.
//
// Written: the header, a blank line, then each section and its values followed by
// a blank line, LF line ends. Numbers of 4 bytes as dword:, texts that the quoted
// form carries exactly as "text", other texts as hex(1):, bytes as hex:.

#include <cstdint>
#include <string>
#include <vector>

struct RegValue {
  std::string name;           // UTF-8; empty for the unnamed value
  uint32_t type = 0;
  std::vector<uint8_t> data;  // the value's bytes, as the registry holds them
  bool known = true;          // false: a type this store cannot read
  std::string raw;            // when not known: everything after the =, lines joined by \n
};

struct RegKeyData {
  std::string path;  // as written between the brackets, root included
  std::vector<RegValue> values;
};

struct RegistryData {
  std::vector<RegKeyData> keys;
};

// Files larger than this are refused.
constexpr size_t MaxRegistryFileBytes = 16u << 20;

bool ParseRegistryText(const std::string& bytes, RegistryData* out, std::string* error);
std::string FormatRegistryText(const RegistryData& data);

// Lower-cases ASCII letters: the comparison key of paths and names.
std::string FoldRegistryName(const std::string& name);

// UTF-16 <-> UTF-8. Each returns false on a lone surrogate or malformed UTF-8.
bool Utf16ToUtf8(const char16_t* units, size_t count, std::string* out);
bool Utf8ToUtf16(const std::string& text, std::u16string* out);
