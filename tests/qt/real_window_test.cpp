// The real window under Xvfb: the reader is started on the Qt platform, driven
// with xdotool keys and clicks, and ended as a person ends it; its settings file
// must then hold what the same inputs give on the headless platform. Each test
// has an X server of its own. Skipped when Xvfb or xdotool is missing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

const std::string kReader = std::string(READER_BINARY_DIR) + "/app/tamrivel";
const std::string kDriver = std::string(READER_SOURCE_DIR) + "/tests/qt/drive_window.sh";
const std::string kWithXvfb = std::string(READER_SOURCE_DIR) + "/tests/qt/with_xvfb.sh";

bool Have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// A number the reader stored, or -1.
long Stored(const std::string& folder, const std::string& name) {
  std::smatch m;
  std::string text = ReadFile(folder + "/registry.reg");
  if (!std::regex_search(text, m, std::regex("\"" + name + "\"=dword:([0-9a-f]{8})"))) return -1;
  return std::stol(m[1].str(), nullptr, 16);
}

// Width and height of a PNG file, or zeros.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::string png = ReadFile(path);
  if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  return {be32(16), be32(20)};
}

class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is missing";
    char pattern[] = "/tmp/tamrivel-qt-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    qtConfig_ = root_ + "/qt";
    headlessConfig_ = root_ + "/headless";
    runtime_ = root_ + "/runtime";
    for (const std::string& d : {qtConfig_, headlessConfig_, runtime_}) mkdir(d.c_str(), 0700);
  }
  void TearDown() override {
    if (!root_.empty()) Shell("rm -rf '" + root_ + "'");
  }
  // Runs the real window with those inputs; the driver's exit code. The size is
  // the device's, so that coordinates and pages match a headless run's.
  int Drive(const std::string& inputs, const std::string& options = "--size=240x294") {
    return Shell("ASAN_OPTIONS=detect_leaks=0 READER_OPTIONS='" + options + "' XDG_RUNTIME_DIR='" + runtime_ +
                 "' timeout 120 '" + kWithXvfb +
               "' '" + kDriver + "' '" + kReader + "' '" + qtConfig_ + "' '" + root_ + "/window.png' " + inputs);
  }
  void StoreSize(long width, long height) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Windows Registry Editor Version 5.00\n\n"
                  "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"
                  "\"WindowWidth\"=dword:%08lx\n\"WindowHeight\"=dword:%08lx\n",
                  width, height);
    std::ofstream(qtConfig_ + "/registry.reg") << text;
  }
  std::string root_, qtConfig_, headlessConfig_, runtime_;
};

TEST_F(RealWindow, KeysAndAToolBarClickLeaveTheSameStateAsHeadless) {
  // Next Article (tool bar button 3), then Left (the chapter before), then
  // Page Down: lesson 1, one page down, after a round through lesson 3.
  ASSERT_EQ(Drive("click:157:12 Left Next"), 0) << ReadFile(qtConfig_ + "/reader.log");
  ASSERT_EQ(Shell("'" + kReader + "' --headless --config '" + headlessConfig_ +
                "' --do cmd:109,key:37,key:34 >/dev/null 2>&1"),
            0);
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 1);
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), Stored(headlessConfig_, "Lesson"));
  EXPECT_GT(Stored(qtConfig_, "LastPosition"), 0);
  EXPECT_EQ(Stored(qtConfig_, "LastPosition"), Stored(headlessConfig_, "LastPosition"));
  // The window as it stood when it closed.
  EXPECT_EQ(PngSize(root_ + "/window.png"), std::make_pair(240u, 294u));
}

TEST_F(RealWindow, SigtermSavesAndASecondStartHandsOverAndEnds) {
  ASSERT_EQ(Drive("click:157:12 second term"), 0) << ReadFile(qtConfig_ + "/reader.log");
  // The second copy found the first through the socket and ended at once.
  EXPECT_EQ(ReadFile(qtConfig_ + "/second.rc"), "0\n");
  // SIGTERM went through the reader's own close: the page it was on is stored.
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 3);
}

