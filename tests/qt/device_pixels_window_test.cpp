// The real window on a scaled screen (QT_SCALE_FACTOR under Xvfb): the panes
// are drawn at the device's pixels, as a page drawn at one pixel a pixel with
// the font that much larger would be, not enlarged from a logical picture.
// Read back from the X server with xwd; skipped when xwd is missing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

constexpr uint32_t kPaper = 0xFFFFFF, kBand = 0xEEFFFF;
// The active pane's focus frame: straight lines, not the text's ink.
constexpr uint32_t kFocusFrame = 0x0060C0;
bool Blank(uint32_t pixel) { return pixel == kPaper || pixel == kBand || pixel == kFocusFrame; }

struct Sharpness {
  double uniformBlocks = 1;  // of the 2 x 2 blocks with ink, the share one colour inside
  double doubledRows = 1;    // of the rows with ink, the share the same as the row above
};

// Measured over the panes: below the bar and left of the scroll bars.
Sharpness Measure(const XwdPixels& shot, uint32_t top, uint32_t right) {
  Sharpness s;
  auto at = [&](uint32_t x, uint32_t y) { return shot.rgb[size_t(y) * shot.width + x]; };
  int inked = 0, uniform = 0;
  for (uint32_t y = top; y + 1 < shot.height; y += 2) {
    for (uint32_t x = 0; x + 1 < right; x += 2) {
      const uint32_t a = at(x, y), b = at(x + 1, y), c = at(x, y + 1), d = at(x + 1, y + 1);
      const bool same = a == b && a == c && a == d;
      if (same && Blank(a)) continue;
      ++inked;
      uniform += same;
    }
  }
  int rows = 0, doubled = 0;
  for (uint32_t y = top + 1; y < shot.height; ++y) {
    bool ink = false, same = true;
    for (uint32_t x = 0; x < right; ++x) {
      ink = ink || !Blank(at(x, y));
      same = same && at(x, y) == at(x, y - 1);
    }
    if (!ink) continue;
    ++rows;
    doubled += same;
  }
  if (inked) s.uniformBlocks = double(uniform) / inked;
  if (rows) s.doubledRows = double(doubled) / rows;
  return s;
}

std::string FontSize(int size) {
  char line[64];
  std::snprintf(line, sizeof line, "\"FontSize\"=dword:%08x\n", unsigned(size));
  return line;
}

// Regression: at scale 2 every pixel of the panes was a 2 x 2 block, and at
// 1.5 one row and column in three was doubled.
TEST_F(RealWindow, ThePanesOfAScaledScreenAreDrawnAtItsDevicePixels) {
  if (!Have("xwd")) GTEST_SKIP() << "xwd (x11-apps) is missing";
  setenv("XVFB_SCREEN", "2560x1600x24", 1);
  struct Case {
    const char* scale;
    int fontSize;          // at the scale; the reference page has it times the scale
    const char* reference; // the window's size at one pixel a pixel
    uint32_t bar, bars;    // device pixels of the bar above and the scroll bars beside the panes
  } cases[] = {
      {"2", 20, "--size=960x1280", 60, 40},
      {"1.5", 20, "--size=720x960", 45, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("scale ") + c.scale);
    const std::string scaledDump = root_ + "/scaled.xwd", referenceDump = root_ + "/reference.xwd";
    StoreSettings(qtConfig_, FontSize(c.fontSize));
    setenv("QT_SCALE_FACTOR", c.scale, 1);
    ASSERT_EQ(Drive("capturemain:" + scaledDump, "--size=480x640"), 0) << ReadFile(qtConfig_ + "/reader.log");
    unsetenv("QT_SCALE_FACTOR");
    StoreSettings(qtConfig_, FontSize(int(c.fontSize * std::atof(c.scale))));
    ASSERT_EQ(Drive("capturemain:" + referenceDump, c.reference), 0) << ReadFile(qtConfig_ + "/reader.log");
    const XwdPixels scaled = ReadXwd(ReadFile(scaledDump)), reference = ReadXwd(ReadFile(referenceDump));
    ASSERT_GT(scaled.width, 0u);
    // The window has the device pixels of its logical size.
    EXPECT_EQ(scaled.width, reference.width);
    EXPECT_EQ(scaled.height, reference.height);
    const Sharpness got = Measure(scaled, c.bar, scaled.width - c.bars);
    const Sharpness want = Measure(reference, c.bar, reference.width - c.bars);
    // An enlarged picture doubles a row in two (scale 2) or in three (1.5),
    // and at scale 2 has every block one colour.
    EXPECT_LT(got.doubledRows, 0.2);
    EXPECT_NEAR(got.doubledRows, want.doubledRows, 0.1);
    EXPECT_LT(got.uniformBlocks, 0.4);
    EXPECT_NEAR(got.uniformBlocks, want.uniformBlocks, 0.15);
  }
  unsetenv("XVFB_SCREEN");
}

// Regression: at a scale of 2 a screenshot at close after a key crashed the
// reader: the grab painted the window before Qt had ever sized its store, and
// asking the store for its device then read through a null one.
TEST_F(RealWindow, AtScale2AScreenshotAtCloseAfterAKeyIsWritten) {
  const std::string shot = root_ + "/shot.png";
  setenv("QT_SCALE_FACTOR", "2", 1);
  const int status = Shell("ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR='" + runtime_ + "' timeout 60 '" + kWithXvfb +
                           "' '" + kReader + "' --config '" + qtConfig_ + "' --do key:34 --screenshot '" + shot +
                           "' >'" + root_ + "/log' 2>&1");
  unsetenv("QT_SCALE_FACTOR");
  EXPECT_EQ(status, 0) << ReadFile(root_ + "/log");
  EXPECT_GT(PngSize(shot).first, 0u) << "no picture was written";
}

}  // namespace
