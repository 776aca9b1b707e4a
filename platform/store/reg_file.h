#pragma once
// The registry file on disk: read and parse it, replace it atomically under an
// exclusive lock, set an unparsable one aside.
//
//   StoreLock lock;
//   std::string error;
//   if (LockStoreFolder(folder, &lock, &error)) {
//     StoreFileRead now = ReadStoreFile(path);
//     ... change now.data ...
//     ReplaceStoreFile(path, FormatRegistryText(now.data), &now.identity, &error);
//     UnlockStoreFolder(&lock);
//   }
//
// A replacement writes a temporary file beside the file (registry.reg.tmp), syncs
// it, renames it over the file and syncs the folder: a crash or a full disk leaves
// the old file or the new one. The lock is registry.reg.lock in the same folder,
// held with flock by whoever writes, and waited for a few seconds at most;
// readers need no lock, since the file they open is always a whole one. Nothing
// here opens a FIFO or a device standing in for one of these files, nor follows
// or replaces a link there: each file is the settings folder's own.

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

// How long a lock held by another process is waited for: long enough for any
// save of a sound file to finish, short enough that a stuck holder does not hang
// the reader's start or end. The long wait is for the save at the end of a run;
// a single write while the window is up waits the brief one, enough for another
// reader's save to end, and no more.
constexpr int DefaultStoreLockWaitMs = 3000;
constexpr int BriefStoreLockWaitMs = 250;

struct StoreLock {
  int fd = -1;
};
// Creates the folder (and those above it) when missing, then takes the lock,
// waiting at most waitMs for another process that holds it. On failure *error
// says why; *held tells a lock held by another process from other failures.
bool LockStoreFolder(const std::string& folder, int waitMs, StoreLock* lock, bool* held,
                     std::string* error);
// The long wait of the end of a run: DefaultStoreLockWaitMs unless a test set another.
int StoreLockLongWaitMs();
void UnlockStoreFolder(StoreLock* lock);
// Removes a temporary file left by a run that was killed while it wrote; call
// with the lock held.
void RemoveStaleTemporary(const std::string& path);

// Replaces the file with text; on success *written identifies the new file.
// On failure the old file is as it was and *error says why.
bool ReplaceStoreFile(const std::string& path, const std::string& text, FileIdentity* written,
                      std::string* error);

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
// Test controls: how long a held lock is waited for at most, and a pause inside each
// write, so that a test can stop a run part way through a save.
void SetStoreLockWait(int milliseconds);
void SetStoreWriteDelay(int microseconds);
// The pause set by SetStoreWriteDelay (none unless a test set one).
void PauseForTest();
