// Things other than the reader's own files at the paths of the settings folder:
// each run of reads and writes ends at once, says what it met and where, leaves
// what stands at the path alone (a stale temporary name excepted) and touches
// nothing outside the folder. And a lock held by another process: waited for
// once a run, never at every write.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/support/registry_file.h"

namespace {

const char16_t* kBook = u"Software\\Brindlewood\\Tamrivel (Oskendal)";
const std::string kOldFile =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n\"Lesson\"=dword:00000007\n";

int SetDword(const char16_t* name, uint32_t value) {
  PlatRegKey key;
  int result = PlatRegCreateKey(kBook, &key);
  if (result != PlatRegOk) return result;
  result = PlatRegSetValue(key, name, PlatRegDword, &value, 4);
  PlatRegCloseKey(key);
  return result;
}

// The stored number, or -1.
long GetDword(const char16_t* name) {
  PlatRegKey key;
  if (PlatRegOpenKey(kBook, &key) != PlatRegOk) return -1;
  uint32_t value = 0, size = 4, type = 0;
  int result = PlatRegQueryValue(key, name, &type, &value, &size);
  PlatRegCloseKey(key);
  return result == PlatRegOk ? long(value) : -1;
}

enum class Hostile { Fifo, Device, Folder, LinkToOutsideFile, LinkToOutsideFolder };

struct Stands {
  bool exists = false;
  mode_t type = 0;
};
Stands WhatStandsAt(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return {};
  return {true, mode_t(st.st_mode & S_IFMT)};
}

// Something outside the settings folder, as a person's other files.
class Outside {
 public:
  Outside() {
    char folder[] = "/tmp/tamrivel-outside-XXXXXX";
    if (mkdtemp(folder)) folder_ = folder;
    std::ofstream(file()) << "someone else's\n";
    std::ofstream(file() + ".tmp") << "someone else's temporary file\n";
    mkdir(subfolder().c_str(), 0700);
    std::ofstream(subfolder() + "/kept") << "kept\n";
  }
  ~Outside() { std::system(("rm -rf '" + folder_ + "'").c_str()); }
  std::string file() const { return folder_ + "/passwd"; }
  std::string subfolder() const { return folder_ + "/folder"; }
  // Every file as it was made, and nothing added.
  std::string Untouched() const {
    if (ReadTextFile(file()) != "someone else's\n") return "the linked file changed";
    if (ReadTextFile(file() + ".tmp") != "someone else's temporary file\n") return "its .tmp sibling changed";
    if (ReadTextFile(subfolder() + "/kept") != "kept\n") return "the linked folder's file changed";
    std::string listing;
    for (const std::string& name : {std::string("/passwd.lock"), std::string("/passwd.tmp.tmp"),
                                    std::string("/folder/registry.reg")}) {
      struct stat st;
      if (lstat((folder_ + name).c_str(), &st) == 0) listing += name + " was made; ";
    }
    return listing;
  }

