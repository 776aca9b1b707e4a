#include "search/record_span.h"

#include "platform/platform.h"
#include "settings/alloc_or_abort.h"

RecordSpan* BuildRecordList(const LessonText* text) {
  RecordSpan* first = nullptr;
  RecordSpan** link = &first;
  uint32_t at = 0;
  LessonRecord record;
  while (NextLessonRecord(text, &at, &record)) {
    RecordSpan* node = static_cast<RecordSpan*>(AllocOrAbort(sizeof(RecordSpan)));
    if (!node) {
      FreeRecordList(first);
      return nullptr;
    }
    node->next = nullptr;
    node->recordStart = text + record.offset;
    node->terminator = record.text + record.textLength;
    *link = node;
    link = &node->next;
  }
  return first;
}

void FreeRecordList(RecordSpan* first) {
  while (first) {
    RecordSpan* next = first->next;
    PlatFree(first);
    first = next;
  }
}
