// Until the window exists: lists the embedded lessons with their titles (in
// reading order) and sizes. A lesson's title is its title record, else its
// subtitle, else the title of its entry in the index.

#include <cstdio>
#include <string>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "settings/app_state.h"
#include "text/book_code.h"

namespace {

void AppendUtf8(std::string* out, char32_t c) {
  if (c < 0x80) {
    *out += char(c);
  } else if (c < 0x800) {
    *out += char(0xC0 | (c >> 6));
    *out += char(0x80 | (c & 0x3F));
  } else {
    *out += char(0xE0 | (c >> 12));
    *out += char(0x80 | ((c >> 6) & 0x3F));
    *out += char(0x80 | (c & 0x3F));
  }
}

// One code in logical order: a pair code holds its point first, so the
// letter (second unit) is written before it.
void AppendCode(std::string* out, BookCode code) {
  if (code < FirstTableCode || code > LastTableCode) {
    AppendUtf8(out, code);
    return;
  }
  const UnicodePair& pair = UnicodeFor(code);
  if (pair.second) AppendUtf8(out, pair.second);
  AppendUtf8(out, pair.first);
}

bool IsDigit(BookCode c) { return c >= '0' && c <= '9'; }
bool IsNumberSeparator(BookCode c) {
  return c == '.' || c == ',' || c == ':' || c == '/' || c == '-';
}

BookCode Mirrored(BookCode c) {
  switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '<': return '>';
    case '>': return '<';
    default: return c;
  }
}

// A text stored right to left, in reading order: walked from its end, with
// brackets mirrored back and each number (digits, and . , : / - between two
// digits) kept in the left-to-right order it is stored in.
std::string ReadingOrder(const BookCode* text, uint32_t length, bool storedReversed) {
  std::string out;
  if (!storedReversed) {
    for (uint32_t i = 0; i < length; ++i) AppendCode(&out, text[i]);
    return out;
  }
  uint32_t i = length;
  while (i > 0) {
    if (IsDigit(text[i - 1])) {
      uint32_t start = i - 1;
      while (start > 0 && (IsDigit(text[start - 1]) ||
                           (start > 1 && IsNumberSeparator(text[start - 1]) && IsDigit(text[start - 2])))) {
        --start;
      }
      for (uint32_t k = start; k < i; ++k) AppendCode(&out, text[k]);
      i = start;
    } else {
      AppendCode(&out, Mirrored(text[--i]));
    }
  }
  return out;
}

uint32_t TextLength(const BookCode* text) {
  uint32_t n = 0;
  while (text[n]) ++n;
  return n;
}

// The title of lesson n's index entry (id 0x4000 | n), or nothing. Entries:
// id (2 bytes, little-endian), style (0 ends the list), level, title, 0.
std::string IndexTitle(const uint8_t* index, int n) {
  if (!index) return {};
  for (uint32_t at = 0; index[at + 2] != 0;) {
    const BookCode* title = index + at + 4;
    const uint32_t length = TextLength(title);
    if ((index[at] | index[at + 1] << 8) == (0x4000 | n)) return ReadingOrder(title, length, true);
    at += 4 + length + 1;
  }
  return {};
}

std::string LessonTitle(const LessonText* text) {
  uint32_t at = 0;
  LessonRecord first;
  if (!NextLessonRecord(text, &at, &first)) return {};
  if (first.style != TitleStyle && first.style != SubtitleStyle) return {};
  return ReadingOrder(first.text, first.textLength, true);
}

}  // namespace

int main() {
  ResetAppState();
  LessonText* index = LoadLesson(IndexLessonNumber, nullptr);
  for (int n = 1; n <= 10; ++n) {
    int error = 0;
    LessonText* text = LoadLesson(n, &error);
    if (!text) {
      std::printf("lesson %2d: not loaded (error %d)\n", n, error);
      continue;
    }
    std::string title = LessonTitle(text);
    if (title.empty()) title = IndexTitle(index, n);
    uint32_t size = 0;
    for (LessonRecord r; NextLessonRecord(text, &size, &r);) {}
    std::printf("lesson %2d: %6u bytes  %s\n", n, size + 1, title.c_str());
    PlatFree(text);
  }
  PlatFree(index);
  return 0;
}
