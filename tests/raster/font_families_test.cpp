#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
  for (size_t i = 1; i < seen.names.size(); ++i) EXPECT_LT(seen.names[i - 1], seen.names[i]);
  struct Known {
    const char16_t* family;
    uint8_t charSet;
  } known[] = {
      {u"David CLM", PlatHebrewCharSet},    // a Hebrew face
      {u"DejaVu Sans", PlatHebrewCharSet},  // a face for many scripts, Hebrew among them
      {u"C059", 0},                         // Latin letters only
      {u"Standard Symbols PS", 0},          // symbols only
  };
  for (const Known& k : known) {
    auto it = std::find(seen.names.begin(), seen.names.end(), std::u16string(k.family));
    if (it == seen.names.end()) {
      EXPECT_FALSE(RasterFamilyInstalled(k.family)) << RasterUtf8(k.family) << " is installed but not listed";
      continue;
    }
    const PlatTextMetrics& metrics = seen.metrics[size_t(it - seen.names.begin())];
    EXPECT_EQ(metrics.charSet, k.charSet) << RasterUtf8(k.family);
    // Listing opens no face: there are no metrics to give.
    EXPECT_EQ(metrics.height, 0);
  }
  EXPECT_FALSE(RasterFamilyInstalled(u"No Such Family Here"));
  PlatDeleteSurface(s);
}

// Under a Hebrew locale fontconfig names some families in Hebrew first (Miriam
// CLM as \u05DE\u05E8\u05D9\u05DD); the list names each by its English name, as
// settings files store it. Fontconfig reads the locale once per process, so
// this test sets it before anything starts fontconfig (CTest runs each test in
// a process of its own).
TEST(FontFamilies, AHebrewLocaleListsTheFamiliesUnderTheirEnglishNames) {
  setenv("LANG", "he_IL.UTF-8", 1);
  if (!RasterFamilyInstalled(u"Miriam CLM")) GTEST_SKIP() << "culmus not installed";
  const std::vector<std::u16string> names = RasterInstalledFamilies();
  EXPECT_NE(std::find(names.begin(), names.end(), u"Miriam CLM"), names.end());
  for (const std::u16string& name : names) {
    EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char16_t c) { return c >= 0x0590 && c < 0x0600; }))
        << RasterUtf8(name.c_str()) << " is listed under its Hebrew name";
  }
  char16_t family[32];
  ASSERT_TRUE(PlatDefaultHebrewFamily(family, 32));
  EXPECT_NE(std::find(names.begin(), names.end(), std::u16string(family)), names.end())
      << RasterUtf8(family) << " is not one of the listed names";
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
