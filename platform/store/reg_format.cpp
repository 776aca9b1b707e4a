/*
 * Turns the bytes of a registry text file into keys and values, and such data back into text.
 * Reading checks the encoding of the whole file first, cuts it into lines and hands these to a
 * Parser, whose line position is shared: a value that spans lines moves it forward itself. Keys
 * and values stay in the order they were first met, with maps of folded names beside them to find
 * repeats. Values of an unknown form are carried as raw text and written back unchanged. The first
 * error ends the parse and empties the result.
 */
#include "platform/store/reg_format.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace {

// Must be the first line that is neither blank nor a comment, and match in case and spacing,
// trailing blanks aside.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00";

// --- Unicode.

// Decodes one UTF-8 sequence at text[*at]; false when malformed.
bool NextUtf8(const std::string& text, size_t* at, char32_t* out) {
  // The caller makes sure that *at is inside the text. Both *at and *out change only on success.
  size_t i = *at;
  unsigned char lead = (unsigned char)text[i];
  int extra;
  char32_t c;
  if (lead < 0x80) {
    extra = 0, c = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, c = lead & 0x07;
  } else {
    return false;
  }
  // Cannot wrap, since i is below the size. With the lead as the last byte the left side is 0, and
  // any sequence that needs more is refused.
  if (text.size() - i - 1 < size_t(extra)) return false;
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = (unsigned char)text[i + k];
    if ((next & 0xC0) != 0x80) return false;
    c = (c << 6) | (next & 0x3F);
  }
  static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Catches what the lead byte alone does not show: E0 80 80 decodes to 0, below 0x800, ED A0 80
  // to the surrogate 0xD800, and F4 90 80 80 to 0x110000.
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  *at = i + 1 + extra;
  *out = c;
  return true;
}

// Does no checking of its own; Utf16ToUtf8 joins surrogate pairs and refuses lone ones before
// calling it.
void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    *out += char(c);
  } else if (c < 0x800) {
    *out += char(0xC0 | (c >> 6));
    *out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += char(0xE0 | (c >> 12));
    *out += char(0x80 | ((c >> 6) & 0x3F));
    *out += char(0x80 | (c & 0x3F));
  } else {
    *out += char(0xF0 | (c >> 18));
    *out += char(0x80 | ((c >> 12) & 0x3F));
    *out += char(0x80 | ((c >> 6) & 0x3F));
    *out += char(0x80 | (c & 0x3F));
  }
}

// --- Reading helpers.

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimRight(const std::string& s) {
  size_t end = s.size();
  while (end > 0 && IsBlank(s[end - 1])) --end;
  return s.substr(0, end);
}

// Gives s.size() when only blanks are left, which the callers use as their test for the end of the
// line.
size_t SkipBlanks(const std::string& s, size_t at) {
  while (at < s.size() && IsBlank(s[at])) ++at;
  return at;
}

bool OnlyBlanksFrom(const std::string& s, size_t at) { return SkipBlanks(s, at) == s.size(); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only s is folded, so the prefix has to be given in lower case.
bool StartsWithFolded(const std::string& s, size_t at, const char* prefix) {
  for (size_t k = 0; prefix[k]; ++k) {
    if (at + k >= s.size()) return false;
    char c = s[at + k];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[k]) return false;
  }
  return true;
}

// Reads a quoted text starting at s[at] == '"'; *end is just past the closing quote.
bool ReadQuoted(const std::string& s, size_t at, std::string* out, size_t* end,
                std::string* error) {
  out->clear();
  for (size_t i = at + 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      *end = i + 1;
      return true;
    }
    if (c == '\\') {
      // Text in quotes has just these two escapes: C:\\Games reads as C:\Games, while C:\Games is
      // an error.
      if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) {
        *error = "a backslash in quotes must be followed by \\ or \"";
        return false;
      }
      c = s[++i];
    }
    *out += c;
  }
  *error = "the closing quote is missing";
  return false;
}

