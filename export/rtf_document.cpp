// The RTF document for the clipboard: a fresh one for a copy, or the one already
// there with the new lesson spliced in before its last closing brace.

#include <cstring>

#include "export/rtf_writer.h"

const char RtfDocumentHeader[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset177\\cpg1255 David;}}"
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}"
    "\\rtldoc\\pard\\rtlpar\\qr\\lang1033\\f0\\fs20\\uc0\r\n";
const char RtfAppendSeparator[] = "\\qc\\cf2\\fs72\\b*  *  *  *  *\\b0\\par\\par\\qr\\fs20\\cf0\r\n";
const char RtfDocumentEnd[] = "}\r\n";

namespace {

static_assert(sizeof RtfDocumentHeader - 1 == 180);
static_assert(sizeof RtfAppendSeparator - 1 == 52);

bool IsWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The bytes of the existing document kept in front of the separator; 0 when
// nothing but white space and that one brace was there.
uint32_t KeptLength(const char* existing, uint32_t length) {
  if (!existing) return 0;
  while (length > 0 && IsWhiteSpace(existing[length - 1])) --length;
  if (length > 0 && existing[length - 1] == '}') --length;
  for (uint32_t i = 0; i < length; ++i) {
    if (!IsWhiteSpace(existing[i])) return length;
  }
  return 0;
}

char* Append(char* out, const char* bytes, size_t length) {
  std::memcpy(out, bytes, length);
  return out + length;
}

}  // namespace

uint32_t RtfDocumentSize(const char* existing, uint32_t existingLength, uint32_t bodyLength) {
  if (KeptLength(existing, existingLength) == 0) return bodyLength + 186;
  return bodyLength + existingLength + 58;
}

uint32_t WriteRtfDocument(char* out, const char* existing, uint32_t existingLength,
                          const char* body, uint32_t bodyLength) {
  char* at = out;
  const uint32_t kept = KeptLength(existing, existingLength);
  if (kept == 0) {
    at = Append(at, RtfDocumentHeader, sizeof RtfDocumentHeader - 1);
  } else {
    at = Append(at, existing, kept);
    at = Append(at, RtfAppendSeparator, sizeof RtfAppendSeparator - 1);
  }
  at = Append(at, body, bodyLength);
  at = Append(at, RtfDocumentEnd, sizeof RtfDocumentEnd - 1);
  *at = 0;
  return uint32_t(at - out);
}
