#include "shell/pane_layout.h"

#include "shell/reader_state.h"

int32_t ShareOfHeight(int32_t bottomSection, int32_t height) {
  int32_t over = bottomSection / 10;
  int32_t under = bottomSection % 10;
  // The menu only offers 1, 12, 13, 14, 23 and 34, but the code comes from the
  // settings file: a units digit of 0 would divide by zero and a share above one
  // or below zero would push the upper pane off the window, so both are taken
  // as no lower pane and as the whole height.
  if (under <= 0 || over < 0 || height <= 0) return 0;
  if (over >= under) return height;
  return int32_t(int64_t(height) * over / under);
}

int32_t LowerPaneHeight(int32_t height) { return ShareOfHeight(Reader.stored.bottomSection, height); }

PaneLayout PlanPaneLayout(const PaneLayoutInput& in) {
  const int32_t g = in.gutter;
  const int32_t lower = ShareOfHeight(in.bottomSection, in.height);
  const int32_t upper = in.height - lower;
  const int32_t width = in.width - in.scrollBarWidth;

  PaneLayout out{};
  out.band.left = in.bandLeft;
  out.band.right = in.bandLeft + width;
  out.band.bottom = in.upperTop + in.height - g;
  out.band.top = in.upperTop + upper + 1;
  out.lowerTop = out.band.top + g / 2;
  out.lowerWidth = width;
  out.lowerHeight = lower - 1;
  // The view refuses a size that is not positive and keeps its old one.
  bool accepted = out.lowerWidth > 0 && out.lowerHeight > 0;
  out.lowerHeightAfter = accepted ? out.lowerHeight : in.lowerHeightNow;

  const int32_t barX = out.band.right + g;
  out.upperScrollBar = {barX, in.upperTop - g - 2, in.scrollBarWidth, upper + g};
  out.lowerScrollBar = {barX, out.band.top - 2, in.scrollBarWidth, out.lowerHeightAfter + g + 2};
  out.upperWidth = width;
  out.upperHeight = upper - 2;
  return out;
}

void RoomForPanes(int32_t gutter, int32_t barHeight, int32_t* width, int32_t* height) {
  if (*width > 2 * gutter) *width -= 2 * gutter;
  if (*height > 2 * gutter) *height -= 2 * gutter;
  *height -= barHeight;
}
