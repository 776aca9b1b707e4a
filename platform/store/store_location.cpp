/*
 * Works out the store's folder afresh at each request, so a new location or changed environment
 * takes effect at the next call.
 */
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

std::string DefaultFolder() {
  // A relative XDG_CONFIG_HOME is to be ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/Brindlewood";
  const char* home = std::getenv("HOME");
  // An unset or relative HOME falls back to the home folder in the user's password entry.
  if (!home || home[0] != '/') {
    struct passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') return std::string();
  return std::string(home) + "/.config/Brindlewood";
}

// "/a/b//" becomes "/a/b"; the size check keeps a lone "/" from becoming empty, which would select
// the default.
std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

const std::string& StoreFolder() {
  // Each call overwrites this string, so a caller comparing old and new folders must keep a copy.
  static std::string folder;
  folder = ChosenFolder().empty() ? DefaultFolder() : ChosenFolder();
  return folder;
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
