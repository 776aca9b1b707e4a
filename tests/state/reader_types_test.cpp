// The bits of the stored option word and their page-step fields.

#include <gtest/gtest.h>

#include "state/reader_types.h"

namespace {

TEST(Flags, PageStepFields) {
  EXPECT_EQ(KeyPageStepField(DefaultFlags), 1u);
  EXPECT_EQ(TapPageStepField(DefaultFlags), 1u);
  EXPECT_EQ(KeyPageStepField(0x200000), 2u);
  EXPECT_EQ(TapPageStepField(0x4000000), 4u);
  EXPECT_TRUE(DefaultFlags & FlagTapPaging);
  EXPECT_TRUE(DefaultFlags & FlagTapVertical);
  EXPECT_FALSE(DefaultFlags & FlagReverse);
}

}  // namespace