TEST_F(RealWindow, SigtermWhileAMenuIsOpenStillSavesAndEnds) {
  // An open menu runs a loop of its own; the close must not wait for it.
  ASSERT_EQ(Drive("Right menu:25:12 term"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 3);
}

TEST_F(RealWindow, MenuChoicesReachTheReader) {
  // "Bottom" -> "1/3 Screen", then "Go" -> "Reverse", both chosen with the keys
  // a person uses in an open menu.
  ASSERT_EQ(Drive("menu:75:12 Down Down Return menu:25:12 Down Down Down Down Return"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "BottomSection"), 13);
  EXPECT_EQ(Stored(qtConfig_, "Flags") & 0x800, 0x800);
}

TEST_F(RealWindow, TheWheelScrollsThePaneUnderThePointerAsItsArrowsDo) {
  // Three notches down and one up over the upper pane, one down over the lower.
  ASSERT_EQ(Drive("wheel:100:80:5 wheel:100:80:5 wheel:100:80:5 wheel:100:80:4 wheel:100:240:5"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  std::string arrows = "vscroll:upper:1,vscroll:upper:1,vscroll:upper:1,vscroll:upper:1,vscroll:upper:1,"
                       "vscroll:upper:1,vscroll:lower:1,vscroll:lower:1,vscroll:lower:1";
  ASSERT_EQ(Shell("'" + kReader + "' --headless --config '" + headlessConfig_ + "' --do " + arrows +
                  " >/dev/null 2>&1"),
            0);
  EXPECT_EQ(Stored(headlessConfig_, "LastPosition"), 6);
  EXPECT_EQ(Stored(headlessConfig_, "BottomSectionLastPosition"), 3);
  EXPECT_EQ(Stored(qtConfig_, "LastPosition"), Stored(headlessConfig_, "LastPosition"));
  EXPECT_EQ(Stored(qtConfig_, "BottomSectionLastPosition"), Stored(headlessConfig_, "BottomSectionLastPosition"));
}

TEST_F(RealWindow, F10AndAltAloneOpenTheFirstMenuAndRightTheNext) {
  // "Go" -> "Reverse" from F10; then Alt, Right to "Bottom" -> "1/3 Screen".
  ASSERT_EQ(Drive("menukey:F10 Down Down Down Down Return menukey:alt Right Down Down Return"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "Flags") & 0x800, 0x800);
  EXPECT_EQ(Stored(qtConfig_, "BottomSection"), 13);
}

TEST_F(RealWindow, TheWindowOpensAtTheSizeItWasLeftAt) {
  // Without --size: the desktop's reading size, then a size set by a person.
  ASSERT_EQ(Drive("size:300:400", ""), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "WindowWidth"), 300);
  EXPECT_EQ(Stored(qtConfig_, "WindowHeight"), 400);
  ASSERT_EQ(Drive("", ""), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(PngSize(root_ + "/window.png"), std::make_pair(300u, 400u));
  // --size wins over the stored size.
  ASSERT_EQ(Drive("", "--size=320x480"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(PngSize(root_ + "/window.png"), std::make_pair(320u, 480u));
}

TEST_F(RealWindow, AStoredSizeLargerThanTheScreenIsBroughtWithinIt) {
  StoreSize(4000, 3000);
  ASSERT_EQ(Drive("", ""), 0) << ReadFile(qtConfig_ + "/reader.log");
  // The test server's screen is 1280 x 1024.
  auto [width, height] = PngSize(root_ + "/window.png");
  EXPECT_GT(width, 0u);
  EXPECT_LE(width, 1280u);
  EXPECT_LE(height, 1024u);
  EXPECT_EQ(Stored(qtConfig_, "WindowWidth"), long(width));
}

}  // namespace
