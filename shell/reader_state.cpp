#include "shell/reader_state.h"

#include "state/alloc_or_abort.h"

ReaderState Reader;
WindowSizeStoring WindowSizeStore = WindowSizeStoring::StoredAtEnd;

void ResetReaderState() {
  Reader = ReaderState{};
  ResetRunEnd();
}

void SetLesson(uint16_t n) {
  if (n != 0 && n != Reader.stored.lesson) {
    Reader.stored.lesson = n;
    Reader.stored.lastPosition = 0;
  } else if (n == 0 && Reader.stored.lesson == 0) {
    Reader.stored.lesson = 1;
    Reader.stored.lastPosition = 0;
  }
}

TextView* ActivePane() { return Reader.panes.active ? Reader.panes.active : Reader.panes.upper; }
