/*
 * Checks the enumeration of installed font families and the conversion between UTF-16 and UTF-8.
 * The enumeration hands each family to a callback, which files it in a record passed through the
 * context pointer; the tests read that record once the call has returned. Tests that depend on the
 * machine's fonts skip themselves when the fonts are missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/font_list.h"
#include "platform/raster/surface.h"
#include "platform/raster/utf.h"

namespace {

struct Seen {
  std::vector<std::u16string> names;
  std::vector<PlatTextMetrics> metrics;
  // The default never stops the listing.
  size_t stopAfter = SIZE_MAX;
};

int Collect(const PlatFontRequest* request, const PlatTextMetrics* metrics, void* context) {
  Seen* seen = static_cast<Seen*>(context);
  seen->names.push_back(request->faceName);
  seen->metrics.push_back(*metrics);
  EXPECT_EQ(request->weight, PlatWeightNormal);
  EXPECT_EQ(request->height, 0);
  // Nonzero asks for the next family, 0 ends the listing: with stopAfter 1, the first family gives
  // 1 < 1, so 0.
  return seen->names.size() < seen->stopAfter;
}

TEST(FontFamilies, ListsEachInstalledFamilyOnceInOrderWithItsCharacterSet) {
  if (!RasterFamilyInstalled(u"David CLM")) GTEST_SKIP() << "culmus not installed";
  PlatSurface s = RasterCreateSurface(1, 1);
  Seen seen;
  PlatEnumFontFamilies(s, Collect, &seen);
  ASSERT_FALSE(seen.names.empty());
  // Strictly less proves both the order and that no name comes twice.
  for (size_t i = 1; i < seen.names.size(); ++i) EXPECT_LT(seen.names[i - 1], seen.names[i]);
  bool david = false;
  for (size_t i = 0; i < seen.names.size(); ++i) {
    EXPECT_GT(seen.metrics[i].height, 0);
    if (seen.names[i] == u"David CLM") {
      david = true;
      EXPECT_EQ(seen.metrics[i].charSet, PlatHebrewCharSet);
      EXPECT_EQ(seen.metrics[i].height, 16);
    }
  }
  EXPECT_TRUE(david);
  EXPECT_FALSE(RasterFamilyInstalled(u"No Such Family Here"));
  PlatDeleteSurface(s);
}

TEST(FontFamilies, StopsWhenTheCallbackSaysSo) {
  // With a single family, stopping early would look the same as reaching the end.
  if (RasterInstalledFamilies().size() < 2) GTEST_SKIP() << "fewer than two fonts installed";
  Seen seen;
  seen.stopAfter = 1;
  PlatEnumFontFamilies(nullptr, Collect, &seen);
  EXPECT_EQ(seen.names.size(), 1u);
  PlatEnumFontFamilies(nullptr, nullptr, nullptr);
}

TEST(Utf, ConvertsBothWaysAndReplacesWhatIsMalformed) {
  struct Case {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {u"David CLM", "David CLM"},
      {u"\u05DE\u05E8\u05D9\u05DD", "\xD7\x9E\xD7\xA8\xD7\x99\xD7\x9D"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RasterUtf8(c.utf16.c_str()), c.utf8);
    EXPECT_EQ(RasterUtf16(c.utf8), c.utf16);
  }
  // The literals are split because a hex escape would otherwise take the "b" as another digit.
  EXPECT_EQ(RasterUtf8(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");       // lone surrogate
  EXPECT_EQ(RasterUtf16("a\xC3"), u"a\uFFFD");                      // cut short
  // One U+FFFD stands for each rejected byte: two here, three for the surrogate below.
  EXPECT_EQ(RasterUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");              // overlong
  EXPECT_EQ(RasterUtf16("\xED\xA0\x80x"), u"\uFFFD\uFFFD\uFFFDx");  // a surrogate
  EXPECT_EQ(RasterUtf16("\xFF"), u"\uFFFD");
}

}  // namespace
