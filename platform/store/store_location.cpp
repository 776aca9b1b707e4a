#include "platform/store/store_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

std::string& ChosenFolder() {
  static std::string folder;  // empty: the default
  return folder;
}

// The program's folder in an XDG base folder: $variable when it is absolute (a
// relative one is to be ignored), else `inHome` in the home folder.
std::string XdgFolder(const char* variable, const char* inHome) {
  const char* base = std::getenv(variable);
  if (base && base[0] == '/') return std::string(base) + "/Brindlewood";
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    struct passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') return std::string();
  return std::string(home) + '/' + inHome + "/Brindlewood";
}

// "/a/b//" becomes "/a/b"; the size check keeps a lone "/" from becoming empty, which would select
// the default.
std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

const std::string& StoreFolder() {
  static std::string folder;
  folder = ChosenFolder().empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : ChosenFolder();
  return folder;
}

std::string CacheFolder() {
  return ChosenFolder().empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : ChosenFolder();
}

void PlatStoreSetLocation(const char* folder) {
  // Null or "" brings back the default folder.
  ChosenFolder() = folder && folder[0] ? WithoutTrailingSlashes(folder) : std::string();
}

const char* PlatStoreFilePath() {
  static std::string path;
  path = StoreFolder() + "/registry.reg";
  // The pointer is good only until the next call reassigns path.
  return path.c_str();
}
