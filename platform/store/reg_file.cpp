#include "platform/store/reg_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/common/own_file.h"
#include "platform/store/bounded_flock.h"
#include "platform/common/problem_report.h"

namespace {

StoreWriteFault g_fault = StoreWriteFault::None;
int g_lockWaitMs = DefaultStoreLockWaitMs;
int g_writeDelayUs = 0;  // a test slows the writes down to stop a run part way

// Gives a name that can be opened as a folder: "a" gives ".", "/a" gives "/" and "/x/a" gives
// "/x".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The inode and the nanoseconds help to tell apart two files of equal size written within the same
// second.
FileIdentity IdentityOf(const struct stat& st) {
  FileIdentity id;
  id.exists = true;
  id.device = uint64_t(st.st_dev);
  id.inode = uint64_t(st.st_ino);
  id.size = uint64_t(st.st_size);
  id.modifiedSeconds = int64_t(st.st_mtim.tv_sec);
  id.modifiedNanoseconds = int64_t(st.st_mtim.tv_nsec);
  return id;
}

// One write may take only part of the bytes, so the rest is offered again. A result of zero counts
// as failure, which keeps the loop from spinning without progress.
bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t done = write(fd, bytes, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes += done;
    size -= size_t(done);
  }
  return true;
}

// Syncing a file does not by itself make its name durable; the folder holding the name has to be
// synced too.
bool SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

// Makes each prefix that ends before a slash, then the whole: "/a/b" makes "/a" and then "/a/b".
// Starting at 1 passes over a leading slash, which would give an empty name. EEXIST also comes
// back for a plain file, so the last stat checks that a folder really stands there.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string TimeStamp() {
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  char text[32];
  strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// Two missing files compare equal, because every field of a default identity is zero.
bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.exists == b.exists && a.device == b.device && a.inode == b.inode &&
         a.size == b.size && a.modifiedSeconds == b.modifiedSeconds &&
         a.modifiedNanoseconds == b.modifiedNanoseconds;
}

FileIdentity IdentifyStoreFile(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return FileIdentity{};
  return IdentityOf(st);
}

StoreFileRead ReadStoreFile(const std::string& path) {
  StoreFileRead result;
  // A link, a FIFO or a device in the file's place is refused without being
  // opened or followed.
  OwnFile file = OpenOwnFile(path, OwnFileAccess::Read);
  if (file.state == OwnFileState::Missing) return result;
  if (file.state == OwnFileState::Refused) {
    result.state = StoreFileState::Unreadable;
    result.error = file.error;
    return result;
  }
  int fd = file.fd;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    result.state = StoreFileState::Unreadable;
    result.error = std::strerror(errno);
    close(fd);
    return result;
  }
  result.identity = IdentityOf(st);
  if (uint64_t(st.st_size) > MaxRegistryFileBytes) {
    close(fd);
    result.state = StoreFileState::Unparsable;
    result.error = "the file is larger than " + std::to_string(MaxRegistryFileBytes) + " bytes";
    return result;
  }
  std::string bytes;
  char buffer[65536];
  while (true) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.state = StoreFileState::Unreadable;
      result.error = std::strerror(errno);
      close(fd);
      return result;
    }
    if (got == 0) break;
    bytes.append(buffer, size_t(got));
    if (bytes.size() > MaxRegistryFileBytes) break;  // grew while being read
  }
  close(fd);
  result.state = ParseRegistryText(bytes, &result.data, &result.error)
                     ? StoreFileState::Parsed
                     : StoreFileState::Unparsable;
  return result;
}

bool LockStoreFolder(const std::string& folder, int waitMs, StoreLock* lock, bool* held,
                     std::string* error) {
  *held = false;
  if (!MakeFolders(folder)) {
    *error = "the folder " + folder + " cannot be made: " + std::strerror(errno);
    return false;
  }
  std::string path = folder + "/registry.reg.lock";
  OwnFile file = OpenOwnFile(path, OwnFileAccess::ReadOrCreate);
  if (file.state != OwnFileState::Open) {
    *error = path + ": " + file.error;
    return false;
  }
  int fd = file.fd;
  // Another process that holds the lock for longer than this is not waited for.
  FlockResult taken = TakeFlock(fd, waitMs);
  if (taken == FlockResult::Taken) {
    lock->fd = fd;
    return true;
  }
  *held = taken == FlockResult::Held;
  *error = *held ? "another process is writing it" : std::strerror(errno);
  close(fd);
  return false;
}

