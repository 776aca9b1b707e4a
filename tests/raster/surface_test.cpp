/*
 * Draws on small in-memory surfaces and reads the pixels back. Row and Column turn a strip of
 * pixels into text: '#' for black, '.' for white and 'o' for another colour. Rectangles are given
 * as left, top, right, bottom, with the right and bottom edges left out. Drawing calls also widen
 * the surface's changed bounds, which RasterTakeChanged hands over and clears, so what was taken
 * before a call decides what is seen after it.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "tests/raster/raster_test_util.h"

namespace {

// Gives each test a new 20 by 10 surface and deletes it afterwards.
struct SurfaceTest : testing::Test {
  PlatSurface s = RasterCreateSurface(20, 10);
  ~SurfaceTest() override { PlatDeleteSurface(s); }
};

TEST_F(SurfaceTest, StartsWhiteWithItsSize) {
  ASSERT_NE(s, nullptr);
  int32_t w = 0, h = 0;
  PlatSurfaceSize(s, &w, &h);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 10);
  EXPECT_EQ(CountPixels(s, 0xFFFFFF, 0, 0, 20, 10), 200);
  EXPECT_EQ(RasterSurfaceStride(s), 20);
  // Reading outside the surface gives 0, which is also the word of a black pixel, so 0 alone does
  // not tell the two apart.
  EXPECT_EQ(RasterPixel(s, 20, 0), 0u);  // outside
  EXPECT_EQ(RasterPixel(s, -1, 0), 0u);
}

TEST(Surface, RefusesImpossibleSizes) {
  EXPECT_EQ(RasterCreateSurface(-1, 5), nullptr);
  EXPECT_EQ(PlatCreateMemorySurface(nullptr, 5, -1), nullptr);
  EXPECT_EQ(RasterCreateSurface(1 << 20, 1 << 20), nullptr);
  PlatSurface empty = PlatCreateMemorySurface(nullptr, 0, 0);
  ASSERT_NE(empty, nullptr);  // an empty surface is usable, and draws nothing
  PlatRect r{0, 0, 5, 5};
  PlatFillRect(empty, &r, PlatStockBrush(PlatBlackBrush));
  PlatDrawTextAt(empty, 0, 0, nullptr, u"ab", 2);
  PlatDeleteSurface(empty);
}

TEST_F(SurfaceTest, PixelsAreRgbWordsOfTheColour) {
  PlatBrush b = PlatCreateSolidBrush(PlatRgb(0x12, 0x34, 0x56));
  // Just one pixel, at column 1 of row 2, as the right and bottom edges are excluded.
  PlatRect r{1, 2, 2, 3};
  PlatFillRect(s, &r, b);
  EXPECT_EQ(RasterPixel(s, 1, 2), 0x123456u);
  EXPECT_EQ(RasterSurfacePixels(s)[2 * 20 + 1], 0x123456u);
  EXPECT_EQ(RasterPixelFromColour(PlatRgb(1, 2, 3)), 0x010203u);
  EXPECT_EQ(RasterColourFromPixel(0x010203u), PlatRgb(1, 2, 3));
  PlatDeleteBrush(b);
}

TEST_F(SurfaceTest, SelectReturnsThePreviousObject) {
  PlatPen pen = PlatCreatePen(PlatRgb(255, 0, 0));
  PlatBrush brush = PlatCreateSolidBrush(PlatRgb(0, 255, 0));
  PlatFont font = TestFont();
  PlatPen pen0 = PlatSelectPen(s, pen);
  PlatBrush brush0 = PlatSelectBrush(s, brush);
  PlatFont font0 = PlatSelectFont(s, font);
  EXPECT_NE(pen0, nullptr);
  EXPECT_NE(brush0, nullptr);
  EXPECT_NE(font0, nullptr);  // the default font, never none
  EXPECT_EQ(PlatSelectPen(s, pen0), pen);
  EXPECT_EQ(PlatSelectBrush(s, brush0), brush);
  EXPECT_EQ(PlatSelectFont(s, font0), font);
  // Selecting none changes nothing and gives none.
  EXPECT_EQ(PlatSelectFont(s, nullptr), nullptr);
  // Getting font0 back shows that the refused null left it selected.
  EXPECT_EQ(PlatSelectFont(s, font0), font0);
  EXPECT_EQ(PlatSelectPen(s, nullptr), nullptr);
  EXPECT_EQ(PlatSelectBrush(s, nullptr), nullptr);
  PlatDeletePen(pen);
  PlatDeleteBrush(brush);
  PlatDeleteFont(font);
}

TEST_F(SurfaceTest, ColoursAndModeReturnThePreviousValue) {
  EXPECT_EQ(PlatSetTextColour(s, PlatRgb(1, 2, 3)), PlatRgb(0, 0, 0));
  EXPECT_EQ(PlatSetTextColour(s, 0), PlatRgb(1, 2, 3));
  EXPECT_EQ(PlatSetBackColour(s, PlatRgb(4, 5, 6)), PlatRgb(255, 255, 255));
  EXPECT_EQ(PlatSetBackColour(s, 0), PlatRgb(4, 5, 6));
  EXPECT_EQ(PlatSetBackMode(s, PlatTransparent), PlatOpaque);
  EXPECT_EQ(PlatSetBackMode(s, 99), 0);  // refused, unchanged
  // Returning the transparent mode here proves that the refused 99 did not replace it.
  EXPECT_EQ(PlatSetBackMode(s, PlatOpaque), PlatTransparent);
}

TEST_F(SurfaceTest, DeletingASelectedObjectLeavesTheDefaultInPlace) {
  PlatPen pen = PlatCreatePen(PlatRgb(255, 0, 0));
  PlatBrush brush = PlatCreateSolidBrush(PlatRgb(0, 255, 0));
  PlatFont font = TestFont(40);
  PlatSelectPen(s, pen);
  PlatSelectBrush(s, brush);
  PlatSelectFont(s, font);
  // All three are still selected when they are deleted, so the surface has to let go of them or
  // the drawing below would use freed objects.
  PlatDeletePen(pen);
  PlatDeleteBrush(brush);
  PlatDeleteFont(font);
  PlatRectangle(s, 0, 0, 4, 4);  // default black pen, white brush
  EXPECT_EQ(Row(s, 0, 0, 5), "####.");
  EXPECT_EQ(Row(s, 1, 0, 5), "#..#.");
  PlatTextMetrics m{};
  ASSERT_TRUE(PlatGetTextMetrics(s, &m));
  EXPECT_NE(m.height, 40);
  // Stock objects survive a delete.
  PlatDeleteBrush(PlatStockBrush(PlatBlackBrush));
  PlatRect r{0, 5, 2, 6};
  PlatFillRect(s, &r, PlatStockBrush(PlatBlackBrush));
  EXPECT_EQ(Row(s, 5, 0, 3), "##.");
}

TEST(SurfaceCopy, CopiesABlockClippedToBothSurfaces) {
  PlatSurface from = RasterCreateSurface(4, 4);
  PlatSurface to = RasterCreateSurface(4, 4);
  PlatRect all{0, 0, 4, 4};
  PlatFillRect(from, &all, PlatStockBrush(PlatBlackBrush));
  // Asks for 10 by 10 at (2, 1). The target has room for columns 2..3 and rows 1..3, so 2 by 3
  // pixels are copied.
  PlatCopySurface(to, 2, 1, 10, 10, from, 0, 0);  // runs past both
  EXPECT_EQ(Row(to, 0, 0, 4), "....");
  EXPECT_EQ(Row(to, 1, 0, 4), "..##");
  EXPECT_EQ(Row(to, 3, 0, 4), "..##");
  // Column -1 is cut off and the source moves along with it: source column 1 lands in target
  // column 0, the one pixel written.
  PlatCopySurface(to, -1, 0, 2, 1, from, 0, 0);  // negative target corner
  EXPECT_EQ(Row(to, 0, 0, 4), "#...");
  PlatRect all2{0, 0, 4, 4};
  PlatFillRect(to, &all2, PlatStockBrush(PlatWhiteBrush));
  // Source (0, 0) lands on target (3, 2). Target pixels that would come from outside the source
  // keep their white.
  PlatCopySurface(to, 0, 0, 4, 4, from, -3, -2);  // source corner outside
  EXPECT_EQ(Row(to, 1, 0, 4), "....");
  EXPECT_EQ(Row(to, 2, 0, 4), "...#");
  EXPECT_EQ(Row(to, 3, 0, 4), "...#");
  PlatCopySurface(to, 0, 0, 4, 4, nullptr, 0, 0);
  PlatDeleteSurface(from);
  PlatDeleteSurface(to);
}

TEST(SurfaceCopy, OverlappingCopyOntoItselfKeepsTheSource) {
  PlatSurface s = RasterCreateSurface(3, 4);
  PlatBrush grey = PlatCreateSolidBrush(PlatRgb(9, 9, 9));
  PlatRect row0{0, 0, 3, 1}, row1{0, 1, 3, 2};
  PlatFillRect(s, &row0, PlatStockBrush(PlatBlackBrush));
  PlatFillRect(s, &row1, grey);
  // Rows 0..2 go to rows 1..3. Copied in place from the top down, row 0 would overwrite the grey
  // row before it was read and give "####".
  PlatCopySurface(s, 0, 1, 3, 3, s, 0, 0);  // down by one
  EXPECT_EQ(Column(s, 0, 0, 4), "##o.");
  // The other direction needs the other order: from the bottom up, the white row 3 would spread
  // over the rows above it.
  PlatCopySurface(s, 0, 0, 3, 3, s, 0, 1);  // and back up
  EXPECT_EQ(Column(s, 0, 0, 4), "#o..");
  PlatDeleteBrush(grey);
  PlatDeleteSurface(s);
}

TEST(SurfaceResize, KeepsTheSharedAreaAndTheState) {
  PlatSurface s = RasterCreateSurface(3, 3);
  PlatRect r{0, 0, 3, 3};
  PlatFillRect(s, &r, PlatStockBrush(PlatBlackBrush));
  PlatSetTextColour(s, PlatRgb(1, 1, 1));
  // Wider and shorter at once: columns 0..2 of rows 0..1 are kept, row 2 is dropped and the new
  // columns 3..4 come out white.
  ASSERT_TRUE(RasterResizeSurface(s, 5, 2));
  EXPECT_EQ(Row(s, 0, 0, 5), "###..");
  EXPECT_EQ(Row(s, 1, 0, 5), "###..");
  EXPECT_EQ(PlatSetTextColour(s, 0), PlatRgb(1, 1, 1));
  EXPECT_FALSE(RasterResizeSurface(s, -2, 2));
  int32_t w, h;
  PlatSurfaceSize(s, &w, &h);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 2);
  PlatDeleteSurface(s);
}

}  // namespace

// The changed bounds are what a front end repaints: each way of writing pixels
// must add exactly the area it wrote, clipped to the surface, or the screen
// keeps stale pixels (too small) or repaints more than needed (too large).
TEST(SurfaceChanges, EachDrawingCallAddsTheAreaItWrote) {
  PlatSurface other = RasterCreateSurface(4, 4);
  struct Case {
    const char* what;
    void (*draw)(PlatSurface s, PlatSurface other);
    PlatRect changed;
  } cases[] = {
      {"a filled rectangle, clipped",
       [](PlatSurface s, PlatSurface) {
         PlatRect r{15, -3, 30, 4};
         PlatFillRect(s, &r, PlatStockBrush(PlatBlackBrush));
       },
       {15, 0, 20, 4}},
      {"two fills make one bounding rectangle",
       [](PlatSurface s, PlatSurface) {
         // One rectangle is kept, not a list: the smallest left and top with the largest right and
         // bottom, so it also takes in untouched pixels between the fills.
         PlatRect a{1, 1, 3, 2}, b{6, 5, 8, 9};
         PlatFillRect(s, &a, PlatStockBrush(PlatBlackBrush));
         PlatFillRect(s, &b, PlatStockBrush(PlatBlackBrush));
       },
       {1, 1, 8, 9}},
      {"an outlined rectangle",
       [](PlatSurface s, PlatSurface) { PlatRectangle(s, 2, 3, 7, 6); },
       {2, 3, 7, 6}},
      {"a copy from another surface, clipped",
       [](PlatSurface s, PlatSurface from) { PlatCopySurface(s, 18, 8, 4, 4, from, 0, 0); },
       {18, 8, 20, 10}},
      {"a fill wholly outside writes nothing",
       [](PlatSurface s, PlatSurface) {
         PlatRect r{30, 30, 40, 40};
         PlatFillRect(s, &r, PlatStockBrush(PlatBlackBrush));
       },
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatSurface s = RasterCreateSurface(20, 10);
    PlatRect changed;
    // These first bounds have to be taken before the draw, or they would cover the whole surface
    // and hide what it adds.
    ASSERT_TRUE(RasterTakeChanged(s, &changed)) << "a new surface counts as drawn whole";
    EXPECT_EQ(changed.right, 20);
    EXPECT_EQ(changed.bottom, 10);
    c.draw(s, other);
    // An empty expected rectangle means false is expected. Its zeros are compared as well, so a
    // call with nothing to report must still overwrite the 20 and 10 left in changed.
    EXPECT_EQ(RasterTakeChanged(s, &changed), c.changed.right > c.changed.left);
    EXPECT_EQ(changed.left, c.changed.left);
    EXPECT_EQ(changed.top, c.changed.top);
    EXPECT_EQ(changed.right, c.changed.right);
    EXPECT_EQ(changed.bottom, c.changed.bottom);
    EXPECT_FALSE(RasterTakeChanged(s, &changed)) << "taking the bounds forgets them";
    PlatDeleteSurface(s);
  }
  PlatDeleteSurface(other);
}

TEST(SurfaceChanges, TextAddsItsInkAndAResizeTheWholeSurface) {
  PlatSurface s = RasterCreateSurface(60, 30);
  RasterTakeChanged(s, nullptr);
  // In opaque mode the text box would be written too, and the bounds would take in more than the
  // ink.
  PlatSetBackMode(s, PlatTransparent);
  PlatDrawTextAt(s, 10, 5, nullptr, u"H", 1);
  PlatRect changed;
  ASSERT_TRUE(RasterTakeChanged(s, &changed));
  EXPECT_GE(changed.left, 10);
  EXPECT_GE(changed.top, 5);
  EXPECT_LT(changed.right, 40);
  const int area = (changed.right - changed.left) * (changed.bottom - changed.top);
  // Whatever is not pure white counts as ink, paler edge pixels included. The same count over the
  // whole surface must give the same number.
  const int inkedInside =
      area - CountPixels(s, 0xFFFFFF, changed.left, changed.top, changed.right, changed.bottom);
  EXPECT_GT(inkedInside, 0);
  EXPECT_EQ(60 * 30 - CountPixels(s, 0xFFFFFF, 0, 0, 60, 30), inkedInside)
      << "every inked pixel lies inside the bounds";
  ASSERT_TRUE(RasterResizeSurface(s, 70, 20));
  ASSERT_TRUE(RasterTakeChanged(s, &changed));
  EXPECT_EQ(changed.right, 70);
  EXPECT_EQ(changed.bottom, 20);
  PlatDeleteSurface(s);
}
