// Test entry point: every test starts on a freshly reset platform.

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "state/app_state.h"

namespace {
class ResetPlatform : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    PlatTestReset();
    ResetAppState();
  }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetPlatform);
  return RUN_ALL_TESTS();
}
