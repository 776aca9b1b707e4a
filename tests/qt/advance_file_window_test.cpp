// The font advances kept between runs, in the real window under Xvfb: the first
// run writes them into its settings folder, a second run of the same inputs takes
// them, writes nothing, and shows exactly the same page.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

// Settings with David CLM, whose hinted advances differ from its unhinted ones.
void StoreDavid(const std::string& folder) {
  std::ofstream(folder + "/registry.reg")
      << "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"
         "\"FontName\"=\"David CLM\"\n";
}

struct timespec ModifiedAt(const std::string& path) {
  struct stat s {};
  stat(path.c_str(), &s);
  return s.st_mtim;
}

TEST_F(RealWindow, ASecondRunTakesTheKeptAdvancesAndShowsTheSamePage) {
  if (Shell("fc-list 'David CLM' | grep -q .") != 0) GTEST_SKIP() << "David CLM is not installed";
  const std::string kept = qtConfig_ + "/font-advances";
  StoreDavid(qtConfig_);
  ASSERT_EQ(Drive("Next"), 0) << ReadFile(qtConfig_ + "/reader.log");
  const std::string measured = ReadFile(root_ + "/window.png");
  const std::string written = ReadFile(kept);
  ASSERT_NE(written.find("DavidCLM"), std::string::npos) << written;
  const struct timespec writtenAt = ModifiedAt(kept);

  StoreDavid(qtConfig_);  // the same start as the first run: the same page after Next
  ASSERT_EQ(Drive("Next"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_FALSE(measured.empty());
  EXPECT_TRUE(ReadFile(root_ + "/window.png") == measured) << "the page drawn with kept advances differs";
  EXPECT_EQ(ReadFile(kept), written);
  EXPECT_EQ(ModifiedAt(kept).tv_nsec, writtenAt.tv_nsec) << "nothing new: nothing written";
  EXPECT_EQ(ModifiedAt(kept).tv_sec, writtenAt.tv_sec);
}

}  // namespace
