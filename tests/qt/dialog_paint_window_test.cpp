// What the X server shows in each dialog and message box of the real window:
// its own painted pixels, read back from the server with xwd, not a black or
// unpainted rectangle. Skipped when xwd is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

// The pixels of an xwd dump of a 24-bit TrueColor window (32 bits a pixel),
// counted by colour 0xRRGGBB; empty when the dump is not one.
std::map<uint32_t, int> ColoursOfXwd(const std::string& dump) {
  auto field = [&](size_t index) {
    const size_t at = index * 4;
    return (uint32_t(uint8_t(dump[at])) << 24) | (uint32_t(uint8_t(dump[at + 1])) << 16) |
           (uint32_t(uint8_t(dump[at + 2])) << 8) | uint32_t(uint8_t(dump[at + 3]));
  };
  std::map<uint32_t, int> colours;
  if (dump.size() < 100) return colours;
  const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colourCount = field(19);
  const size_t pixels = size_t(headerSize) + size_t(colourCount) * 12;
  if (bitsPerPixel != 32 || width == 0 || height == 0 || pixels + size_t(bytesPerLine) * height > dump.size()) {
    return colours;
  }
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(dump.data() + pixels + size_t(y) * bytesPerLine + x * 4);
      // Byte order 0: the most significant byte first.
      const uint32_t value = byteOrder == 0 ? (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]
                                            : (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
      ++colours[value];
    }
  }
  return colours;
}

struct ShownWindow {
  const char* what;
  const char* inputs;  // up to the window's capture, after which Escape closes it
};

// Two sizes of dialog (smaller than the main window and centred, or taking its
// whole size) and both kinds of message box.
const ShownWindow kShownWindows[] = {
    {"the About box", "F1 shown:1"},
    {"the Search dialog", "alt+F3 shown:1"},
    {"the Choose Font dialog", "ctrl+f shown:1"},
    {"the Choose Section dialog", "ctrl+d shown:1"},
    {"the Not Found! box over the Search dialog", "alt+F3 shown:1 z z z z Return shown:2"},
};

TEST_F(RealWindow, AboutAndSearchDialogsReportedBlackArePaintedOnTheScreen) {
  if (!Have("xwd")) GTEST_SKIP() << "xwd (x11-apps) is missing";
  for (const ShownWindow& shown : kShownWindows) {
    SCOPED_TRACE(shown.what);
    const std::string dump = root_ + "/front.xwd";
    std::remove(dump.c_str());
    ASSERT_EQ(Drive(std::string(shown.inputs) + " capture:" + dump + " Escape Escape"), 0)
        << ReadFile(qtConfig_ + "/reader.log");
    const std::map<uint32_t, int> colours = ColoursOfXwd(ReadFile(dump));
    ASSERT_FALSE(colours.empty()) << "no window in front was captured";
    int all = 0, mostCommon = 0;
    for (const auto& [colour, count] : colours) {
      all += count;
      mostCommon = std::max(mostCommon, count);
    }
    const int black = colours.count(0) ? colours.at(0) : 0;
    // A painted window has a light background and text, lines or buttons on it.
    EXPECT_LT(black, all / 4);
    EXPECT_GT(colours.size(), 2u);
    EXPECT_LT(mostCommon, all);
  }
}

}  // namespace
