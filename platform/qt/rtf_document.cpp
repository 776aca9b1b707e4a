#include "platform/qt/rtf_document.h"

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

}  // namespace

bool IsRtfDocument(std::string_view bytes) {
  size_t at = 0;
  while (at < bytes.size() && Blank(bytes[at])) ++at;
  if (bytes.substr(at, 5) != "{\\rtf") return false;
  size_t depth = 0;
  for (; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c == '\\') {
      ++at;  // an escaped brace or backslash is text, not a group
      continue;
    }
    if (c == '{') ++depth;
    if (c != '}') continue;
    if (--depth == 0) break;
  }
  if (at >= bytes.size()) return false;  // the document never closes
  for (++at; at < bytes.size(); ++at)
    if (!Blank(bytes[at])) return false;
  return true;
}