// Parses "xx,xx,..." (already joined over continuation lines).
bool ReadHexBytes(const std::string& list, std::vector<uint8_t>* out, std::string* error) {
  out->clear();
  size_t at = SkipBlanks(list, 0);
  // An empty list is valid: "hex:" alone is a value of no bytes.
  if (at == list.size()) return true;
  while (true) {
    at = SkipBlanks(list, at);
    int value = 0, digits = 0;
    // Reads up to a third digit only to recognise a number that is too long: "abc" stops with
    // digits at 3 and is refused below, and value stays small however long the run is.
    while (at < list.size() && HexDigit(list[at]) >= 0 && digits < 3) {
      value = value * 16 + HexDigit(list[at++]);
      ++digits;
    }
    if (digits == 0 || digits > 2) {
      *error = "expected a byte of two hex digits";
      return false;
    }
    out->push_back(uint8_t(value));
    at = SkipBlanks(list, at);
    if (at == list.size()) return true;
    if (list[at] != ',') {
      *error = "expected a comma between bytes";
      return false;
    }
    at = SkipBlanks(list, at + 1);
    if (at == list.size()) return true;  // a trailing comma
  }
}

// While a line is handled, next already points past it, so ReadContinued can take the following
// lines and ParseLines goes on after them.
struct LineReader {
  std::vector<std::string> lines;
  size_t next = 0;  // index of the next line to read
};

void SplitLines(const std::string& text, LineReader* reader) {
  size_t start = 0;
  // The <= lets the rest after the last line break count as a line, even when empty: "a\n" gives
  // "a" and "", and an empty text gives one empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    reader->lines.push_back(line);
    start = end + 1;
  }
}

bool DecodeFile(const std::string& bytes, std::string* text, std::string* error) {
  // FF FE marks UTF-16 with the low byte first, so 41 00 is A. The casts to unsigned char keep
  // bytes from 0x80 up from turning negative.
  if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE) {
    if (bytes.size() % 2) {
      *error = "a UTF-16 file of an odd number of bytes";
      return false;
    }
    std::u16string units;
    for (size_t i = 2; i < bytes.size(); i += 2)
      units += char16_t((unsigned char)bytes[i] | ((unsigned char)bytes[i + 1] << 8));
    if (!Utf16ToUtf8(units.data(), units.size(), text)) {
      *error = "the UTF-16 text is malformed";
      return false;
    }
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    *text = bytes.substr(3);
  } else {
    *text = bytes;
  }
  // Checks the whole text once, so that later steps can rely on it; ParseValueText, for one, does
  // not look at the result of its own conversion.
  for (size_t at = 0; at < text->size();) {
    char32_t c;
    if (!NextUtf8(*text, &at, &c)) {
      *error = "the file is not UTF-8 text";
      return false;
    }
    if (c == 0) {
      *error = "the file holds a zero byte";
      return false;
    }
  }
  return true;
}

// --- Parsing entries.

// A key met twice is one key; a value met twice keeps its first place and name
// and takes its last contents, as an import into the registry would.
struct Parser {
  LineReader reader;
  // Not owned: this is the caller's result, filled as the lines are read.
  RegistryData* data = nullptr;
  size_t key = SIZE_MAX;  // index of the current key, SIZE_MAX before the first
  std::unordered_map<std::string, size_t> keyIndex;                  // folded path
  // Runs parallel to data->keys; SelectKey adds to both together, so one index serves for both.
  std::vector<std::unordered_map<std::string, size_t>> valueIndex;  // folded name, per key
  std::string error;
  size_t lineNumber = 0;  // of the entry being read, from 1
};

void SelectKey(Parser* p, const std::string& path) {
  // The index offered is the place a new key would take. If the folded path is already known,
  // emplace leaves the map alone and at gives the earlier key, so a repeated section adds to it.
  auto [at, added] = p->keyIndex.emplace(FoldRegistryName(path), p->data->keys.size());
  if (added) {
    p->data->keys.push_back(RegKeyData{path, {}});
    p->valueIndex.emplace_back();
  }
  p->key = at->second;
}

void PutValue(Parser* p, RegValue value) {
  // Needs a current key, which ParseValueLine has checked. The key is held as an index because
  // adding keys may move the vector's elements.
  RegKeyData& key = p->data->keys[p->key];
  auto [at, added] = p->valueIndex[p->key].emplace(FoldRegistryName(value.name), key.values.size());
  if (added) {
    key.values.push_back(std::move(value));
  } else {
    RegValue& old = key.values[at->second];
    // The earlier spelling of the name is put into the new value before everything else, type and
    // raw text included, is replaced.
    value.name = old.name;
    old = std::move(value);
  }
}

