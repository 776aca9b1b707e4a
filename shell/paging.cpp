#include "shell/paging.h"

#include "platform/controls.h"
#include "platform/windows.h"
#include "state/reader_types.h"

// With 20 painted lines the step is 10 for fields 2 and 4, otherwise 19, which keeps one line in
// view. With none painted the latter gives -1, which TapStep and KeyStep both turn into 1.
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

int32_t KeyScrollCount(uint32_t key, uint32_t flags, int32_t paintedLines, int32_t topLine,
                       int32_t maxTopLine) {
  const int32_t step = KeyStep(flags, paintedLines);
  switch (key) {
    case PlatVkPrior: return -step;
    case PlatVkNext: return step;
    case PlatVkEnd: return maxTopLine != 0 ? maxTopLine : step;
    // At the top already, Home asks for a page back instead of no movement.
    case PlatVkHome: return topLine != 0 ? -topLine : -step;
    case PlatVkUp: return -1;
    case PlatVkDown: return 1;
    default: return 0;
  }
}

int32_t ScrollBarCount(uint16_t code, int16_t thumb, int32_t paintedLines, int32_t topLine) {
  // A page is the painted lines less one, but at least one line, so that a pane
  // that painted nothing yet still pages in the direction asked for.
  const int32_t page = paintedLines - 1 < 1 ? 1 : paintedLines - 1;
  switch (code) {
    case PlatSbLineUp: return -1;
    case PlatSbLineDown: return 1;
    case PlatSbPageUp: return -page;
    case PlatSbPageDown: return page;
    case PlatSbThumbPosition:
    // The thumb carries a target position, so the count is the difference: 40 with the top line at
    // 25 gives 15.
    case PlatSbThumbTrack: return int32_t(thumb) - topLine;
    case PlatSbTop: return -topLine;
    case PlatSbBottom: return 1;
    default: return 0;
  }
}
