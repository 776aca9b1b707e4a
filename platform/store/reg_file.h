#pragma once
// The registry file on disk: read and parse it, replace it atomically under an
// exclusive lock, set an unparsable one aside.
//
//   StoreLock lock;
//   if (LockStoreFolder(folder, &lock)) {
//     StoreFileRead now = ReadStoreFile(path);
//     ... change now.data ...
//     ReplaceStoreFile(path, FormatRegistryText(now.data), &now.identity);
//     UnlockStoreFolder(&lock);
//   }
//
// A replacement writes a temporary file beside the file (registry.reg.tmp), syncs
// it, renames it over the file and syncs the folder: a crash or a full disk leaves
// the old file or the new one. The lock is registry.reg.lock in the same folder,
// held with flock by whoever writes; readers need no lock, since the file they open
// is always a whole one.

#include <cstdint>
#include <string>

#include "platform/store/reg_format.h"

// Tells whether the file changed since it was last read.
struct FileIdentity {
  bool exists = false;
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
};
bool SameFile(const FileIdentity& a, const FileIdentity& b);
FileIdentity IdentifyStoreFile(const std::string& path);

enum class StoreFileState { Missing, Parsed, Unparsable, Unreadable };

struct StoreFileRead {
  StoreFileState state = StoreFileState::Missing;
  RegistryData data;   // when Parsed
  std::string error;   // when Unparsable or Unreadable
  FileIdentity identity;
};
StoreFileRead ReadStoreFile(const std::string& path);

struct StoreLock {
  int fd = -1;
};
// Creates the folder (and those above it) when missing, then takes the lock.
bool LockStoreFolder(const std::string& folder, StoreLock* lock);
void UnlockStoreFolder(StoreLock* lock);

// Replaces the file with text; on success *written identifies the new file.
// On failure the old file is as it was.
bool ReplaceStoreFile(const std::string& path, const std::string& text, FileIdentity* written);

// Moves the file to <path>.bad-<local time>, never over another file, and says so
// on standard error with the reason. Returns false when it could not be moved.
bool SetStoreFileAside(const std::string& path, const std::string& reason);

// Faults a test can plant in the next replacement.
enum class StoreWriteFault {
  None,
  DiskFull,      // writing the temporary file fails part way
  BeforeRename,  // the run stops after the temporary file, before the rename
};
void PlantStoreWriteFault(StoreWriteFault fault);
