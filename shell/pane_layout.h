#pragma once
// How the main window's height is divided between the two panes: plain integer
// arithmetic on the client size, the gutter, the scroll bar width and the lower
// pane's share code, so it can be checked without a window.
//
//   PaneLayoutInput in{.width = 240, .height = 242, .gutter = 0, .upperTop = 0,
//                      .bandLeft = 0, .scrollBarWidth = 13,
//                      .bottomSection = 12, .lowerHeightNow = 0};
//   PaneLayout out = PlanPaneLayout(in);   // out.upperHeight == 119, ...

#include <cstdint>

#include "platform/drawing.h"

// A window's place as a move asks for it: top-left corner and size.
struct PlacedRect {
  int32_t x, y, width, height;
};

struct PaneLayoutInput {
  int32_t width, height;   // the room both panes share (gutter and bar taken off)
  int32_t gutter;
  int32_t upperTop;        // Top of the upper pane
  int32_t bandLeft;        // left edge of the lower band, fixed at creation
  int32_t scrollBarWidth;  // the platform's vertical scroll bar width
  int32_t bottomSection;   // share code: tens digit over units digit
  int32_t lowerHeightNow;  // the lower pane's height before the layout
};

struct PaneLayout {
  PlatRect band;              // the lower band
  int32_t lowerTop;           // Top of the lower pane
  int32_t lowerWidth;         // size asked of the lower pane; a height below 1 is
  int32_t lowerHeight;        //   refused and the pane keeps lowerHeightNow
  int32_t lowerHeightAfter;   // the lower pane's height once the size is applied
  PlacedRect upperScrollBar;
  PlacedRect lowerScrollBar;
  int32_t upperWidth, upperHeight;
};

// The lower pane's share of `height` in pixels for a share code.
int32_t ShareOfHeight(int32_t bottomSection, int32_t height);

// The lower pane's share of `height` for the share in effect (Reader.stored).
int32_t LowerPaneHeight(int32_t height);

PaneLayout PlanPaneLayout(const PaneLayoutInput& in);

// The room for both panes in a client area of `width` x `height`: the gutter
// taken off both sides when there is room for it, then the bar's height.
void RoomForPanes(int32_t gutter, int32_t barHeight, int32_t* width, int32_t* height);