// The value text and the lines that continue it (a line ending in \ goes on).
// joined drops the backslashes; raw keeps the lines as written.
bool ReadContinued(Parser* p, const std::string& first, std::string* joined, std::string* raw) {
  *raw = first;
  // "01,\" followed by "  02" gives "01,02" in joined, while raw holds both lines with a line
  // break between. Blanks after the backslash are trimmed first, so they do not end the value.
  std::string piece = TrimRight(first);
  joined->clear();
  while (!piece.empty() && piece.back() == '\\') {
    piece.pop_back();
    *joined += piece;
    if (p->reader.next >= p->reader.lines.size()) {
      p->error = "the value goes on past the end of the file";
      return false;
    }
    // The next line is taken whatever it holds; a blank or comment line gets no special treatment
    // inside a value.
    const std::string& line = p->reader.lines[p->reader.next++];
    *raw += '\n';
    *raw += line;
    piece = TrimRight(line.substr(SkipBlanks(line, 0)));
  }
  *joined += piece;
  return true;
}

// Parentheses are included so that a name such as str(2) counts as a type.
bool IsTypeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '(' || c == ')';
}

// Expects text without leading blanks. The forms are tried from the most definite to the loosest,
// and only hex and unknown values may go on over further lines.
bool ParseValueText(Parser* p, const std::string& text, RegValue* value) {
  value->known = true;
  if (!text.empty() && text[0] == '"') {
    std::string content;
    size_t end = 0;
    if (!ReadQuoted(text, 0, &content, &end, &p->error)) return false;
    if (!OnlyBlanksFrom(text, end)) {
      p->error = "unexpected text after the closing quote";
      return false;
    }
    std::u16string units;
    Utf8ToUtf16(content, &units);  // the file is checked UTF-8 already
    value->type = 1;
    // Each unit is stored low byte first and a zero unit closes the text: "A" becomes 41 00 00 00.
    for (char16_t u : units) {
      value->data.push_back(uint8_t(u & 0xFF));
      value->data.push_back(uint8_t(u >> 8));
    }
    value->data.push_back(0);
    value->data.push_back(0);
    return true;
  }
  if (StartsWithFolded(text, 0, "dword:")) {
    std::string digits = TrimRight(text.substr(6));
    // Eight hex digits are exactly 32 bits, so number cannot overflow below.
    if (digits.empty() || digits.size() > 8) {
      p->error = "dword: takes 1 to 8 hex digits";
      return false;
    }
    uint32_t number = 0;
    for (char c : digits) {
      if (HexDigit(c) < 0) {
        p->error = "dword: takes 1 to 8 hex digits";
        return false;
      }
      number = number * 16 + uint32_t(HexDigit(c));
    }
    value->type = 4;
    // Stored low byte first: dword:00000102 becomes 02 01 00 00. AppendValue puts the bytes
    // together in the same order.
    for (int k = 0; k < 4; ++k) value->data.push_back(uint8_t(number >> (8 * k)));
    return true;
  }
  if (StartsWithFolded(text, 0, "hex")) {
    size_t at = 3;
    // Plain hex: means type 3. A number in parentheses is itself hexadecimal, so hex(10): is type
    // 16.
    uint32_t type = 3;
    if (at < text.size() && text[at] == '(') {
      type = 0;
      size_t digits = 0;
      // A number that is too long may wrap, which is defined for unsigned values; the count of
      // digits then refuses it.
      for (++at; at < text.size() && HexDigit(text[at]) >= 0; ++at, ++digits)
        type = type * 16 + uint32_t(HexDigit(text[at]));
      if (digits == 0 || digits > 8 || at >= text.size() || text[at] != ')') {
        p->error = "hex(N): takes a type of 1 to 8 hex digits";
        return false;
      }
      ++at;
    }
    if (at < text.size() && text[at] == ':') {
      std::string joined, raw;
      if (!ReadContinued(p, text.substr(at + 1), &joined, &raw)) return false;
      value->type = type;
      return ReadHexBytes(joined, &value->data, &p->error);
    }
    // Not hex after all (for example "hexadecimal:"): an unknown type, below.
  }
  size_t at = 0;
  while (at < text.size() && IsTypeNameChar(text[at])) ++at;
  bool typed = at > 0 && at < text.size() && text[at] == ':';
  bool deletion = TrimRight(text) == "-";
  if (!typed && !deletion) {
    p->error = "expected \"text\", dword:, hex: or TYPE: after the =";
    return false;
  }
  // The whole text is kept, type name included, because AppendValue writes nothing but raw after
  // the equals sign. A lone "-" is stored in the same way and removes nothing from the data.
  value->known = false;
  std::string joined;
  // joined is not used here, but the call is still needed to move past the continuation lines.
  return ReadContinued(p, text, &joined, &value->raw);
}

