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

// The pixels of an xwd dump counted by colour 0xRRGGBB; empty when the dump
// is not one of a 24-bit TrueColor window.
std::map<uint32_t, int> ColoursOfXwd(const std::string& dump) {
  std::map<uint32_t, int> colours;
  for (uint32_t rgb : ReadXwd(dump).rgb) ++colours[rgb];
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
