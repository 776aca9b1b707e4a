// Test controls of the store: each reset gives the store a new, empty temporary
// folder, removed again at the next reset or when the test program ends.

#define _XOPEN_SOURCE 700
#include <ftw.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/store/reg_file.h"
#include "platform/testing.h"

namespace {

std::string& TestFolder() {
  static std::string folder;
  return folder;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

void RemoveTestFolder() {
  std::string& folder = TestFolder();
  if (!folder.empty()) nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  folder.clear();
}

}  // namespace

void PlatTestResetStore() {
  static bool cleanupRegistered = false;
  if (!cleanupRegistered) {
    TestFolder();  // made first, so that it outlives the handler that empties it
    std::atexit(RemoveTestFolder);
    cleanupRegistered = true;
  }
  RemoveTestFolder();
  PlantStoreWriteFault(StoreWriteFault::None);
  SetStoreLockWait(DefaultStoreLockWaitMs);
  SetStoreWriteDelay(0);
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/tamrivel-store-XXXXXX";
  if (mkdtemp(pattern.data())) TestFolder() = pattern;
  PlatStoreSetLocation(TestFolder().empty() ? "/nonexistent/tamrivel-store" : TestFolder().c_str());
}

const std::string& PlatTestStoreFolder() { return TestFolder(); }

void PlatTestFailNextStoreWrite(PlatTestStoreFault fault) {
  PlantStoreWriteFault(fault == PlatTestStoreDiskFull ? StoreWriteFault::DiskFull
                                                      : StoreWriteFault::BeforeRename);
}

void PlatTestSetStoreLockWait(int milliseconds) { SetStoreLockWait(milliseconds); }

void PlatTestSlowStoreWrites(int microseconds) { SetStoreWriteDelay(microseconds); }
