// Fuzzes the settings file as the reader takes it in at start: any bytes as
// registry.reg are either set aside or read through the settings table into the
// stored values (numbers stored as text, byte strings, the bookmark list), and whatever
// was read is let go of again without a leak. The values are then saved and read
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
  StoredValues read;
  LoadStoredSettings(read, nullptr);
  if (read.bookmarks.numbers && read.bookmarks.numbers[read.bookmarks.count] != 0) std::abort();
  if (read.searchString[sizeof read.searchString - 1] != 0) std::abort();

  // What was read, saved and read again, is what was read.
  if (!SaveStoredSettings(read, OpenPanes::Both)) return 0;
  StoredValues again;
  LoadStoredSettings(again, nullptr);
  if (again.lesson != read.lesson || again.flags != read.flags ||
      again.bookmarks.count != read.bookmarks.count ||
      std::memcmp(&again.readingFont, &read.readingFont, sizeof read.readingFont) != 0)
    std::abort();
  FreeBookmarks(read.bookmarks);
  FreeBookmarks(again.bookmarks);
  return 0;
}
