// Compiled into the tests of the shell and above: each of their tests also
// starts on the reader's state at its start values, as a run does.

#include <gtest/gtest.h>

#include "shell/reader_state.h"

namespace {

class ResetReader : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { ResetReaderState(); }
};

const bool Registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ResetReader);
  return true;
}();

}  // namespace
