// The RTF body of a plain text: a counting pass that reserves, a writing pass
// that writes.
//
// A space directly after a "\uN" escape is taken by the reader as the end of the
// escape, so a run of spaces there gets one more; a digit there gets a space in
// front of it for the same reason. Elsewhere spaces are written as they are.

#include "export/rtf_writer.h"
#include "state/alloc_or_abort.h"

const char RtfLineBreak[] = "\\par\\par\r\n";

namespace {

constexpr uint32_t LineBreakLength = sizeof RtfLineBreak - 1;

bool IsLineEnd(char16_t u) { return u == 13 || u == 10; }
bool IsPrintable(char16_t u) { return u >= 0x21 && u <= 0x7E; }
bool IsDigit(char16_t u) { return u >= u'0' && u <= u'9'; }
bool NeedsBackslash(char16_t u) { return u == u'\\' || u == u'{' || u == u'}'; }

const char16_t* SkipRun(const char16_t* p, char16_t unit, uint32_t* count) {
  *count = 0;
  while (*p == unit) ++p, ++*count;
  return p;
}

const char16_t* SkipLineEnds(const char16_t* p) {
  while (IsLineEnd(*p)) ++p;
  return p;
}

// Bytes of "\uN" for a code unit; RTF takes N as signed 16-bit, so units above
// 32767 are written negative.
uint32_t EscapeLength(char16_t u) {
  if (u < 1000) return 5;
  if (u < 10000) return 6;
  if (u <= 32767) return 7;
  return 8;
}

uint32_t CountBody(const char16_t* p) {
  uint32_t count = 13;
  while (*p) {
    const char16_t u = *p;
    if (u == u' ') {
      uint32_t n;
      p = SkipRun(p, u' ', &n);
      count += n + 1;
      continue;
    }
    if (IsLineEnd(u)) {
      p = SkipLineEnds(p);
      count += 12;
      continue;
    }
    if (IsPrintable(u)) {
      count += (NeedsBackslash(u) || IsDigit(u)) ? 2 : 1;
    } else if (const DecompositionRow* row = FindDecomposition(u)) {
      for (char16_t r : row->replacement)
        if (r) count += EscapeLength(r);
    } else {
      count += EscapeLength(u);
    }
    ++p;
  }
  return count;
}

struct BodyWriter {
  char* out;
  uint32_t written;
};

void Put(BodyWriter* w, char c) { w->out[w->written++] = c; }

void PutString(BodyWriter* w, const char* s) {
  while (*s) Put(w, *s++);
}

void PutEscape(BodyWriter* w, char16_t u) {
  Put(w, '\\');
  Put(w, 'u');
  int32_t value = u <= 32767 ? int32_t(u) : int32_t(u) - 65536;
  if (value < 0) {
    Put(w, '-');
    value = -value;
  }
  char digits[8];
  int n = 0;
  do {
    digits[n++] = char('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n > 0) Put(w, digits[--n]);
}

uint32_t WriteBody(const char16_t* p, char* out) {
  BodyWriter w = {out, 0};
  bool afterEscape = false;
  while (*p) {
    const char16_t u = *p;
    if (u == u' ') {
      uint32_t n;
      p = SkipRun(p, u' ', &n);
      if (afterEscape) Put(&w, ' ');
      while (n--) Put(&w, ' ');
      afterEscape = false;
      continue;
    }
    if (IsLineEnd(u)) {
      p = SkipLineEnds(p);
      PutString(&w, RtfLineBreak);
      afterEscape = false;
      continue;
    }
    if (IsPrintable(u)) {
      if (NeedsBackslash(u)) Put(&w, '\\');
      else if (IsDigit(u) && afterEscape) Put(&w, ' ');
      Put(&w, char(u));
      afterEscape = false;
    } else if (const DecompositionRow* row = FindDecomposition(u)) {
      for (char16_t r : row->replacement)
        if (r) PutEscape(&w, r);
      afterEscape = true;
    } else {
      PutEscape(&w, u);
      afterEscape = true;
    }
    ++p;
  }
  PutString(&w, RtfLineBreak);
  w.out[w.written] = 0;
  return w.written;
}

}  // namespace

uint32_t WriteRtfBody(const char16_t* text, char* out) {
  return out ? WriteBody(text, out) : CountBody(text);
}

char* BuildRtf(const char16_t* text) {
  const uint32_t count = WriteRtfBody(text, nullptr);
  char* body = static_cast<char*>(AllocOrAbort(count + 1));
  if (!body) return nullptr;
  WriteRtfBody(text, body);
  return body;
}

static_assert(LineBreakLength == 10);
