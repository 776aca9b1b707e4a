#include "content/reading_offset.h"

bool RecordAtOffset(const LessonText* text, uint32_t offset, LessonRecord* record) {
  if (!text) return false;
  uint32_t at = 0;
  while (NextLessonRecord(text, &at, record)) {
    if (offset <= TextEndOf(*record)) return true;
  }
  return false;
}
