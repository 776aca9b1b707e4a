// The text told to a screen reader: Hebrew presentation forms become the
// letters and marks they stand for; everything else passes through.

#include <gtest/gtest.h>

#include <string>

#include "export/speakable_text.h"

namespace {

TEST(SpeakableText, PresentationFormsBecomeLettersAndMarks) {
  struct Case {
    const char* what;
    std::u16string in, out;
  } cases[] = {
      {"vav with dagesh is vav and dagesh", u"\uFB35", u"\u05D5\u05BC"},
      {"shin with dagesh and shin dot keeps the marks in canonical order", u"\uFB2C", u"\u05E9\u05BC\u05C1"},
      {"alef with qamats is alef and qamats", u"\uFB2F", u"\u05D0\u05B8"},
      {"the alef-lamed ligature is two letters", u"\uFB4F", u"\u05D0\u05DC"},
      {"a wide letter is the letter", u"\uFB21", u"\u05D0"},
      {"a word keeps its order around the forms", u"\uFB31\u05B8\u05E8\uFB2A", u"\u05D1\u05BC\u05B8\u05E8\u05E9\u05C1"},
      {"letters and points of the Hebrew block pass", u"\u05E9\u05C1\u05B8\u05DC", u"\u05E9\u05C1\u05B8\u05DC"},
      {"line ends, digits and Latin pass", u"1. a\r\nb", u"1. a\r\nb"},
      {"the varika is a mark of its own and stays", u"\u05D9\uFB1E", u"\u05D9\uFB1E"},
      {"an unassigned place of the range stays", u"\uFB37", u"\uFB37"},
      {"a character just past the range stays", u"\uFB50", u"\uFB50"},
      {"empty text stays empty", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SpeakableText(c.in), c.out);
  }
}

TEST(SpeakableText, NoAssignedPresentationFormIsLeft) {
  const std::u16string kept = u"\uFB1E\uFB37\uFB3D\uFB3F\uFB42\uFB45";
  for (char16_t c = 0xFB1D; c <= 0xFB4F; ++c) {
    if (kept.find(c) != std::u16string::npos) continue;
    SCOPED_TRACE(testing::Message() << std::hex << unsigned(c));
    const std::u16string spoken = SpeakableText(std::u16string(1, c));
    ASSERT_FALSE(spoken.empty());
    for (char16_t unit : spoken) EXPECT_TRUE(unit < 0xFB1D || unit > 0xFB4F);
  }
}

}  // namespace
