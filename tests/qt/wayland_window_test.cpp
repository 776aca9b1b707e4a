// The reader on Wayland, under a headless Weston of its own: it starts and
// saves, full screen and its end lay the panes out for the new size and the
// size from before comes back and is stored, and a search typed through --do
// is kept. Skipped, with the reason, when Weston or Qt's Wayland platform is
// missing (scripts/install-deps.sh installs both).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/raster/surface.h"

namespace {

const std::string kReader = std::string(READER_BINARY_DIR) + "/app/tamrivel";
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

bool Have(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Whether Qt's Wayland platform plugin is installed where Qt looks for it.
bool HaveQtWayland() {
  return std::system("ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1") == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

long Stored(const std::string& folder, const std::string& name) {
  std::smatch m;
  const std::string text = ReadFile(folder + "/registry.reg");
  if (!std::regex_search(text, m, std::regex("\"" + name + "\"=dword:([0-9a-f]{8})"))) return -1;
  return std::stol(m[1].str(), nullptr, 16);
}

class WaylandWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!Have("weston")) GTEST_SKIP() << "weston is missing (scripts/install-deps.sh installs it): Wayland is not tested";
    if (!HaveQtWayland()) GTEST_SKIP() << "qt6-wayland is missing: Wayland is not tested";
    char pattern[] = "/tmp/tamrivel-wayland-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    runtime_ = root_ + "/runtime";
    config_ = root_ + "/config";
    mkdir(runtime_.c_str(), 0700);
    mkdir(config_.c_str(), 0700);
    std::ofstream(config_ + "/registry.reg") << "Windows Registry Editor Version 5.00\n\n"
                                                "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"
                                                "\"FontName\"=\"DejaVu Sans\"\n";
    weston_ = fork();
    ASSERT_GE(weston_, 0);
    if (weston_ == 0) {
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      if (!freopen((root_ + "/weston.log").c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
      const std::string width = "--width=" + std::to_string(kScreenWidth);
      const std::string height = "--height=" + std::to_string(kScreenHeight);
      execlp("weston", "weston", "--backend=headless-backend.so", "--socket=tamrivel-test", width.c_str(),
             height.c_str(), "--idle-time=0", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The socket appears once Weston listens.
    for (int tries = 0; tries < 400 && access((runtime_ + "/tamrivel-test").c_str(), F_OK) != 0; ++tries) {
      usleep(25000);
    }
    ASSERT_EQ(access((runtime_ + "/tamrivel-test").c_str(), F_OK), 0) << ReadFile(root_ + "/weston.log");
  }
  void TearDown() override {
    if (weston_ > 0) {
      kill(weston_, SIGTERM);
      waitpid(weston_, nullptr, 0);
    }
    if (!root_.empty()) std::system(("rm -rf '" + root_ + "'").c_str());
  }
  // Runs the reader on the compositor with those steps; its exit code. The
  // picture of the window as it closes goes to shot.png.
  int Run(const std::string& steps) {
    const std::string command = "env -u DISPLAY WAYLAND_DISPLAY=tamrivel-test QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR='" +
                                runtime_ + "' ASAN_OPTIONS=detect_leaks=0 timeout 120 '" + kReader + "' --config '" +
                                config_ + "' --do '" + steps + "' --screenshot '" + Shot() + "' >'" + root_ +
                                "/reader.log' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Shot() const { return root_ + "/shot.png"; }
  std::string Log() const { return ReadFile(root_ + "/reader.log") + ReadFile(root_ + "/weston.log"); }

  std::string root_, runtime_, config_;
  pid_t weston_ = -1;
};

// The window's picture as the reader wrote it; none when there is none.
struct Picture {
  PlatSurface surface = nullptr;
  int32_t width = 0, height = 0;
  explicit Picture(const std::string& path) {
    const std::string png = ReadFile(path);
    surface = RasterDecodePng(png.data(), png.size());
    PlatSurfaceSize(surface, &width, &height);
  }
  ~Picture() { PlatDeleteSurface(surface); }
  // The most pixels of the band's red line in one row: how wide the panes are laid out.
  int32_t WidestRedRow() const {
    int32_t widest = 0;
    for (int32_t y = 0; y < height; ++y) {
      int32_t red = 0;
      for (int32_t x = 0; x < width; ++x) red += RasterPixel(surface, x, y) == 0xFF0000;
      widest = std::max(widest, red);
    }
    return widest;
  }
};

TEST_F(WaylandWindow, StartsShowsThePanesAndSavesOnExit) {
  ASSERT_EQ(Run("wait:200"), 0) << Log();
  Picture shot(Shot());
  ASSERT_GT(shot.width, 0) << Log();
  EXPECT_EQ(shot.width, 480);
  EXPECT_GT(shot.WidestRedRow(), 400) << "the panes fill the window";
  EXPECT_EQ(Stored(config_, "Lesson"), 1);
  EXPECT_EQ(Stored(config_, "WindowWidth"), 480);
}

// Regression: full screen left the panes 480 pixels wide in the larger window,
// and its end kept and saved the full screen's size.
TEST_F(WaylandWindow, FullScreenAndItsEndLayThePanesOutAndTheSizeFromBeforeIsStored) {
  ASSERT_EQ(Run("wait:200"), 0) << Log();
  const long width = Stored(config_, "WindowWidth"), height = Stored(config_, "WindowHeight");
  ASSERT_GT(width, 0);
  ASSERT_EQ(Run("cmd:40017,wait:600"), 0) << Log();
  {
    Picture shot(Shot());
    EXPECT_EQ(shot.width, kScreenWidth);
    EXPECT_EQ(shot.height, kScreenHeight);
    EXPECT_GT(shot.WidestRedRow(), kScreenWidth - 60) << "the panes are laid out for the full screen";
  }
  // Ended while full screen: the size from before is what the next start opens at.
  EXPECT_EQ(Stored(config_, "WindowWidth"), width);
  EXPECT_EQ(Stored(config_, "WindowHeight"), height);
  ASSERT_EQ(Run("cmd:40017,wait:600,cmd:40017,wait:600"), 0) << Log();
  Picture shot(Shot());
  EXPECT_EQ(shot.width, width);
  EXPECT_EQ(shot.height, height);
  EXPECT_GT(shot.WidestRedRow(), width - 60);
  EXPECT_EQ(Stored(config_, "WindowWidth"), width);
  EXPECT_EQ(Stored(config_, "WindowHeight"), height);
}

TEST_F(WaylandWindow, ASearchTypedThroughDoIsKept) {
  // "אות" in the search field, then OK: found, and kept for the next search.
  ASSERT_EQ(Run("cmd:116,type:\xD7\x90\xD7\x95\xD7\xAA,click:1"), 0) << Log();
  const std::string stored = ReadFile(config_ + "/registry.reg");
  EXPECT_NE(stored.find("\"SearchString\"=hex:7b,66,61,00"), std::string::npos) << stored;
}

}  // namespace
