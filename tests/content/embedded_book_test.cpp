// The book that the build compiles from resources/book/ and embeds: every
// content resource is found and decodes into a usable stream.

#include <gtest/gtest.h>

#include "content/content_resource.h"
#include "platform/platform.h"

namespace {

TEST(EmbeddedBook, EveryLessonAndTheIndexLoad) {
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, IndexLessonNumber}) {
    LoadError error = LoadOk;
    LessonText* text = LoadLesson(n, &error);
    ASSERT_NE(text, nullptr) << "lesson " << n << " error " << error;
    EXPECT_EQ(error, 0);
    if (n == IndexLessonNumber) {
      // The first entry: id word, a style other than 0, level, a title.
      EXPECT_NE(text[2], 0);
      EXPECT_NE(text[4], 0);
    } else {
      uint32_t at = 0;
      LessonRecord first;
      ASSERT_TRUE(NextLessonRecord(text, &at, &first)) << "lesson " << n;
      EXPECT_TRUE(first.isRule || first.textLength > 0) << "lesson " << n;
      int records = 1;
      for (LessonRecord r; NextLessonRecord(text, &at, &r);) ++records;
      EXPECT_GE(records, 1);
    }
    PlatFree(text);
  }
}

TEST(EmbeddedBook, ContainerWordsNameTheLesson) {
  for (int n = 1; n <= 10; ++n) {
    PlatResource r = PlatFindResource(PlatResRawData, ContentResourceBase + n);
    ASSERT_NE(r, nullptr);
    const uint8_t* bytes = static_cast<const uint8_t*>(PlatLoadResource(r));
    ASSERT_GE(PlatResourceSize(r), 14u);
    EXPECT_EQ((bytes[0] << 8 | bytes[1]) + 6, int(PlatResourceSize(r)));
    EXPECT_EQ(bytes[2] << 8 | bytes[3], n);
    EXPECT_EQ(bytes[4] << 8 | bytes[5], n);
  }
  PlatResource index = PlatFindResource(PlatResRawData, 32767);
  ASSERT_NE(index, nullptr);
  const uint8_t* bytes = static_cast<const uint8_t*>(PlatLoadResource(index));
  EXPECT_EQ(bytes[2] << 8 | bytes[3], 1);
  EXPECT_EQ(bytes[4] << 8 | bytes[5], 255);
}

}  // namespace
