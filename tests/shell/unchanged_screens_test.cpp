// With every reading-comfort setting at its default on the device (no margin,
// points shown, day colours), the start screen is the one the reader drew
// before those settings existed, pixel for pixel, at the device's size and at
// the desktop's. The pictures in tests/data/screens were taken from that reader,
// and taken again when the vowel points moved to where the reading font's own
// anchors put them (only pixels of points changed).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/raster/surface.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/reader_state.h"
#include "tests/shell/reader_fixture.h"

namespace {

PlatTestImage ImageOfPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  PlatTestImage image;
  PlatSurface s = RasterDecodePng(bytes.data(), bytes.size());
  if (!s) return image;
  PlatSurfaceSize(s, &image.width, &image.height);
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x) image.pixels.push_back(RasterPixel(s, x, y));
  PlatDeleteSurface(s);
  return image;
}

TEST(UnchangedScreens, TheStartScreenIsAsBefore) {
  struct Screen {
    int32_t width, height;
    const char* picture;
  };
  for (const Screen& screen : {Screen{240, 294, "start_240x294.png"}, Screen{480, 640, "start_480x640.png"}}) {
    SCOPED_TRACE(screen.picture);
    PlatTestReset();
    PlatHeadlessSetWindowSize(screen.width, screen.height);
    const PlatTestImage before = ImageOfPng(std::string(READER_SOURCE_DIR) + "/tests/data/screens/" + screen.picture);
    ASSERT_EQ(before.width, screen.width);
    PlatTestImage now;
    RunReader({[&] { now = PlatTestWindowImage(Reader.windows.main); }});
    ASSERT_EQ(now.width, before.width);
    ASSERT_EQ(now.height, before.height);
    size_t differing = 0;
    for (size_t i = 0; i < now.pixels.size(); ++i) differing += now.pixels[i] != before.pixels[i];
    EXPECT_EQ(differing, 0u) << "pixels that differ from the picture";
  }
}

}  // namespace
