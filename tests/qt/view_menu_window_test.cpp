// The View menu's keys in the real window under Xvfb, pressed as a person
// presses them: zoom with Ctrl and plus, minus and the wheel, then points,
// night colours and margins; the window as it closed is in night colours.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/raster/night_palette.h"
#include "platform/raster/surface.h"
#include "tests/qt/real_window_fixture.h"

namespace {

TEST_F(RealWindow, TheViewMenusKeysZoomAndToggle) {
  StoreSettings(qtConfig_, "\"FontSize\"=dword:00000010\n");
  // 16 -> 18 -> 20 (Ctrl and the "=" key, as Ctrl++) -> 18, then a notch of the
  // wheel away from the user -> 20.
  ASSERT_EQ(Drive("ctrl+plus ctrl+equal ctrl+minus ctrlwheel:200:100:4 ctrl+p ctrl+n ctrl+m", "--size=480x640"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "FontSize"), 20);
  EXPECT_EQ(Stored(qtConfig_, "ShowPoints"), 0);
  EXPECT_EQ(Stored(qtConfig_, "NightColours"), 1);
  EXPECT_EQ(Stored(qtConfig_, "TextMargin"), 0) << "the desktop's margin, turned off";

  std::string png = ReadFile(root_ + "/window.png");
  PlatSurface shot = RasterDecodePng(png.data(), png.size());
  ASSERT_NE(shot, nullptr);
  // Left of the right-aligned text, the page is the night palette's white.
  EXPECT_EQ(RasterPixel(shot, 2, 120), RasterNightPixel(0xFFFFFF));
  PlatDeleteSurface(shot);
}

// On a Hebrew keyboard layout Qt names the letter keys by their Hebrew
// letters, so Ctrl with the key marked N (mem) or P (pe) was no menu key at
// all. The layout is the X server's own (setxkbmap il), the keys its real ones;
// the index's Ctrl+D is told by the dialog it opens.
TEST_F(RealWindow, RegressionTheMenusCtrlKeysDidNothingOnAHebrewLayout) {
  ASSERT_EQ(Drive("layout:il ctrl+hebrew_mem ctrl+hebrew_pe ctrl+hebrew_zade ctrl+hebrew_gimel shown:1 Escape "
                  "layout:us"),
            0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "NightColours"), 1);
  EXPECT_EQ(Stored(qtConfig_, "ShowPoints"), 0);
  EXPECT_EQ(Stored(qtConfig_, "TextMargin"), 0) << "the desktop's margin, turned off";
  EXPECT_EQ(ReadFile(qtConfig_ + "/shown.log"), "1\n") << "Ctrl+D opened no index";
}

}  // namespace
