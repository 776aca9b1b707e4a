#include "search/record_span.h"

#include <cstring>

#include "platform/heap.h"
#include "state/alloc_or_abort.h"

namespace {

// Moves the nodes into a block twice as large; none when memory ran out (the
// old block is freed then).
RecordSpan* Grow(RecordSpan* nodes, uint32_t count, uint32_t* capacity) {
  const uint32_t larger = *capacity * 2;
  RecordSpan* grown = static_cast<RecordSpan*>(AllocOrAbort(sizeof(RecordSpan) * larger));
  if (grown && count > 0) std::memcpy(grown, nodes, sizeof(RecordSpan) * count);
  PlatFree(nodes);
  *capacity = larger;
  return grown;
}

}  // namespace

// The nodes of one list live in one block, grown by doubling, so that a search
// reads the text once for its list and allocates a few times at most.
RecordSpan* BuildRecordList(const LessonText* text) {
  uint32_t capacity = 32, count = 0, at = 0;
  RecordSpan* nodes = nullptr;
  LessonRecord record;
  while (NextLessonRecord(text, &at, &record)) {
    if (!nodes || count == capacity) {
      if (nodes) {
        nodes = Grow(nodes, count, &capacity);
      } else {
        nodes = static_cast<RecordSpan*>(AllocOrAbort(sizeof(RecordSpan) * capacity));
      }
      if (!nodes) return nullptr;
    }
    nodes[count].recordStart = text + record.offset;
    nodes[count].terminator = record.text + record.textLength;
    ++count;
  }
  // Linked only now: the block may have moved while it grew.
  for (uint32_t i = 0; i < count; ++i) nodes[i].next = i + 1 < count ? &nodes[i + 1] : nullptr;
  return nodes;
}

void FreeRecordList(RecordSpan* first) { PlatFree(first); }
