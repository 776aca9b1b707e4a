#include "settings/window_size.h"

#include "settings/registry_settings.h"

namespace {

// The sizes the command line accepts: a stored value outside them was not
// written by the reader and is not trusted to give a usable window.
constexpr uint32_t SmallestSide = 16;
constexpr uint32_t LargestSide = 8192;

bool Usable(uint32_t side) { return side >= SmallestSide && side <= LargestSide; }

}  // namespace

PaneSize ReadWindowSize() {
  uint32_t width = ReadSettingDword(u"WindowWidth", 0);
  uint32_t height = ReadSettingDword(u"WindowHeight", 0);
  if (!Usable(width) || !Usable(height)) return {0, 0};
  return {int32_t(width), int32_t(height)};
}

void WriteWindowSize(PaneSize size) {
  if (size.width < int32_t(SmallestSide) || size.height < int32_t(SmallestSide)) return;
  WriteSettingDword(u"WindowWidth", uint32_t(size.width));
  WriteSettingDword(u"WindowHeight", uint32_t(size.height));
}
