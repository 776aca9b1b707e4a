// The division of the main window between the panes, on the two screens the
// reader was made for and on the shares the Bottom menu offers.

#include <gtest/gtest.h>

#include "shell/pane_layout.h"

namespace {

void ExpectRect(const PlatRect& r, int32_t l, int32_t t, int32_t rt, int32_t b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rt);
  EXPECT_EQ(r.bottom, b);
}

void ExpectPlaced(const PlacedRect& r, int32_t x, int32_t y, int32_t w, int32_t h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, w);
  EXPECT_EQ(r.height, h);
}

// The band as DrawLowerBand fills it and the red line over it.
PlatRect DrawnBand(const PaneLayout& p, int32_t g) {
  return {p.band.left - g, p.band.top - 2, p.band.right + g, p.band.bottom + 2 * g};
}
PlatRect RedLine(const PaneLayout& p, int32_t g, int32_t s) {
  return {p.band.left - g, p.band.top - 3, p.band.right + s + g, p.band.top - 2};
}

TEST(PaneLayout, MenuBarAtTheBottomHalfShare) {
  // Client 240 x 268, gutter 0, menu bar 26 high at the bottom.
  int32_t w = 240, h = 268;
  RoomForPanes(0, 26, &w, &h);
  PaneLayout p = PlanPaneLayout({.width = w, .height = h, .gutter = 0, .upperTop = 0,
                                 .bandLeft = 0, .scrollBarWidth = 13, .bottomSection = 12,
                                 .lowerHeightNow = 0});
  EXPECT_EQ(p.upperWidth, 227);
  EXPECT_EQ(p.upperHeight, 119);
  EXPECT_EQ(p.lowerTop, 122);
  EXPECT_EQ(p.lowerWidth, 227);
  EXPECT_EQ(p.lowerHeight, 120);
  ExpectRect(DrawnBand(p, 0), 0, 120, 227, 242);
  ExpectRect(RedLine(p, 0, 13), 0, 119, 240, 120);
  ExpectPlaced(p.upperScrollBar, 227, -2, 13, 121);
  ExpectPlaced(p.lowerScrollBar, 227, 120, 13, 122);
}

TEST(PaneLayout, CommandBarAtTheTopThirdShareWithGutter) {
  // Client 240 x 294, gutter 4, command bar 24 high at the top: the upper pane
  // was created at (4, 28).
  int32_t w = 240, h = 294;
  RoomForPanes(4, 24, &w, &h);
  PaneLayout p = PlanPaneLayout({.width = w, .height = h, .gutter = 4, .upperTop = 28,
                                 .bandLeft = 4, .scrollBarWidth = 13, .bottomSection = 13,
                                 .lowerHeightNow = 0});
  EXPECT_EQ(p.upperWidth, 219);
  EXPECT_EQ(p.upperHeight, 173);
  EXPECT_EQ(p.lowerTop, 206);
  EXPECT_EQ(p.lowerWidth, 219);
  EXPECT_EQ(p.lowerHeight, 86);
  ExpectRect(DrawnBand(p, 4), 0, 202, 227, 294);
  ExpectPlaced(p.upperScrollBar, 227, 22, 13, 179);
  ExpectPlaced(p.lowerScrollBar, 227, 202, 13, 92);
}

TEST(PaneLayout, ShareNoneHidesTheLowerPane) {
  PaneLayout p = PlanPaneLayout({.width = 240, .height = 242, .gutter = 0, .upperTop = 0,
                                 .bandLeft = 0, .scrollBarWidth = 13, .bottomSection = 1,
                                 .lowerHeightNow = 120});
  EXPECT_EQ(p.upperHeight, 240);  // the height less 2
  EXPECT_EQ(p.lowerHeight, -1);   // refused by the view ...
  EXPECT_EQ(p.lowerHeightAfter, 120);  // ... which keeps its old height
  EXPECT_EQ(p.band.top, 243);     // below the visible area
  EXPECT_EQ(p.lowerTop, 243);
  EXPECT_EQ(p.lowerScrollBar.y, 241);
}

TEST(PaneLayout, ShareOfHeightForEveryMenuCode) {
  struct Case {
    int32_t code, height, share;
  } cases[] = {
      {12, 242, 121}, {13, 262, 87}, {14, 242, 60}, {23, 242, 161},
      {34, 242, 181}, {1, 242, 0},   {12, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShareOfHeight(c.code, c.height), c.share) << c.code << " of " << c.height;
  }
}

TEST(PaneLayout, ShareCodesNeverMadeByTheMenuStayInsideTheHeight) {
  // From a hand-edited settings file: no division by zero, no share above one.
  struct Case {
    int32_t code, share;
  } cases[] = {{10, 0}, {0, 0}, {20, 0}, {-12, 0}, {11, 242}, {43, 242}, {99, 242}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShareOfHeight(c.code, 242), c.share) << c.code;
  }
}

TEST(PaneLayout, RoomForPanesKeepsATooSmallSize) {
  int32_t w = 6, h = 8;
  RoomForPanes(4, 0, &w, &h);
  EXPECT_EQ(w, 6);  // not above twice the gutter: left as it is
  EXPECT_EQ(h, 8);
  w = 9, h = 9;
  RoomForPanes(4, 2, &w, &h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, -1);
}

}  // namespace
