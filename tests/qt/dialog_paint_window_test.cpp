// What the X screen shows over each dialog and message box of the real window:
// its own painted pixels (read back from the server's screen), not a black or
// unpainted rectangle, wherever it stands.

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

// A painted window has a light background and text, lines or buttons on it:
// not black, not one colour.
void ExpectPainted(const std::string& dump) {
  const std::map<uint32_t, int> colours = ColoursOfXwd(dump);
  ASSERT_FALSE(colours.empty()) << "no window in front was captured";
  int all = 0, mostCommon = 0;
  for (const auto& [colour, count] : colours) {
    all += count;
    mostCommon = std::max(mostCommon, count);
  }
  const int black = colours.count(0) ? colours.at(0) : 0;
  EXPECT_LT(black, all / 4);
  EXPECT_GT(colours.size(), 2u);
  EXPECT_LT(mostCommon, all);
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
  for (const ShownWindow& shown : kShownWindows) {
    SCOPED_TRACE(shown.what);
    const std::string dump = root_ + "/front.xwd";
    std::remove(dump.c_str());
    ASSERT_EQ(Drive(std::string(shown.inputs) + " capture:" + dump + " Escape Escape"), 0)
        << ReadFile(qtConfig_ + "/reader.log");
    ExpectPainted(ReadFile(dump));
  }
}

struct BoxOverDialog {
  const char* what;
  int screenWidth, screenHeight;
  const char* toDialog;  // from the start to the dialog, shown
  const char* toBox;     // from the dialog to the box over it, shown
  uint32_t dialogWidth;  // at least: the search dialog's option boxes are shown
};

// Dialogs wider than the 240 x 294 window they belong to, and a box over each.
const BoxOverDialog kBoxesOverDialogs[] = {
    {"Not Found! over the search dialog, which stands out right of and below the window", 1280, 1024,
     "alt+F3 shown:1", "z z z z Return shown:2", 300},
    {"the question over Choose Font when 8-bit letters are chosen for a Unicode face", 1280, 1024,
     "ctrl+f shown:1", "dialogclick:313:37 Return shown:2", 400},
    {"Not Found! over the search dialog, the window in the bottom right corner of a small screen", 800, 600,
     "move:560:306 alt+F3 shown:1", "z z z z Return shown:2", 300},
};

// A message box over a dialog that stood out of the main window read black
// from the X server (xwd read the box through the main window's hidden part),
// so the search dialog kept its option boxes hidden at that size. Read from
// the screen, the dialog and the box over it are painted, and both stand
// wholly on the screen.
TEST_F(RealWindow, RegressionABoxOverADialogStandingOutOfTheMainWindowReadBlack) {
  for (const BoxOverDialog& row : kBoxesOverDialogs) {
    SCOPED_TRACE(row.what);
    screen_ = std::to_string(row.screenWidth) + "x" + std::to_string(row.screenHeight) + "x24";
    const std::string dialog = root_ + "/dialog.xwd", box = root_ + "/box.xwd";
    std::remove(dialog.c_str());
    std::remove(box.c_str());
    ASSERT_EQ(Drive(std::string(row.toDialog) + " capture:" + dialog + " " + row.toBox + " capture:" + box +
                    " Escape Escape"),
              0)
        << ReadFile(qtConfig_ + "/reader.log");
    const XwdPixels dialogPixels = ReadXwd(ReadFile(dialog));
    EXPECT_GE(dialogPixels.windowWidth, row.dialogWidth);
    for (const std::string& dump : {dialog, box}) {
      SCOPED_TRACE(dump);
      ExpectPainted(ReadFile(dump));
      const XwdPixels shown = ReadXwd(ReadFile(dump));
      EXPECT_GE(shown.windowX, 0);
      EXPECT_GE(shown.windowY, 0);
      EXPECT_LE(shown.windowX + int32_t(shown.windowWidth), row.screenWidth);
      EXPECT_LE(shown.windowY + int32_t(shown.windowHeight), row.screenHeight);
    }
  }
}

}  // namespace
