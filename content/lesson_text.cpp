#include "content/lesson_text.h"

#include <cstring>

bool NextLessonRecord(const LessonText* text, uint32_t* offset, LessonRecord* record) {
  uint32_t at = *offset;
  if (text[at] == 0) return false;
  record->style = text[at];
  record->parameter = text[at + 1];
  record->offset = at;
  record->textOffset = at + 2;
  record->text = text + at + 2;
  record->isRule = IsRuleStyle(record->style);
  // A parameter of 0 followed by nothing: the text starts after it anyway, and
  // the loader's zero padding ends it.
  const uint32_t end = at + 2 + uint32_t(std::strlen(reinterpret_cast<const char*>(text + at + 2)));
  record->textLength = end - (at + 2);
  *offset = end + 1;
  return true;
}

int RuleLength(uint8_t parameter, int width) {
  int length = parameter <= 160 ? parameter : (parameter - 160) * width * 2 / 100;
  return length > width ? width : length;
}
