#include "settings/shared_options.h"

#include <cstring>

#include "settings/registry_settings.h"

namespace {

// A gutter wider than this is more than the layout's arithmetic can take.
constexpr uint32_t LargestGutter = 255;
bool IsGutter(uint32_t gutter) { return gutter <= LargestGutter; }

}  // namespace

// clang-format off
const SharedOption SharedOptionRows[] = {
  // name                        member
  {u"IgnoreActivate",            offsetof(SharedOptions, ignoreActivate)},
  {u"FullScreen",                offsetof(SharedOptions, fullScreen)},
  {u"AllowSipInHebrewSearch",    offsetof(SharedOptions, allowSipInHebrewSearch)},
  {u"MenuBarOnBottom",           offsetof(SharedOptions, menuBarOnBottom)},
  {u"SurroundingGutter",         offsetof(SharedOptions, surroundingGutter), IsGutter},
};
// clang-format on
const size_t SharedOptionCount = sizeof SharedOptionRows / sizeof SharedOptionRows[0];

SharedOptions ReadSharedOptions() {
  const SharedOptions defaults{};
  SharedOptions options;
  for (size_t i = 0; i < SharedOptionCount; ++i) {
    const SharedOption& row = SharedOptionRows[i];
    int32_t fallback;
    std::memcpy(&fallback, reinterpret_cast<const uint8_t*>(&defaults) + row.offset, sizeof fallback);
    uint32_t value = ReadKeyDword(SharedKey, row.name, uint32_t(fallback));
    if (row.valid && !row.valid(value)) value = uint32_t(fallback);
    int32_t member = int32_t(value);
    std::memcpy(reinterpret_cast<uint8_t*>(&options) + row.offset, &member, sizeof member);
  }
  return options;
}
