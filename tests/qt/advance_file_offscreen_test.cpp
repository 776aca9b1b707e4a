// Runs on Qt's offscreen platform are tests and benchmarks: they leave the font
// advance file in their folder as it was, neither reading nor replacing it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing.h"
#include "tests/qt/offscreen_reader.h"

namespace {

// What a run that read the file would refuse and replace at its end.
const std::string kPlanted = "not an advance file\n";

std::string FontAdvancesFile() { return PlatTestStoreFolder() + "/font-advances"; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

class QtOffscreenAdvances : public OffscreenReader {
 protected:
  void TearDown() override {
    OffscreenReader::TearDown();  // the front end's stop, where a save would be
    EXPECT_EQ(ReadAll(FontAdvancesFile()), kPlanted);
  }
};

TEST_F(QtOffscreenAdvances, AnOffscreenRunLeavesTheFileAsItWas) {
  std::ofstream(FontAdvancesFile(), std::ios::binary) << kPlanted;
  PlatWindow main = StartReader("advances");
  ASSERT_NE(main, nullptr);
  QtTestSettle();  // the first page measured and painted in a FreeType font
}

}  // namespace
