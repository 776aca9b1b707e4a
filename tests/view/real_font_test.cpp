// Installed fonts: the first shipped lesson's title comes out blue and its rule
// one pixel high; a pane erased as it is painted ends as one erased whole
// first. Skipped where a font or the lesson is missing.

#include "content/content_resource.h"
#include "tests/view/view_fixture.h"

namespace {

class RealFont : public PaneTest {};

TEST_F(RealFont, TitleBlueAndRuleOnePixelHigh) {
  for (const char16_t* face : {u"DejaVu Sans", u"David CLM"}) {
    std::memset(font.FaceName, 0, sizeof font.FaceName);
    std::u16string(face).copy(font.FaceName, 31);
    font.Size = 16;
    PlatFontRequest request = {};
    std::u16string(face).copy(request.faceName, 31);
    request.height = 16;
    PlatFont probe = PlatCreateFont(&request);
    if (!probe) GTEST_SKIP() << "font not installed";
    PlatDeleteFont(probe);

    LoadError error = LoadOk;
    LessonText* text = LoadLesson(1, &error);
    if (!text) GTEST_SKIP() << "no embedded lesson 1";
    MakeView(240, 268);
    ASSERT_EQ(LayoutLesson(view, text, TakeText::Yes), LayoutOk);
    FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatWhiteBrush);
    ASSERT_EQ(PaintTextView(view, Erase::Yes), 0);

    int32_t y = kTop;
    for (const LineEntry& e : Lines()) {
      if (e.style == TitleStyle) {
        EXPECT_FALSE(ColumnsOf(y + e.height / 2, 0, kSurfaceWidth, BluePixel).empty());
      }
      if (IsRuleStyle(e.style)) {
        const int32_t middle = y + e.height / 2;
        EXPECT_EQ(ColumnsOf(middle, 0, kSurfaceWidth, Black).size(), e.width);
        EXPECT_TRUE(ColumnsOf(middle - 1, e.x, e.x + e.width, Black).empty());
        EXPECT_TRUE(ColumnsOf(middle + 1, e.x, e.x + e.width, Black).empty());
      }
      y += e.height * (HasBlankLineAfter(e.style) ? 2 : 1);
      if (y > kTop + 268) break;
    }
  }
}

// The pane is erased a band at a time just ahead of the lines: every pixel
// must end erased, and no band may be erased after a line above has put ink
// in it (points below the letters reach down, a title's ink is taller).
TEST_F(RealFont, ErasingAsItPaintsEndsAsErasingFirst) {
  Bytes pointed;
  for (int i = 0; i < 90; ++i) {
    if (i % 3 == 0) pointed += uint8_t(21 + i % 11);  // a point before its letter
    pointed += i % 6 == 5 ? Sp : uint8_t(Alef + i % 27);
  }
  // Shorter than the pane, so that room is left below the last line.
  const std::vector<Record> records = {
      {TitleStyle, 0, Repeat({Bet, Alef, Sp}, 6)},
      {0xB1, 0, pointed},
      {0x02, 0, Repeat({Gimel, Sp}, 4)},
      {0x31, 0, pointed},
  };
  for (const char16_t* face : {u"David CLM", u"DejaVu Sans"}) {
    SCOPED_TRACE(testing::Message() << std::string(face, face + std::u16string(face).size()).c_str());
    std::memset(font.FaceName, 0, sizeof font.FaceName);
    std::u16string(face).copy(font.FaceName, 31);
    font.Size = 16;
    PlatFontRequest request = {};
    std::u16string(face).copy(request.faceName, 31);
    request.height = 16;
    PlatFont probe = PlatCreateFont(&request);
    if (!probe) continue;
    PlatDeleteFont(probe);
    MakeView(240, 268);
    ASSERT_EQ(Layout(records), LayoutOk);

    FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatWhiteBrush);
    ASSERT_EQ(PaintTextView(view, Erase::No), 0);
    std::vector<uint32_t> onWhite;
    for (int32_t y = kTop; y < kTop + 268; ++y) {
      for (int32_t x = kLeft; x < kLeft + 240; ++x) onWhite.push_back(Pixel(x, y));
    }
    FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatBlackBrush);
    ASSERT_EQ(PaintTextView(view, Erase::Yes), 0);
    size_t at = 0, differing = 0;
    for (int32_t y = kTop; y < kTop + 268; ++y) {
      for (int32_t x = kLeft; x < kLeft + 240; ++x) differing += Pixel(x, y) != onWhite[at++];
    }
    EXPECT_EQ(differing, 0u);
  }
}

}  // namespace
