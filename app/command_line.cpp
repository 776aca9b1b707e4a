// Parsing of the --do inputs: strict, so that a mistyped input is reported
// instead of being ignored.

#include "app/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

// A whole decimal number within [low, high].
bool Number(const std::string& text, long low, long high, int32_t* out) {
  // At most ten characters, the sign included. An eleventh is refused even if it is a leading
  // zero, and the empty test must come before text[0] is read.
  if (text.empty() || text.size() > 10) return false;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    // strtol alone would skip leading blanks, take a plus sign and read "12x" as 12, so every
    // character after the sign is checked first.
    if (text[i] < '0' || text[i] > '9') return false;
  }
  errno = 0;
  long value = std::strtol(text.c_str(), nullptr, 10);
  // Ten digits can overflow where long has 32 bits, which errno reports. *out is written only
  // after the range test, so a refused number leaves it untouched.
  if (errno || value < low || value > high) return false;
  *out = int32_t(value);
  return true;
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  // getline yields no empty part after a final separator. "key:" would otherwise give one field
  // and not two; "a,,b" already gives three.
  if (!text.empty() && text.back() == by) parts.push_back("");
  return parts;
}

}  // namespace

bool ParseSize(const std::string& text, int32_t* width, int32_t* height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return Number(text.substr(0, x), 16, 8192, width) && Number(text.substr(x + 1), 16, 8192, height);
}

namespace {

bool Action(const std::string& item, InputAction* a) {
  std::vector<std::string> f = Split(item, ':');
  // Empty text splits into no fields at all, so f[0] may be read only after this test.
  if (f.empty()) return false;
  const std::string& kind = f[0];
  if (kind == "key" && f.size() == 2) {
    a->kind = InputAction::Key;
    return Number(f[1], 1, 255, &a->a);
  }
  if (kind == "cmd" && f.size() == 2) {
    a->kind = InputAction::Command;
    return Number(f[1], 1, 65535, &a->a);
  }
  if (kind == "tap" && f.size() == 3) {
    a->kind = InputAction::Tap;
    return Number(f[1], 0, 65535, &a->a) && Number(f[2], 0, 65535, &a->b);
  }
  if (kind == "vscroll" && (f.size() == 3 || f.size() == 4)) {
    a->kind = InputAction::Scroll;
    if (f[1] != "upper" && f[1] != "lower") return false;
    a->lowerBar = f[1] == "lower";
    if (!Number(f[2], 0, 8, &a->a)) return false;
    // Without a fourth field b keeps the 0 it was created with. "vscroll:lower:5:100" gives a = 5,
    // b = 100 and lowerBar true.
    return f.size() == 3 || Number(f[3], -32768, 32767, &a->b);
  }
  if (kind == "size" && f.size() == 2) {
    a->kind = InputAction::Size;
    return ParseSize(f[1], &a->a, &a->b);
  }
  return false;
}

}  // namespace

bool ParseActions(const std::string& list, std::vector<InputAction>* out, std::string* error) {
  // An empty list has no items and succeeds, while a trailing comma adds an empty item that Action
  // refuses.
  for (const std::string& item : Split(list, ',')) {
    InputAction action{};
    if (!Action(item, &action)) {
      *error = "--do: cannot understand \"" + item + "\"";
      return false;
    }
    out->push_back(action);
  }
  return true;
}