 private:
  std::string folder_;
};

// Puts the hostile thing at path; false (with why) when this system cannot make it.
bool Plant(Hostile kind, const std::string& path, const Outside& outside, std::string* why) {
  switch (kind) {
    case Hostile::Fifo: return mkfifo(path.c_str(), 0600) == 0;
    case Hostile::Device:
      if (mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) return true;
      *why = "no device can be made here (not root)";
      return false;
    case Hostile::Folder: return mkdir(path.c_str(), 0700) == 0;
    case Hostile::LinkToOutsideFile: return symlink(outside.file().c_str(), path.c_str()) == 0;
    case Hostile::LinkToOutsideFolder: return symlink(outside.subfolder().c_str(), path.c_str()) == 0;
  }
  return false;
}

mode_t TypeOf(Hostile kind) {
  switch (kind) {
    case Hostile::Fifo: return S_IFIFO;
    case Hostile::Device: return S_IFCHR;
    case Hostile::Folder: return S_IFDIR;
    default: return S_IFLNK;
  }
}

const char* Said(Hostile kind) {
  switch (kind) {
    case Hostile::Fifo: return "it is a FIFO";
    case Hostile::Device: return "it is a device";
    case Hostile::Folder: return "is a folder";
    default: return "it is a symbolic link";
  }
}

const char* NameOf(Hostile kind) {
  switch (kind) {
    case Hostile::Fifo: return "FIFO";
    case Hostile::Device: return "device";
    case Hostile::Folder: return "folder";
    case Hostile::LinkToOutsideFile: return "link to a file outside";
    case Hostile::LinkToOutsideFolder: return "link to a folder outside";
  }
  return "";
}

// Where the thing stands, and what a run of reads and writes then gives.
enum class Outcome {
  Refused,         // nothing is read or written; the thing stays; a message names it
  RemovedAndSaved  // a stale temporary name: removed by its name, the save goes through
};

struct PathCase {
  const char* name;  // in the settings folder
  const char* sentence;
};

const PathCase kPaths[] = {
    {"registry.reg", "the settings file: the defaults apply, nothing is written over it"},
    {"registry.reg.lock", "the lock: the file is read, but not written without its lock"},
    {"registry.reg.tmp", "the temporary file: removed by its name, a folder refused by its name"},
};

const Hostile kKinds[] = {Hostile::Fifo, Hostile::Device, Hostile::Folder, Hostile::LinkToOutsideFile,
                          Hostile::LinkToOutsideFolder};

TEST(HostileFiles, EachEndsAtOnceWithItsMessageAndNothingOutsideIsTouched) {
  for (const PathCase& place : kPaths) {
    for (Hostile kind : kKinds) {
      SCOPED_TRACE(std::string(place.name) + " is a " + NameOf(kind) + " — " + place.sentence);
      PlatTestReset();
      Outside outside;
      const std::string path = PlatTestStoreFolder() + "/" + place.name;
      const bool atSettings = std::string(place.name) == "registry.reg";
      const bool atTemporary = std::string(place.name) == "registry.reg.tmp";
      if (!atSettings) WriteRegistryFile(kOldFile);
      std::string why;
      if (!Plant(kind, path, outside, &why)) {
        std::printf("skipped: %s\n", why.c_str());
        continue;
      }
      Outcome expected =
          atTemporary && kind != Hostile::Folder ? Outcome::RemovedAndSaved : Outcome::Refused;

      testing::internal::CaptureStderr();
      auto start = std::chrono::steady_clock::now();
      long before = GetDword(u"Lesson");
      int single = SetDword(u"Lesson", 3);
      PlatRegBeginBatch();
      SetDword(u"Flags", 5);
      int batch = PlatRegEndBatch();
      auto took = std::chrono::steady_clock::now() - start;
      std::string said = testing::internal::GetCapturedStderr();

      EXPECT_LT(took, std::chrono::seconds(1));
      EXPECT_EQ(before, atSettings ? -1 : 7) << "what is read";
      EXPECT_EQ(outside.Untouched(), "");
      Stands now = WhatStandsAt(path);
      if (expected == Outcome::Refused) {
        EXPECT_EQ(single, PlatRegWriteFailed);
        EXPECT_EQ(batch, PlatRegWriteFailed);
        EXPECT_NE(said.find(path), std::string::npos) << said;
        EXPECT_NE(said.find(Said(kind)), std::string::npos) << said;
        EXPECT_TRUE(now.exists && now.type == TypeOf(kind)) << "what stands at the path is left alone";
        if (!atSettings) {
          EXPECT_EQ(RegistryFileText(), kOldFile);
        }
      } else {
        EXPECT_EQ(single, PlatRegOk) << said;
        EXPECT_EQ(batch, PlatRegOk) << said;
        EXPECT_FALSE(now.exists) << "the stale temporary name is gone";
        EXPECT_NE(RegistryFileText().find("\"Flags\"=dword:00000005"), std::string::npos);
      }
      if (kind == Hostile::Folder) rmdir(path.c_str());
    }
  }
}

// Another open file description of the lock conflicts as another process would.
class HeldLock {
 public:
  HeldLock() {
    fd_ = open((PlatTestStoreFolder() + "/registry.reg.lock").c_str(), O_RDWR | O_CREAT, 0600);
    held_ = fd_ >= 0 && flock(fd_, LOCK_EX) == 0;
  }
  ~HeldLock() {
    if (fd_ >= 0) close(fd_);
  }
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

double SecondsOf(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST(HeldLock, IsWaitedForOnceARunAndTheChangesOfTheRunReachTheFileLater) {
  WriteRegistryFile(kOldFile);
  PlatTestSetStoreLockWait(1500);
  testing::internal::CaptureStderr();
  {
    HeldLock other;
    ASSERT_TRUE(other.held());
    // Three bookmark changes while the window is up: none waits for the holder.
    auto start = std::chrono::steady_clock::now();
    for (uint32_t n = 1; n <= 3; ++n) EXPECT_EQ(SetDword(u"Bookmarks", n), PlatRegWriteFailed);
    EXPECT_LT(SecondsOf(std::chrono::steady_clock::now() - start), 0.5) << "single writes do not wait";
    // The save at the end waits once, for the whole wait, then gives up.
    start = std::chrono::steady_clock::now();
    PlatRegBeginBatch();
    SetDword(u"Flags", 5);
    EXPECT_EQ(PlatRegEndBatch(), PlatRegWriteFailed);
    double waited = SecondsOf(std::chrono::steady_clock::now() - start);
    EXPECT_GT(waited, 1.4);
    EXPECT_LT(waited, 2.5);
    // Once spent, the wait is not spent again.
    start = std::chrono::steady_clock::now();
    PlatRegBeginBatch();
    EXPECT_EQ(PlatRegEndBatch(), PlatRegWriteFailed);
    EXPECT_LT(SecondsOf(std::chrono::steady_clock::now() - start), 0.5);
    EXPECT_EQ(RegistryFileText(), kOldFile) << "the holder's file is left alone";
  }
  // Free again: the next write takes the changes the run kept with it.
  EXPECT_EQ(SetDword(u"Lesson", 9), PlatRegOk);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("another process"), std::string::npos) << said;
  const std::string text = RegistryFileText();
  EXPECT_NE(text.find("\"Bookmarks\"=dword:00000003"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Lesson\"=dword:00000009"), std::string::npos) << text;
}

TEST(HeldLock, ASaveOfAnotherReaderIsWaitedForBriefly) {
  WriteRegistryFile(kOldFile);
  auto* other = new HeldLock;
  ASSERT_TRUE(other->held());
  // The other reader's save ends after 100 ms; a single write waits for it.
  std::thread release([other] {
    usleep(100000);
    delete other;
  });
  EXPECT_EQ(SetDword(u"Lesson", 4), PlatRegOk);
  release.join();
  EXPECT_EQ(GetDword(u"Lesson"), 4);
}

}  // namespace