int StoreLockLongWaitMs() { return g_lockWaitMs; }

void RemoveStaleTemporary(const std::string& path) {
  // Left by a run killed while it wrote; the lock is held, so no one writes it now.
  // Removed by its name in the settings folder: a link there goes, not its target.
  unlink((path + ".tmp").c_str());
}

void SetStoreLockWait(int milliseconds) { g_lockWaitMs = milliseconds; }
void SetStoreWriteDelay(int microseconds) { g_writeDelayUs = microseconds; }
void PauseForTest() {
  if (g_writeDelayUs > 0) usleep(useconds_t(g_writeDelayUs));
}

// The lock file itself stays: if it were removed, one process could hold the old file and another
// lock a new one of the same name. Setting fd to -1 makes a second call do nothing.
void UnlockStoreFolder(StoreLock* lock) {
  if (lock->fd < 0) return;
  flock(lock->fd, LOCK_UN);
  close(lock->fd);
  lock->fd = -1;
}

bool ReplaceStoreFile(const std::string& path, const std::string& text, FileIdentity* written,
                      std::string* error) {
  StoreWriteFault fault = g_fault;
  g_fault = StoreWriteFault::None;

  // Only a regular file is replaced, and only by its name in the settings
  // folder: a link there is neither followed nor replaced.
  mode_t mode = 0600;
  struct stat old;
  if (lstat(path.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) {
      *error = NotRegularFile(old.st_mode);
      return false;
    }
    mode = old.st_mode & 0777;
  }

  // A fresh file every time: whatever stands at the temporary name (a FIFO, a
  // link) is removed, never opened; a folder there is named in the error.
  std::string temporary = path + ".tmp";
  struct stat standing;
  if (lstat(temporary.c_str(), &standing) == 0 && S_ISDIR(standing.st_mode)) {
    *error = temporary + " is a folder, where the new file is written first";
    return false;
  }
  unlink(temporary.c_str());
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) {
    *error = temporary + ": " + std::strerror(errno);
    return false;
  }
  // Written in two halves, with the test's pause between, so that a run stopped
  // part way leaves a partial temporary file as a real crash would.
  size_t half = text.size() / 2;
  bool ok = WriteAll(fd, text.data(), half);
  PauseForTest();
  if (fault == StoreWriteFault::DiskFull) {
    errno = ENOSPC;
    ok = false;
  } else {
    ok = ok && WriteAll(fd, text.data() + half, text.size() - half) && fsync(fd) == 0;
  }
  if (!ok) *error = std::strerror(errno);
  struct stat st;
  ok = ok && fstat(fd, &st) == 0;
  if (close(fd) != 0 && ok) {
    *error = std::strerror(errno);
    ok = false;
  }
  if (fault == StoreWriteFault::BeforeRename) {  // as if the run had stopped
    *error = "stopped before the rename";
    return false;
  }
  PauseForTest();
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    *error = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  *written = IdentityOf(st);
  return true;
}

bool SetStoreFileAside(const std::string& path, const std::string& reason) {
  std::string base = path + ".bad-" + TimeStamp();
  std::string aside = base;
  bool moved = false;
  // Tries the bare time stamp, then the same with -2, -3 and so on, up to 998 names; files set
  // aside within one second thus get different names.
  for (int n = 2; n < 1000 && !moved; ++n) {
    // link refuses to replace an existing file, so nothing set aside before is lost.
    if (link(path.c_str(), aside.c_str()) == 0) {
      // For a moment the file has both names. If the old one cannot be removed, the new one is
      // taken back and the file stays where it was.
      moved = unlink(path.c_str()) == 0;
      if (!moved) unlink(aside.c_str());
      break;
    }
    // With other errors, a different name would not help.
    if (errno != EEXIST) break;
    aside = base + "-" + std::to_string(n);
  }
  if (moved) SyncFolder(FolderOf(path));
  if (moved) {
    PlatReportProblem("the settings file " + path + " could not be read (" + reason +
                      "). It was moved to " + aside + ", and the reader starts with its default settings.");
  } else {
    PlatReportProblem("the settings file " + path + " could not be read (" + reason +
                      ") nor moved aside. The reader uses its default settings and leaves the file as it is.");
  }
  return moved;
}

void PlantStoreWriteFault(StoreWriteFault fault) { g_fault = fault; }
