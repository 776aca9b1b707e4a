// The folder of what may be deleted at any time: the settings folder when one is
// chosen, else the XDG cache folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/store/store_location.h"

namespace {

// Sets an environment variable for the test's length.
class Variable {
 public:
  Variable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~Variable() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(CacheFolder, FollowsTheChosenFolderElseTheEnvironment) {
  struct Case {
    const char* name;
    const char* chosen;  // PlatStoreSetLocation
    const char* cacheHome;
    const char* expected;
  } cases[] = {
      {"a chosen folder keeps everything, the cache too", "/tmp/run/config/", "/xdg/cache",
       "/tmp/run/config"},
      {"else the absolute XDG cache folder", nullptr, "/xdg/cache", "/xdg/cache/Brindlewood"},
      {"a relative XDG cache folder is ignored", nullptr, "relative/cache",
       "/home/someone/.cache/Brindlewood"},
      {"no XDG cache folder: the one in the home folder", nullptr, nullptr,
       "/home/someone/.cache/Brindlewood"},
  };
  Variable home("HOME", "/home/someone");
  for (const Case& c : cases) {
    Variable cacheHome("XDG_CACHE_HOME", c.cacheHome);
    PlatStoreSetLocation(c.chosen);
    EXPECT_EQ(CacheFolder(), c.expected) << c.name;
  }
  // The settings stay where they were: the cache folder is its own choice.
  Variable configHome("XDG_CONFIG_HOME", "/xdg/config");
  Variable cacheHome("XDG_CACHE_HOME", "/xdg/cache");
  PlatStoreSetLocation(nullptr);
  EXPECT_EQ(StoreFolder(), "/xdg/config/Brindlewood");
}

}  // namespace