bool ParseValueLine(Parser* p, const std::string& line, size_t at) {
  if (p->key == SIZE_MAX) {
    p->error = "a value before the first [key]";
    return false;
  }
  RegValue value;
  // This end is right for @, which leaves the name empty; a quoted name overwrites it. "" and @
  // therefore name the same value, and it is written back as @.
  size_t end = at + 1;
  if (line[at] == '"' && !ReadQuoted(line, at, &value.name, &end, &p->error)) return false;
  end = SkipBlanks(line, end);
  if (end >= line.size() || line[end] != '=') {
    p->error = "expected = after the value's name";
    return false;
  }
  std::string text = line.substr(SkipBlanks(line, end + 1));
  if (!ParseValueText(p, text, &value)) return false;
  PutValue(p, std::move(value));
  return true;
}

bool ParseKeyLine(Parser* p, const std::string& line, size_t at) {
  std::string trimmed = TrimRight(line);
  // Three characters are the least: both brackets and one character between them, so [] is
  // refused.
  if (trimmed.empty() || trimmed.back() != ']' || trimmed.size() - at < 3) {
    p->error = "a [key] line must end in ] and name a key";
    return false;
  }
  // Only the last bracket closes the line, so [a]b] names the key a]b.
  SelectKey(p, trimmed.substr(at + 1, trimmed.size() - at - 2));
  return true;
}

bool ParseLines(Parser* p) {
  bool headerSeen = false;
  LineReader& reader = p->reader;
  while (reader.next < reader.lines.size()) {
    // Set before the line is taken, so an error in a value of several lines is reported at its
    // first line.
    p->lineNumber = reader.next + 1;
    const std::string& line = reader.lines[reader.next++];
    size_t at = SkipBlanks(line, 0);
    // Comments and blank lines are not stored, so a file that is read and written again comes out
    // without them.
    if (at == line.size() || line[at] == ';') continue;
    if (!headerSeen) {
      if (TrimRight(line.substr(at)) != kHeader) {
        p->error = std::string("the file must begin with the line \"") + kHeader + "\"";
        return false;
      }
      headerSeen = true;
    } else if (line[at] == '[') {
      if (!ParseKeyLine(p, line, at)) return false;
    } else if (line[at] == '"' || line[at] == '@') {
      if (!ParseValueLine(p, line, at)) return false;
    } else {
      p->error = "expected a [key], a \"value\"=, a ; comment or a blank line";
      return false;
    }
  }
  if (!headerSeen) {
    // Reached when the file holds only blank lines and comments; the error then points to its last
    // line.
    p->lineNumber = reader.lines.size();
    p->error = std::string("the file must begin with the line \"") + kHeader + "\"";
    return false;
  }
  return true;
}

// --- Writing.

void AppendQuoted(const std::string& text, std::string* out) {
  *out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"') *out += '\\';
    *out += c;
  }
  *out += '"';
}

// The UTF-8 of a text value when the quoted form carries it exactly: whole units,
// one zero terminator at the end, well-formed, and no line breaks.
bool QuotableText(const std::vector<uint8_t>& data, std::string* utf8) {
  if (data.size() < 2 || data.size() % 2) return false;
  std::u16string units;
  for (size_t i = 0; i < data.size(); i += 2) units += char16_t(data[i] | (data[i + 1] << 8));
  if (units.back() != 0) return false;
  units.pop_back();
  for (char16_t u : units)
    if (u == 0 || u == '\r' || u == '\n') return false;
  // A lone surrogate makes this fail, and the value is then written as bytes instead.
  return Utf16ToUtf8(units.data(), units.size(), utf8);
}

