#include "shell/paging.h"

#include "settings/app_state.h"

int32_t PageStep(uint32_t field, int32_t paintedLines) {
  if (field == 2 || field == 4) return paintedLines / 2;
  return paintedLines - 1;
}

int32_t TapStep(uint32_t flags, int32_t paintedLines) {
  int32_t step = PageStep(TapPageStepField(flags), paintedLines);
  return step < 0 ? -step : step;
}

int32_t KeyStep(uint32_t flags, int32_t paintedLines) {
  int32_t step = PageStep(KeyPageStepField(flags), paintedLines);
  return step < 1 ? 1 : step;
}

KeyAction KeyActionFor(uint32_t key, uint32_t flags, int32_t paintedLines, int32_t topLine,
                       int32_t maxTopLine) {
  const int32_t step = KeyStep(flags, paintedLines);
  switch (key) {
    case KeyPageUp: return {KeyScroll, -step};
    case KeyPageDown: return {KeyScroll, step};
    case KeyEnd: return {KeyScroll, maxTopLine != 0 ? maxTopLine : step};
    case KeyHome: return {KeyScroll, topLine != 0 ? -topLine : -step};
    case KeyLeft: return {KeyPreviousChapter, 0};
    case KeyUp: return {KeyScroll, -1};
    case KeyRight: return {KeyNextChapter, 0};
    case KeyDown: return {KeyScroll, 1};
    default: return {KeyNotHandled, 0};
  }
}

int32_t ScrollBarCount(uint16_t code, int16_t thumb, int32_t paintedLines, int32_t topLine) {
  // A page is the painted lines less one, but at least one line, so that a pane
  // that painted nothing yet still pages in the direction asked for.
  const int32_t page = paintedLines - 1 < 1 ? 1 : paintedLines - 1;
  switch (code) {
    case SbLineUp: return -1;
    case SbLineDown: return 1;
    case SbPageUp: return -page;
    case SbPageDown: return page;
    case SbThumbPosition:
    case SbThumbTrack: return int32_t(thumb) - topLine;
    case SbTop: return -topLine;
    case SbBottom: return 1;
    default: return 0;
  }
}
