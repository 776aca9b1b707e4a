#include <cstring>

#include "export/plain_text.h"
#include "text/display_map.h"
#include "text/number_order.h"

const char16_t PlainTextOverflowMessage[] = u"(obuf > (start + size))";

namespace {

// Code bases above this hold Unicode letters, stored last letter first.
constexpr int32_t UnicodeCodeBaseAbove = 256;

// Appends `count` copies of `unit`, or returns none when they would pass limit.
char16_t* WriteRun(char16_t* out, const char16_t* limit, char16_t unit, uint32_t count) {
  if (count > uint32_t(limit - out)) return nullptr;
  for (uint32_t i = 0; i < count; ++i) *out++ = unit;
  return out;
}

char16_t* WriteLineEnd(char16_t* out, const char16_t* limit) {
  if (limit - out < 2) return nullptr;
  *out++ = 13;
  *out++ = 10;
  return out;
}

enum class Step { Done, Overflow, NoMemory };

Step WriteText(const LessonRecord& record, Reading reading, char16_t** out,
               const char16_t* limit) {
  int32_t extra = 0;
  char16_t* mapped = MapToDisplay(reading, record.text, &SharedDisplayBuffer,
                                  int32_t(record.textLength), &extra);
  if (!mapped) return Step::NoMemory;
  // The conversion reversed the record; its numbers read left to right still.
  if (ReversesUnits(reading)) KeepNumbersInReadingOrder(mapped, int32_t(record.textLength) + extra);
  for (; *mapped != 0; ++mapped) {
    if (*out == limit) return Step::Overflow;
    *(*out)++ = *mapped;
  }
  *out = WriteRun(*out, limit, u' ', uint32_t(IndentOf(record.parameter)));
  return *out ? Step::Done : Step::Overflow;
}

}  // namespace

char16_t* WriteRuleDashes(const LessonRecord* rule, char16_t* out, const char16_t* limit) {
  return WriteRun(out, limit, u'-', RuleDashCount(rule->parameter));
}

PlainTextResult LessonToPlainText(const LessonText* text, Reading reading, char16_t* buffer,
                                  uint32_t size) {
  const uint32_t capacity = size / 2;
  if (capacity == 0) return PlainTextResult::Overflow;
  // The last unit is kept for the terminator.
  const char16_t* limit = buffer + capacity - 1;
  char16_t* out = buffer;
  uint32_t at = 0;
  LessonRecord record;
  Step step = Step::Done;
  while (step == Step::Done && NextLessonRecord(text, &at, &record)) {
    if (record.isRule) {
      out = WriteRuleDashes(&record, out, limit);
      if (!out) step = Step::Overflow;
    } else {
      step = WriteText(record, reading, &out, limit);
    }
    if (step != Step::Done) break;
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
