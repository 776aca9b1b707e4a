// Searching in the real window under Xvfb: Alt+F3 opens the search dialog, a word
// typed with the keys of a Latin layout becomes its Hebrew letters, Enter searches,
// F3 goes to the next hit; a word found nowhere says "Not Found!" over the dialog.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>

#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "tests/qt/real_window_fixture.h"

namespace {

// A byte string the reader stored, as its hex list ("6e,6a,00"), or "".
std::string StoredBytes(const std::string& folder, const std::string& name) {
  std::smatch m;
  std::string text = ReadFile(folder + "/registry.reg");
  if (!std::regex_search(text, m, std::regex("\"" + name + "\"=hex:([0-9a-f,]*)"))) return "";
  return m[1].str();
}

// Pixels of one colour (0x00RRGGBB) in rows top .. bottom - 1 of the picture.
int PixelsOf(PlatSurface shot, uint32_t colour, int32_t top, int32_t bottom) {
  int32_t width = 0, height = 0;
  PlatSurfaceSize(shot, &width, &height);
  int count = 0;
  for (int32_t y = top; y < bottom && y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) count += RasterPixel(shot, x, y) == colour;
  }
  return count;
}

constexpr uint32_t Yellow = 0xFFFF00;  // the highlight and the heading box
constexpr uint32_t Red = 0xFF0000;     // the heading box's frame
// The default window: the lower pane starts below the middle of the client area.
constexpr int32_t LowerPaneTop = 150;

// Where the highlight stands in the lower pane of a PNG the reader wrote: its
// first yellow pixel, row by row, as y * 1000 + x; -1 for none.
int32_t HighlightAt(const std::string& path) {
  std::string png = ReadFile(path);
  PlatSurface shot = RasterDecodePng(png.data(), png.size());
  if (!shot) return -1;
  int32_t width = 0, height = 0;
  PlatSurfaceSize(shot, &width, &height);
  int32_t at = -1;
  for (int32_t y = LowerPaneTop; y < height && at < 0; ++y) {
    for (int32_t x = 0; x < width && at < 0; ++x) {
      if (RasterPixel(shot, x, y) == Yellow) at = y * 1000 + x;
    }
  }
  PlatDeleteSurface(shot);
  return at;
}

TEST_F(RealWindow, ATypedWordIsFoundInLesson4AndF3GoesToTheNextHit) {
  // "nxho" on the Israeli layout: mem, samekh, yod, final mem; the word occurs
  // in lesson 4 only, twice. The same steps on the headless platform show where
  // the two hits stand.
  auto headless = [&](const std::string& name, const std::string& steps) {
    const std::string folder = headlessConfig_ + "/" + name;
    Shell("mkdir -p '" + folder + "'");
    StoreSettings(folder);
    Shell("'" + kReader + "' --headless --size=240x294 --config '" + folder + "' --do " + steps +
          " --screenshot '" + folder + "/shot.png' >/dev/null 2>&1");
    return HighlightAt(folder + "/shot.png");
  };
  const int32_t first = headless("first", "cmd:116,type:nxho,key:13");
  const int32_t second = headless("second", "cmd:116,type:nxho,key:13,cmd:117");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  ASSERT_NE(first, second);

  // Without the desktop's page margin, lines break as on the headless platform.
  StoreSettings(qtConfig_, "\"TextMargin\"=dword:00000000\n");
  // The letters wait for the dialog to be shown, and F3 for it to be gone: a
  // loaded machine can map a window after the reader has gone idle, and a key
  // sent before then goes to the main window.
  ASSERT_EQ(Drive("alt+F3 shown:1 n x h o Return shown:0 F3"), 0) << ReadFile(qtConfig_ + "/reader.log");
  // Stored as the panes hold it: from the last letter typed to the first.
  EXPECT_EQ(StoredBytes(qtConfig_, "SearchString"), "6e,6a,72,6f,00");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 3);
  EXPECT_EQ(HighlightAt(root_ + "/window.png"), second);
  // The heading box over the lower pane, and no highlight in the upper one.
  std::string png = ReadFile(root_ + "/window.png");
  PlatSurface shot = RasterDecodePng(png.data(), png.size());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(PixelsOf(shot, Yellow, 0, LowerPaneTop), 0);
  EXPECT_GT(PixelsOf(shot, Red, LowerPaneTop + 4, 294), 0);
  PlatDeleteSurface(shot);

  // Started again with that pattern, Enter in the main window searches from the
  // upper pane (lesson 3) on and finds the first hit.
  ASSERT_EQ(Drive("Return"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(HighlightAt(root_ + "/window.png"), first);
}

TEST_F(RealWindow, AWordWithTavTypedOnAHebrewLayoutFindsItsLesson) {
  if (!Have("setxkbmap")) GTEST_SKIP() << "setxkbmap is missing";
  // "נודדת" occurs in lesson 3 only. The X server's layout is Hebrew while the
  // word goes in, so each letter arrives as the key of a Hebrew keysym.
  ASSERT_EQ(Drive("layout:il alt+F3 shown:1 typekeys:נודדת Return shown:0 layout:us"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  // Tav, dalet, dalet, vav, nun: from the last letter typed to the first.
  EXPECT_EQ(StoredBytes(qtConfig_, "SearchString"), "7b,64,64,66,71,00");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 3);
}

TEST_F(RealWindow, AWordFoundNowhereSaysNotFoundOverTheDialog) {
  // The dialog, then the dialog and the message box; OK closes the box, Escape
  // the dialog.
  ASSERT_EQ(Drive("alt+F3 shown:1 z z z z Return shown:2 Return shown:1 Escape shown:0"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(ReadFile(qtConfig_ + "/shown.log"), "1\n2\n1\n0\n");
  EXPECT_EQ(StoredBytes(qtConfig_, "SearchString"), "67,67,67,67,00");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 1);
}

TEST_F(RealWindow, TappedKeysOfTheKeyboardPictureReachTheDialog) {
  // Keys 1, 2 and 3, the three rightmost of the top row, at their middles: the
  // picture stands 7, 71 dialog units (10, 115 pixels) into the dialog.
  ASSERT_EQ(Drive("alt+F3 shown:1 dialogclick:154:127 dialogclick:137:127 dialogclick:120:127 "
                  "Return shown:2 Return shown:1 Escape shown:0"),
            0)
      << ReadFile(qtConfig_ + "/reader.log");
  // Tapped alef, bet, gimel: stored gimel, bet, alef.
  EXPECT_EQ(StoredBytes(qtConfig_, "SearchString"), "63,62,61,00");
}

}  // namespace