void AppendHex(const char* prefix, const std::vector<uint8_t>& data, size_t column,
               std::string* out) {
  *out += prefix;
  column += std::string(prefix).size();
  for (size_t i = 0; i < data.size(); ++i) {
    char piece[4];
    std::snprintf(piece, sizeof piece, "%02x%s", data[i], i + 1 < data.size() ? "," : "");
    size_t width = std::string(piece).size();
    // At most 78 columns are filled before the backslash. A continuation line starts at column 2
    // and each byte with its comma takes 3, so 25 bytes fit: 2 + 75 is 77.
    if (column + width > 78) {
      *out += "\\\n  ";
      column = 2;
    }
    *out += piece;
    column += width;
  }
}

void AppendValue(const RegValue& value, std::string* out) {
  size_t lineStart = out->size();
  if (value.name.empty()) {
    *out += '@';
  } else {
    AppendQuoted(value.name, out);
  }
  *out += '=';
  // Tells AppendHex how much of the line the name has used. It counts bytes, so a name with
  // letters outside ASCII makes the line break earlier.
  size_t column = out->size() - lineStart;
  std::string utf8;
  if (!value.known) {
    *out += value.raw;
  } else if (value.type == 4 && value.data.size() == 4) {
    char number[16];
    // The bytes are widened to unsigned 32 bits before the shifts, since a byte of 0x80 or more
    // moved up by 24 would not fit a signed int.
    uint32_t n = uint32_t(value.data[0]) | uint32_t(value.data[1]) << 8 |
                 uint32_t(value.data[2]) << 16 | uint32_t(value.data[3]) << 24;
    std::snprintf(number, sizeof number, "dword:%08x", n);
    *out += number;
  } else if (value.type == 1 && QuotableText(value.data, &utf8)) {
    AppendQuoted(utf8, out);
  } else if (value.type == 3) {
    AppendHex("hex:", value.data, column, out);
  } else {
    // Also takes a type 4 value that is not four bytes long and a type 1 text that quotes cannot
    // carry; as hex(4): or hex(1): they keep their exact bytes.
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
    AppendHex(prefix, value.data, column, out);
  }
  *out += '\n';
}

}  // namespace

// Folds only A to Z. Bytes of other letters stay as they are, so names that differ in the case of
// an accented letter remain different.
std::string FoldRegistryName(const std::string& name) {
  std::string folded = name;
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return folded;
}

bool Utf16ToUtf8(const char16_t* units, size_t count, std::string* out) {
  out->clear();
  for (size_t i = 0; i < count; ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      // A high half needs a low half right after it within count: D834 DD1E gives U+1D11E, and
      // D834 as the last unit is refused.
      if (i + 1 >= count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    AppendUtf8(c, out);
  }
  return true;
}

// On failure out holds what was converted before the malformed sequence, so callers should use it
// only when the result is true.
bool Utf8ToUtf16(const std::string& text, std::u16string* out) {
  out->clear();
  for (size_t at = 0; at < text.size();) {
    char32_t c;
    if (!NextUtf8(text, &at, &c)) return false;
    if (c >= 0x10000) {
      out->push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
      out->push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out->push_back(char16_t(c));
    }
  }
  return true;
}

bool ParseRegistryText(const std::string& bytes, RegistryData* out, std::string* error) {
  *out = RegistryData{};
  // Checked before decoding, so that an oversized input is not copied and split into lines first.
  if (bytes.size() > MaxRegistryFileBytes) {
    *error = "the file is larger than " + std::to_string(MaxRegistryFileBytes) + " bytes";
    return false;
  }
  std::string text;
  if (!DecodeFile(bytes, &text, error)) return false;
  Parser parser;
  parser.data = out;
  SplitLines(text, &parser.reader);
  if (!ParseLines(&parser)) {
    *error = "line " + std::to_string(parser.lineNumber) + ": " + parser.error;
    *out = RegistryData{};
    return false;
  }
  return true;
}

// Writes UTF-8 without a byte order mark and with plain line feeds, which ParseRegistryText reads
// back. Data without keys still gives the header, so the result is a valid file.
std::string FormatRegistryText(const RegistryData& data) {
  std::string out = kHeader;
  out += "\n\n";
  for (const RegKeyData& key : data.keys) {
    out += '[' + key.path + "]\n";
    for (const RegValue& value : key.values) AppendValue(value, &out);
    out += '\n';
  }
  return out;
}
