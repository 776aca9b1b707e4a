// The program's Qt palette: at night every kind of text Qt draws keeps 4.5:1
// against what it stands on, and the palette follows the main window's
// choice for every widget, dialogs included.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "platform/qt/screen_palette.h"
#include "shell/shell_ids.h"
#include "tests/qt/offscreen_reader.h"

namespace {

// Relative luminance of a colour, 0 (black) .. 1 (white).
double Luminance(const QColor& c) {
  auto linear = [](int v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ScreenPalette, EveryTextAtNightKeepsItsContrast) {
  const QPalette night = NightPalette();
  for (size_t i = 0; i < kTextPairCount; ++i) {
    const ScreenPalettePair& pair = kTextPairs[i];
    SCOPED_TRACE(pair.what);
    const QColor text = night.color(pair.group, pair.text), back = night.color(pair.group, pair.background);
    EXPECT_GE(Contrast(text, back), 4.5) << text.name().toStdString() << " on " << back.name().toStdString();
    EXPECT_LT(Luminance(back), Luminance(text)) << "light text on a dark ground";
  }
}

using ScreenPaletteWindow = OffscreenReader;

// Regression: night colours darkened only the panes; menus, bars, dialogs and
// message boxes stayed in the desktop's light palette.
TEST_F(ScreenPaletteWindow, TheWholeProgramFollowsTheMainWindowsChoice) {
  PlatWindow main = StartReader("palette");
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  const QColor desktop = QApplication::palette().color(QPalette::Window);
  PlatSendMessage(main, PlatWmCommand, CmdNightColours, 0);
  QtTestSettle();
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), NightPalette().color(QPalette::Window));
  EXPECT_LT(Luminance(QApplication::palette().color(QPalette::Base)), 0.05);
  PlatSendMessage(main, PlatWmCommand, CmdNightColours, 0);
  QtTestSettle();
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), desktop);
}

}  // namespace
