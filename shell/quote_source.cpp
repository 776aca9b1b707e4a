#include "shell/quote_source.h"

#include <cstring>
#include <string>

#include "content/reading_offset.h"
#include "export/plain_text.h"
#include "index/index_entry.h"
#include "platform/heap.h"
#include "state/alloc_or_abort.h"
#include "text/display_map.h"
#include "text/number_order.h"

namespace {

// Titles and passages in reading order, in bare letters.
constexpr Reading TitleReading = {CodeBaseUnicode, ReadingOrder::Reversed, PointsShown::No};

std::u16string StoredTitle(const BookCode* title, uint32_t length) {
  char16_t* units = MapToDisplay(TitleReading, title, nullptr, int32_t(length), nullptr);
  if (!units) return {};
  std::u16string out = units;
  PlatFree(units);
  KeepNumbersInReadingOrder(out.data(), int32_t(out.size()));
  return out;
}

// The text of one record in reading order.
std::u16string RecordText(const LessonText* text, const LessonRecord& record) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(text, &size);
  if (!buffer) return {};
  std::u16string out;
  const ReadingSpan span = {record.textOffset, TextEndOf(record)};
  if (SpanToPlainText(text, span, TitleReading, buffer, size) == PlainTextResult::Written)
    out = buffer;
  PlatFree(buffer);
  return out;
}

// The title of the top group above the lesson's entry in the index.
std::u16string BookTitle(const uint8_t* index, uint16_t lessonNumber) {
  if (!index) return {};
  uint32_t at = 0;
  IndexEntry entry;
  std::u16string book;
  while (NextIndexEntry(index, &at, &entry)) {
    if (entry.level == 0) book = StoredTitle(entry.title, entry.titleLength);
    if (entry.id == (IdLesson | lessonNumber)) return book;
  }
  return book;
}

std::u16string IndexTitle(const uint8_t* index, uint16_t lessonNumber) {
  if (!index) return {};
  uint32_t at = 0;
  IndexEntry entry;
  while (NextIndexEntry(index, &at, &entry)) {
    if (entry.id == (IdLesson | lessonNumber)) return StoredTitle(entry.title, entry.titleLength);
  }
  return {};
}

// The lesson's title record, else its entry in the index.
std::u16string ChapterTitle(const uint8_t* index, uint16_t lessonNumber, const LessonText* text) {
  uint32_t at = 0;
  LessonRecord record;
  if (NextLessonRecord(text, &at, &record) && record.style == TitleStyle)
    return RecordText(text, record);
  return IndexTitle(index, lessonNumber);
}

// The digits a passage opens with ("3. ..."), or nothing.
std::u16string PassageNumberOf(const std::u16string& line) {
  size_t digits = 0;
  while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9') ++digits;
  if (digits == 0 || digits >= line.size() || line[digits] != u'.') return {};
  return line.substr(0, digits);
}

// The number of the last numbered passage that starts at or before `at`.
std::u16string PassageNumber(const LessonText* text, uint32_t at) {
  uint32_t next = 0;
  LessonRecord record;
  std::u16string number;
  while (NextLessonRecord(text, &next, &record) && record.textOffset <= at) {
    if (record.isRule) continue;
    const std::u16string found = PassageNumberOf(RecordText(text, record));
    if (!found.empty()) number = found;
  }
  return number;
}

struct Fields {
  std::u16string book, chapter, passage;
};

// A field's value is preceded by the literal text since the field before; an
// empty value drops both.
std::u16string Format(const char16_t* format, const Fields& fields) {
  std::u16string out, literal;
  bool dropped = false;
  for (const char16_t* p = format; *p; ++p) {
    const std::u16string* value = nullptr;
    if (p[0] == u'%' && p[1] == u'b') value = &fields.book;
    if (p[0] == u'%' && p[1] == u'c') value = &fields.chapter;
    if (p[0] == u'%' && p[1] == u'p') value = &fields.passage;
    if (!value) {
      literal += *p;
      continue;
    }
    ++p;
    if (value->empty()) dropped = true;
    else out += (dropped && out.empty() ? u"" : literal) + *value;
    literal.clear();
  }
  return out + literal;
}

}  // namespace

char16_t* ReferenceLine(const char16_t* format, const uint8_t* index, uint16_t lessonNumber,
                        const LessonText* text, uint32_t at) {
  const Fields fields = {BookTitle(index, lessonNumber), ChapterTitle(index, lessonNumber, text),
                         PassageNumber(text, at)};
  const std::u16string line = Format(format, fields);
  auto* out = static_cast<char16_t*>(AllocOrAbort(uint32_t(2 * (line.size() + 1))));
  if (!out) return nullptr;
  std::memcpy(out, line.c_str(), 2 * (line.size() + 1));
  return out;
}
