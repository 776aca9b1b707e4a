// The first shipped lesson in installed fonts: the title comes out blue and
// the rule one pixel high. Skipped where the font or the lesson is missing.

#include "content/content_resource.h"
#include "tests/view/view_fixture.h"

namespace {

class RealFont : public PaneTest {};

TEST_F(RealFont, TitleBlueAndRuleOnePixelHigh) {
  for (const char16_t* face : {u"DejaVu Sans", u"David CLM"}) {
    std::memset(AppState.ReadingFont.FaceName, 0, sizeof AppState.ReadingFont.FaceName);
    std::u16string(face).copy(AppState.ReadingFont.FaceName, 31);
    AppState.ReadingFont.Size = 16;
    PlatFontRequest request = {};
    std::u16string(face).copy(request.faceName, 31);
    request.height = 16;
    PlatFont probe = PlatCreateFont(&request);
    if (!probe) GTEST_SKIP() << "font not installed";
    PlatDeleteFont(probe);

    int error = 0;
    LessonText* text = LoadLesson(1, &error);
    if (!text) GTEST_SKIP() << "no embedded lesson 1";
    MakeView(240, 268);
    ASSERT_EQ(LayoutLesson(view, text, true), LayoutOk);
    FillWithStockBrush(surface, 0, 0, kSurfaceWidth, kSurfaceHeight, PlatWhiteBrush);
    ASSERT_EQ(PaintTextView(view, true), 0);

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

}  // namespace
