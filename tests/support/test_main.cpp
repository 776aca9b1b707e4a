// Test entry point: every test starts on a freshly reset platform, with a run
// that is not ending.

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "state/alloc_or_abort.h"

namespace {
class ResetPlatform : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    PlatTestReset();
    ResetRunEnd();
  }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetPlatform);
  return RUN_ALL_TESTS();
}
