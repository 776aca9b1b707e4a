#include <algorithm>
#include <cstring>

#include "export/plain_text.h"
#include "export/rtf_writer.h"
#include "text/display_map.h"
#include "text/number_order.h"

const char16_t PlainTextOverflowMessage[] = u"(obuf > (start + size))";

namespace {

// Code bases above this hold Unicode letters, stored last letter first.
constexpr int32_t UnicodeCodeBaseAbove = 256;
constexpr BookCode Space = 0x20;

// Appends `count` copies of `unit`, or returns none when they would pass limit.
char16_t* WriteRun(char16_t* out, const char16_t* limit, char16_t unit, uint32_t count) {
  // Comparing with the room left avoids forming a pointer past the buffer; with 3 units left, a
  // count of 4 writes nothing.
  if (count > uint32_t(limit - out)) return nullptr;
  for (uint32_t i = 0; i < count; ++i) *out++ = unit;
  return out;
}

// Lines end with LF, as text files and the clipboard do on this desktop.
char16_t* WriteLineEnd(char16_t* out, const char16_t* limit) {
  if (limit - out < 1) return nullptr;
  *out++ = 10;
  return out;
}

enum class Step { Done, Overflow, NoMemory };

// One display unit as text: a presentation form the drawing uses becomes the
// letter and its points, so that the text pasted equals the text typed.
Step WriteUnit(char16_t unit, char16_t** out, const char16_t* limit) {
  if (const DecompositionRow* row = FindDecomposition(unit)) {
    for (char16_t part : row->replacement) {
      if (part == 0) continue;
      if (*out == limit) return Step::Overflow;
      *(*out)++ = part;
    }
    return Step::Done;
  }
  if (*out == limit) return Step::Overflow;
  *(*out)++ = unit;
  return Step::Done;
}

// Unicode text comes out in reading order: a record kept left to right (no
// style bit 0x10, digits and signs) is already in it and is never turned round.
Reading RecordReading(const LessonRecord& record, Reading reading) {
  if (reading.codeBase > UnicodeCodeBaseAbove && !IsStoredReversed(record))
    reading.order = ReadingOrder::AsStored;
  return reading;
}

// The stored bytes [from, to) of a record's text, mapped and written.
Step WriteStored(const LessonRecord& record, uint32_t from, uint32_t to, Reading reading,
                 char16_t** out, const char16_t* limit) {
  if (from >= to) return Step::Done;
  reading = RecordReading(record, reading);
  const int32_t count = int32_t(to - from);
  int32_t extra = 0;
  char16_t* mapped = MapToDisplay(reading, record.text + (from - record.textOffset),
                                  &SharedDisplayBuffer, count, &extra);
  if (!mapped) return Step::NoMemory;
  // The conversion reversed the record; its numbers read left to right still.
  if (ReversesUnits(reading)) KeepNumbersInReadingOrder(mapped, count + extra);
  for (; *mapped != 0; ++mapped) {
    const Step step = WriteUnit(*mapped, out, limit);
    if (step != Step::Done) return step;
  }
  return Step::Done;
}

// Whether any of the record lies in the span: a stretch of its text, or the
// whole record when its text is empty.
bool Touches(const LessonRecord& record, const ReadingSpan& span) {
  const uint32_t begin = record.textOffset, end = TextEndOf(record);
  if (begin >= span.end) return false;
  return span.begin < end || (begin == end && span.begin <= begin);
}

struct RecordPart {
  const LessonRecord& record;
  bool continues;  // the paragraph of the record before goes on in this one
};

Step WriteText(const RecordPart& part, const ReadingSpan& span, Reading reading,
               char16_t** out, const char16_t* limit) {
  const LessonRecord& record = part.record;
  const uint32_t readBegin = std::max(span.begin, record.textOffset);
  const uint32_t readEnd = std::min(span.end, TextEndOf(record));
  uint32_t from = std::min(MirrorWithin(record, readBegin), MirrorWithin(record, readEnd));
  const uint32_t to = std::max(MirrorWithin(record, readBegin), MirrorWithin(record, readEnd));
  // The space that joins a continuation to its paragraph is no text of its own.
  if (part.continues && from == record.textOffset && from < to && record.text[0] == Space) ++from;
  const Step step = WriteStored(record, from, to, reading, out, limit);
  if (step != Step::Done) return step;
  // An indent is spaces only where the text is kept in display order; Unicode
  // text comes out in reading order, where they would trail the line.
  if (reading.codeBase > UnicodeCodeBaseAbove || span.end <= TextEndOf(record)) return Step::Done;
  *out = WriteRun(*out, limit, u' ', uint32_t(IndentOf(record.parameter)));
  return *out ? Step::Done : Step::Overflow;
}

bool Continues(const LessonRecord& record, bool first) {
  return !first && !record.isRule && HangingCountOf(record.parameter) != 0 &&
         record.text[0] == Space;
}

}  // namespace

char16_t* WriteRuleDashes(const LessonRecord* rule, char16_t* out, const char16_t* limit) {
  return WriteRun(out, limit, u'-', RuleDashCount(rule->parameter));
}

PlainTextResult SpanToPlainText(const LessonText* text, ReadingSpan span, Reading reading,
                                char16_t* buffer, uint32_t size) {
  const uint32_t capacity = size / 2;
  if (capacity == 0) return PlainTextResult::Overflow;
  // The last unit is kept for the terminator.
  const char16_t* limit = buffer + capacity - 1;
  char16_t* out = buffer;
  uint32_t at = 0;
  LessonRecord record;
  Step step = Step::Done;
  bool first = true;
  while (step == Step::Done && NextLessonRecord(text, &at, &record)) {
    const bool continues = Continues(record, first);
    first = false;
    if (!Touches(record, span)) continue;
    if (record.isRule) {
      out = WriteRuleDashes(&record, out, limit);
      if (!out) step = Step::Overflow;
    } else {
      step = WriteText({record, continues}, span, reading, &out, limit);
    }
    if (step != Step::Done) break;
    // A span that ends inside the record's text ends the copy there.
    if (span.end <= TextEndOf(record)) break;
    if (!(out = WriteLineEnd(out, limit))) step = Step::Overflow;
    else if (HasBlankLineAfter(record.style) && !(out = WriteLineEnd(out, limit)))
      step = Step::Overflow;
  }
  if (step != Step::Done) {
    buffer[0] = 0;
    return step == Step::Overflow ? PlainTextResult::Overflow : PlainTextResult::NoMemory;
  }
  *out = 0;
  return PlainTextResult::Written;
}

PlainTextResult LessonToPlainText(const LessonText* text, Reading reading, char16_t* buffer,
                                  uint32_t size) {
  return SpanToPlainText(text, WholeLesson, reading, buffer, size);
}

Reading ExportReading(Reading reading) {
  Reading exported = WithPointsShown(reading);
  if (reading.codeBase > UnicodeCodeBaseAbove) {
    exported.order = reading.order == ReadingOrder::Reversed ? ReadingOrder::AsStored
                                                             : ReadingOrder::Reversed;
  }
  return exported;
}

PlainTextResult ConvertLessonForExport(const LessonText* text, Reading reading,
                                       char16_t* buffer, uint32_t size) {
  return LessonToPlainText(text, ExportReading(reading), buffer, size);
}
