// AllocOrAbort in the state library alone, before (or without) the shell's
// save-and-quit: a shortage still tells the user once and ends the run.

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "state/alloc_or_abort.h"

namespace {

int g_ended = 0;

TEST(AllocOrAbort, WithoutARunEndTheShortageMarksTheRunEndingAndQuits) {
  PlatTestFailAllocation(0);
  EXPECT_EQ(AllocOrAbort(16), nullptr);
  EXPECT_TRUE(RunIsEnding());
  EXPECT_EQ(PlatTestQuitRequests(), 1);
  ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
  EXPECT_EQ(PlatTestMessageBoxes()[0].text, u"There is not enough memory, aborting");
  // Once the run is ending, another shortage is neither shown nor ended again.
  PlatTestFailAllocation(0);
  EXPECT_EQ(AllocOrAbort(16), nullptr);
  EXPECT_EQ(PlatTestMessageBoxes().size(), 1u);
  EXPECT_EQ(PlatTestQuitRequests(), 1);
}

TEST(AllocOrAbort, TheRunEndSetByTheLayerAboveIsWhatEndsTheRun) {
  SetRunEnd([] {
    ++g_ended;
    MarkRunEnding();
  });
  PlatTestFailAllocation(0);
  EXPECT_EQ(AllocOrAbort(16), nullptr);
  EXPECT_EQ(g_ended, 1);
  EXPECT_EQ(PlatTestQuitRequests(), 0);  // the quit is the run end's to post
  SetRunEnd(nullptr);
}

}  // namespace
