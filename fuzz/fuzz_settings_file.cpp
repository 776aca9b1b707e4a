// Fuzzes the settings file as the reader takes it in at start: any bytes as
// registry.reg are either set aside or read through the settings table into the
// state (numbers stored as text, byte strings, the bookmark list), and whatever
// was read is let go of again without a leak. The state is then saved and read
// back, and must come back the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/testing.h"
#include "settings/stored_bookmarks.h"
#include "settings/stored_settings.h"
#include "state/app_state.h"

namespace {

std::string Folder() {
  static std::string folder = [] {
    PlatTestResetStore();
    return PlatTestStoreFolder();
  }();
  return folder;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = Folder();
  // Files set aside by an earlier input are not this input's.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
  WriteFile(folder + "/registry.reg", data, size);
  ResetAppState();
  LoadStoredSettings();
  if (AppState.BookmarkList && AppState.BookmarkList[AppState.BookmarkCount] != 0) std::abort();
  if (AppState.SearchString[sizeof AppState.SearchString - 1] != 0) std::abort();

  // What was read, saved and read again, is what was read.
  const uint16_t lesson = AppState.Lesson;
  const uint32_t flags = AppState.Flags;
  const uint16_t count = AppState.BookmarkCount;
  FontSpec font = AppState.ReadingFont;
  SaveStoredSettings();
  FreeBookmarks();
  ResetAppState();
  LoadStoredSettings();
  if (AppState.Lesson != lesson || AppState.Flags != flags || AppState.BookmarkCount != count ||
      std::memcmp(&font, &AppState.ReadingFont, sizeof font) != 0)
    std::abort();
  FreeBookmarks();
  return 0;
}
