#pragma once
// The list of a lesson's records that the matcher walks: one node per record,
// in text order, built and freed on every search.
//
//   RecordSpan* first = BuildRecordList(text);
//   for (RecordSpan* r = first; r; r = r->next) ... r->recordStart + 2, r->terminator
//   FreeRecordList(first);

#include "content/lesson_text.h"

struct RecordSpan {
  RecordSpan* next;             // none for the last record
  const uint8_t* recordStart;   // the record's style byte; its text begins 2 further
  const uint8_t* terminator;    // the 0 that ends the record's text
};

// The first node, or none for a text that begins with its end byte. The nodes
// are one block from AllocOrAbort; when it yields none the run is ending and
// none is returned, so the search finds nothing.
RecordSpan* BuildRecordList(const LessonText* text);

// Frees every node of the list that BuildRecordList returned; takes none too.
void FreeRecordList(RecordSpan* first);
