// Parsing of --do steps: strict, so that a mistyped step is reported instead of
// being ignored.

#include "app/do_steps.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

// The longest pause a step may ask for: a minute.
constexpr long kLongestWait = 60000;

// Starts with one empty part, so the result is never empty and n separators give n + 1 parts.
// Action relies on this when it reads f[0] without a test.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == by) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// UTF-8 to UTF-16; false for bytes that are not well-formed UTF-8.
bool Utf16(const std::string& utf8, std::u16string* out) {
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The high bits of the lead byte tell how many bytes follow: 0xD7 >> 5 is 6, so one.
    // Continuation bytes (0x80 to 0xBF) and leads from 0xF8 up give -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    // The last byte of the sequence is at i + extra and must lie inside the string, so text cut
    // off in mid-character is refused before the loop reads past its end.
    if (extra < 0 || i + size_t(extra) >= utf8.size()) return false;
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three more
    // bytes. D7 90 gives 0x17, then (0x17 << 6) | 0x10 = 0x5D0.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(utf8[i + size_t(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses a value spelled with more bytes than it needs (C0 80 for 0), values beyond Unicode's
    // end, and surrogates, which would otherwise pass into the UTF-16 as stray halves.
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if (code >= 0x10000) {
      // The 20 bits left after the subtraction are split in two halves of ten: U+1F600 leaves
      // 0xF600, which gives D83D and DE00.
      code -= 0x10000;
      *out += char16_t(0xD800 + (code >> 10));
      *out += char16_t(0xDC00 + (code & 0x3FF));
    } else {
      *out += char16_t(code);
    }
    i += size_t(extra) + 1;
  }
  return true;
}

using Fields = std::vector<std::string>;  // the step split at its colons, kind first

bool ReadType(const std::string& item, const Fields&, InputAction* a) {
  // The text is everything after the first colon, colons included.
  return Utf16(item.substr(item.find(':') + 1), &a->text) && !a->text.empty();
}
bool ReadKey(const std::string&, const Fields& f, InputAction* a) { return ParseNumber(f[1], 1, 255, &a->a); }
bool ReadId(const std::string&, const Fields& f, InputAction* a) { return ParseNumber(f[1], 1, 65535, &a->a); }
bool ReadPick(const std::string&, const Fields& f, InputAction* a) {
  return ParseNumber(f[1], 1, 65535, &a->a) && ParseNumber(f[2], 0, 32767, &a->b);
}
bool ReadWait(const std::string&, const Fields& f, InputAction* a) {
  return ParseNumber(f[1], 0, kLongestWait, &a->a);
}
bool ReadTap(const std::string&, const Fields& f, InputAction* a) {
  return ParseNumber(f[1], 0, 65535, &a->a) && ParseNumber(f[2], 0, 65535, &a->b);
}
bool ReadScroll(const std::string&, const Fields& f, InputAction* a) {
  if (f[1] != "upper" && f[1] != "lower") return false;
  a->lowerBar = f[1] == "lower";
  if (!ParseNumber(f[2], 0, 8, &a->a)) return false;
  return f.size() == 3 || ParseNumber(f[3], -32768, 32767, &a->b);
}
bool ReadSize(const std::string&, const Fields& f, InputAction* a) { return ParseSize(f[1], &a->a, &a->b); }

// Each kind of step: its name, how many fields it has (the name included), and
// how its values are read. A "type" step's text may hold colons of its own.
struct StepKind {
  const char* name;
  InputAction::Kind kind;
  size_t fewestFields, mostFields;
  bool (*read)(const std::string& item, const Fields& fields, InputAction* out);
};

const StepKind kStepKinds[] = {
    {"key", InputAction::Key, 2, 2, ReadKey},
    {"cmd", InputAction::Command, 2, 2, ReadId},
    {"tap", InputAction::Tap, 3, 3, ReadTap},
    {"vscroll", InputAction::Scroll, 3, 4, ReadScroll},
    {"size", InputAction::Size, 2, 2, ReadSize},
    {"type", InputAction::Type, 2, SIZE_MAX, ReadType},
    {"pick", InputAction::Pick, 3, 3, ReadPick},
    {"click", InputAction::Click, 2, 2, ReadId},
    {"wait", InputAction::Wait, 2, 2, ReadWait},
};

bool Action(const std::string& item, InputAction* a) {
  Fields f = Split(item, ':');
  for (const StepKind& k : kStepKinds) {
    if (f[0] != k.name) continue;
    if (f.size() < k.fewestFields || f.size() > k.mostFields) return false;
    a->kind = k.kind;
    return k.read(item, f, a);
  }
  return false;
}

}  // namespace

bool ParseNumber(const std::string& text, long low, long high, int32_t* out) {
  if (text.empty() || text.size() > 10) return false;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  // strtol sets errno on overflow but does not clear it on success, so an old error would make a
  // good number fail.
  errno = 0;
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (errno || value < low || value > high) return false;
  *out = int32_t(value);
  return true;
}

bool ParseSize(const std::string& text, int32_t* width, int32_t* height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // The cut is at the first x, so in "240x294x1" the second part is "294x1" and fails as a number.
  // The width may already be stored when the height is refused.
  return ParseNumber(text.substr(0, x), 16, 8192, width) &&
         ParseNumber(text.substr(x + 1), 16, 8192, height);
}

std::vector<std::string> StepKindNames() {
  std::vector<std::string> names;
  for (const StepKind& k : kStepKinds) names.push_back(k.name);
  return names;
}

bool ParseActions(const std::string& list, std::vector<InputAction>* out, std::string* error) {
  // Commas are cut before any step is looked at, so typed text cannot contain one: "type:a,b"
  // becomes "type:a" and "b", and the second is refused. An empty list is one empty step and fails
  // too.
  for (const std::string& item : Split(list, ',')) {
    InputAction action{};
    if (!Action(item, &action)) {
      *error = "--do: cannot understand \"" + item + "\"";
      return false;
    }
    // Steps are appended as they are understood, so those before a bad one remain in *out when the
    // call fails.
    out->push_back(action);
  }
  return true;
}
