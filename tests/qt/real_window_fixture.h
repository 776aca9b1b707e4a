#pragma once
// The real window under an X server of its own (with_xvfb.sh), driven by
// drive_window.sh: a fixture with a settings folder for the Qt run and one for a
// headless run of the same inputs. Skipped when Xvfb or xdotool is missing.
//
//   TEST_F(RealWindow, Something) {
//     ASSERT_EQ(Drive("click:157:12 Left"), 0) << ReadFile(qtConfig_ + "/reader.log");
//     EXPECT_EQ(Stored(qtConfig_, "Lesson"), 1);
//   }

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

inline const std::string kReader = std::string(READER_BINARY_DIR) + "/app/tamrivel";
inline const std::string kDriver = std::string(READER_SOURCE_DIR) + "/tests/qt/drive_window.sh";
inline const std::string kWithXvfb = std::string(READER_SOURCE_DIR) + "/tests/qt/with_xvfb.sh";
inline const std::string kScreenGrab = std::string(READER_BINARY_DIR) + "/tests/screen_grab";

inline bool Have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

inline int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// A number the reader stored, or -1.
inline long Stored(const std::string& folder, const std::string& name) {
  std::smatch m;
  std::string text = ReadFile(folder + "/registry.reg");
  if (!std::regex_search(text, m, std::regex("\"" + name + "\"=dword:([0-9a-f]{8})"))) return -1;
  return std::stol(m[1].str(), nullptr, 16);
}

// Width and height of a PNG file, or zeros.
inline std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::string png = ReadFile(path);
  if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  return {be32(16), be32(20)};
}

// Writes a settings file holding a chosen reading font (so that no first-run
// font dialog stands in front of the inputs) and the value lines given.
// The pixels of an xwd dump of a 24-bit TrueColor window (32 bits a pixel),
// each 0xRRGGBB, rows top to bottom; width 0 when the dump is not one. The
// window's own place and size on the screen come with them (a screen grab
// holds only the part on the screen).
struct XwdPixels {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> rgb;
  int32_t windowX = 0, windowY = 0;
  uint32_t windowWidth = 0, windowHeight = 0;
};
inline XwdPixels ReadXwd(const std::string& dump) {
  auto field = [&](size_t index) {
    const size_t at = index * 4;
    return (uint32_t(uint8_t(dump[at])) << 24) | (uint32_t(uint8_t(dump[at + 1])) << 16) |
           (uint32_t(uint8_t(dump[at + 2])) << 8) | uint32_t(uint8_t(dump[at + 3]));
  };
  XwdPixels out;
  if (dump.size() < 100) return out;
  const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colourCount = field(19);
  const uint32_t masks[3] = {field(14), field(15), field(16)};  // red, green, blue
  const size_t pixels = size_t(headerSize) + size_t(colourCount) * 12;
  if (bitsPerPixel != 32 || width == 0 || height == 0 || pixels + size_t(bytesPerLine) * height > dump.size()) {
    return out;
  }
  out.width = width;
  out.height = height;
  out.windowWidth = field(20);
  out.windowHeight = field(21);
  out.windowX = int32_t(field(22));
  out.windowY = int32_t(field(23));
  out.rgb.reserve(size_t(width) * height);
  // Each channel from its mask, moved to its place in 0xRRGGBB.
  auto channel = [&](uint32_t value, int i) {
    const uint32_t mask = masks[i];
    if (!mask) return 0u;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    return ((value & mask) >> shift & 0xFFu) << (16 - 8 * i);
  };
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(dump.data() + pixels + size_t(y) * bytesPerLine + x * 4);
      // Byte order 0 is X's LSBFirst: the least significant byte first.
      const uint32_t value = byteOrder == 0
                                 ? (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]
                                 : (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
      out.rgb.push_back(channel(value, 0) | channel(value, 1) | channel(value, 2));
    }
  }
  return out;
}

inline void StoreSettings(const std::string& folder, const std::string& values = "") {
  std::ofstream(folder + "/registry.reg")
      << "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"
         "\"FontName\"=\"DejaVu Sans\"\n"
      << values;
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
    StoreSettings(qtConfig_);
    StoreSettings(headlessConfig_);
  }
  void TearDown() override {
    if (!root_.empty()) Shell("rm -rf '" + root_ + "'");
  }
  // Runs the real window with those inputs and reader options; the driver's exit
  // code. The size is the device's unless told, so that coordinates and pages
  // match a headless run's. At once: the inputs go in as soon as the window is
  // shown, the keys without waiting for the reader in between.
  int Drive(const std::string& inputs, const std::string& options = "--size=240x294", bool atOnce = false) {
    const std::string screen = screen_.empty() ? "" : "XVFB_SCREEN='" + screen_ + "' ";
    return Shell(screen + (atOnce ? "DRIVE_AT_ONCE=1 " : "") + "ASAN_OPTIONS=detect_leaks=0 READER_OPTIONS='" +
                 options + "' SCREEN_GRAB='" + kScreenGrab + "' XDG_RUNTIME_DIR='" + runtime_ +
                 "' timeout 120 '" + kWithXvfb + "' '" + kDriver + "' '" + kReader + "' '" + qtConfig_ + "' '" +
                 root_ + "/window.png' " + inputs);
  }
  std::string root_, qtConfig_, headlessConfig_, runtime_;
  // The X server's screen (with_xvfb.sh's XVFB_SCREEN, WxHxDEPTH), else its default.
  std::string screen_;
};

// The real window with xclip, which reads and sets the X clipboard and the
// primary selection as another program would; files under the test's folder.
class ClipboardRealWindow : public RealWindow {
 protected:
  void SetUp() override {
    RealWindow::SetUp();
    if (IsSkipped()) return;
    if (!Have("xclip")) GTEST_SKIP() << "xclip is missing";
  }
  std::string Path(const std::string& name) const { return root_ + "/" + name; }
};
