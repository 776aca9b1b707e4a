// The end-of-run save against the world outside: a kill at any instant, a FIFO
// in the file's place, a lock another process holds, a stale temporary file, a
// full disk and a read-only folder. Nothing hangs, the old file stays whole
// unless every new value replaced it, and a failure names the file and why.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/load_save.h"
#include "shell/reader_state.h"
#include "tests/support/registry_file.h"

namespace {

const std::string kBook = "HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)";

// One full set of the values a save writes, as stored lines.
struct Settings {
  const char16_t* face;
  int32_t size, codeBase;
  uint32_t flags;
  uint16_t lesson;
  int32_t bottom;
  std::vector<uint16_t> bookmarks;  // ends in 0
  std::string search;
};

const Settings kOld = {u"Old Face", 11, 224, 0x11, 3, 13, {3, 0}, "ab"};
const Settings kNew = {u"New Face", 22, 1488, 0x22, 7, 23, {7, 9, 0}, "cde"};

std::string Dword(uint32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "dword:%08x", n);
  return text;
}

// What each value of the set looks like in the file.
std::map<std::string, std::vector<uint8_t>> StoredForm(const Settings& s) {
  auto number = [](uint32_t n) {
    return std::vector<uint8_t>{uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
  };
  std::vector<uint8_t> face;
  for (const char16_t* c = s.face;; ++c) {
    face.push_back(uint8_t(*c));
    face.push_back(uint8_t(*c >> 8));
    if (!*c) break;
  }
  std::vector<uint8_t> marks;
  for (uint16_t b : s.bookmarks) {
    marks.push_back(uint8_t(b));
    marks.push_back(uint8_t(b >> 8));
  }
  std::vector<uint8_t> search(s.search.begin(), s.search.end());
  search.push_back(0);
  return {{"FontName", face},      {"FontSize", number(uint32_t(s.size))},
          {"FontAsciiBase", number(uint32_t(s.codeBase))}, {"Flags", number(s.flags)},
          {"Lesson", number(s.lesson)}, {"BottomSection", number(uint32_t(s.bottom))},
          {"Bookmarks", marks},    {"SearchString", search}};
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text = "hex:";
  for (size_t i = 0; i < bytes.size(); ++i) {
    char piece[4];
    std::snprintf(piece, sizeof piece, "%s%02x", i ? "," : "", bytes[i]);
    text += piece;
  }
  return text;
}

void StoreOldFile() {
  std::string text = "Windows Registry Editor Version 5.00\n\n[" + kBook + "]\n";
  text += "\"FontName\"=\"Old Face\"\n";
  text += "\"FontSize\"=" + Dword(uint32_t(kOld.size)) + "\n";
  text += "\"FontAsciiBase\"=" + Dword(uint32_t(kOld.codeBase)) + "\n";
  text += "\"Flags\"=" + Dword(kOld.flags) + "\n";
  text += "\"Lesson\"=" + Dword(kOld.lesson) + "\n";
  text += "\"BottomSection\"=" + Dword(uint32_t(kOld.bottom)) + "\n";
  text += "\"Bookmarks\"=" + Hex(StoredForm(kOld)["Bookmarks"]) + "\n";
  text += "\"SearchString\"=" + Hex(StoredForm(kOld)["SearchString"]) + "\n";
  WriteRegistryFile(text);
}

// The state of a run that has loaded its settings and now holds the new set.
void HoldNewState() {
  // What a load left is let go of first: the state is replaced whole.
  ReleaseRunState();
  ResetReaderState();
  std::u16string(kNew.face).copy(Reader.stored.readingFont.FaceName, 31);
  Reader.stored.readingFont.Size = kNew.size;
  Reader.stored.readingFont.CodeBase = kNew.codeBase;
  Reader.stored.flags = kNew.flags;
  Reader.stored.lesson = kNew.lesson;
  Reader.stored.bottomSection = kNew.bottom;
  std::memcpy(Reader.stored.searchString, kNew.search.c_str(), kNew.search.size() + 1);
  auto* list = static_cast<uint16_t*>(PlatAlloc(kNew.bookmarks.size() * sizeof(uint16_t)));
  std::copy(kNew.bookmarks.begin(), kNew.bookmarks.end(), list);
  Reader.stored.bookmarks.numbers = list;
  Reader.stored.bookmarks.count = uint16_t(kNew.bookmarks.size() - 1);
  Reader.run.settingsLoaded = true;
}

enum class Found { Old, New, Mixed };

Found WhatTheFileHolds(std::string* detail) {
  std::string error;
  RegistryData data = ParsedRegistryFile(&error);
  if (!error.empty()) {
    *detail = "unparsable: " + error;
    return Found::Mixed;
  }
  bool allOld = true, allNew = true;
  auto oldForm = StoredForm(kOld), newForm = StoredForm(kNew);
  for (const auto& [name, bytes] : oldForm) {
    const RegValue* value = FindStoredValue(data, kBook, name);
    std::vector<uint8_t> stored = value ? value->data : std::vector<uint8_t>{};
    allOld = allOld && stored == bytes;
    allNew = allNew && stored == newForm[name];
    if (stored != bytes && stored != newForm[name]) *detail += name + " is neither; ";
  }
  if (allOld) return Found::Old;
  if (allNew) return Found::New;
  *detail += "some values old, some new";
  return Found::Mixed;
}

// Stops the test process rather than letting a wait without end hang it.
class NoHang {
 public:
  NoHang() { alarm(60); }
  ~NoHang() { alarm(0); }
};

class SaveReliability : public testing::Test {
 protected:
  void TearDown() override { ReleaseRunState(); }
  std::string Path() const { return RegistryFilePath(); }
};

TEST_F(SaveReliability, AKillAtAnyInstantOfTheEndOfRunSaveLeavesAllOldOrAllNewValues) {
  // Each value's write and the file's replacement are slowed down, so that kills
  // at random instants land before, between and after them.
  PlatTestSlowStoreWrites(200);
  auto runSave = [] {
    HoldNewState();
    SaveStateAndQuit();
    _exit(0);
  };
  StoreOldFile();
  auto started = std::chrono::steady_clock::now();
  pid_t whole = fork();
  if (whole == 0) runSave();
  int status = 0;
  waitpid(whole, &status, 0);
  const auto lasted = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::string detail;
  ASSERT_EQ(WhatTheFileHolds(&detail), Found::New) << detail;

  std::mt19937 random(16);
  int olds = 0, news = 0;
  for (int trial = 0; trial < 300; ++trial) {
    StoreOldFile();
    pid_t child = fork();
    if (child == 0) runSave();
    usleep(useconds_t(random() % uint32_t(lasted.count() + 1)));
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    detail.clear();
    Found found = WhatTheFileHolds(&detail);
    ASSERT_NE(found, Found::Mixed) << "trial " << trial << ": " << detail;
    (found == Found::Old ? olds : news)++;
  }
  // The kills really fell on both sides of the replacement.
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

TEST_F(SaveReliability, AFifoAsTheSettingsFileIsRefusedWithoutWaiting) {
  NoHang guard;
  ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  LoadSettings();
  EXPECT_EQ(Reader.stored.lesson, 0) << "the defaults apply";
  HoldNewState();
  EXPECT_FALSE(SaveStateAndQuit());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(Path()), std::string::npos) << said;
  EXPECT_NE(said.find("it is a FIFO"), std::string::npos) << said;
  struct stat st;
  ASSERT_EQ(lstat(Path().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "what stands at the path is left alone";
}

TEST_F(SaveReliability, ALockHeldByAnotherProcessIsWaitedForABoundedTimeAndItsFileIsLeftAlone) {
  NoHang guard;
  StoreOldFile();
  const std::string before = RegistryFileText();
  // Another open file description of the lock conflicts as another process would.
  int holder = open((PlatTestStoreFolder() + "/registry.reg.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  PlatTestSetStoreLockWait(100);
  testing::internal::CaptureStderr();
  LoadSettings();
  EXPECT_EQ(Reader.stored.lesson, kOld.lesson) << "the reader goes on with what it read";
  HoldNewState();
  EXPECT_FALSE(SaveStateAndQuit());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(Path()), std::string::npos) << said;
  EXPECT_NE(said.find("another process"), std::string::npos) << said;
  EXPECT_NE(std::string(PlatRegLastFailure()).find("another process"), std::string::npos);
  EXPECT_EQ(RegistryFileText(), before);
  close(holder);
}

TEST_F(SaveReliability, AStaleTemporaryFileIsRemovedAtTheNextStartWhateverItIs) {
  NoHang guard;
  StoreOldFile();
  // A killed run's half-written temporary file, or a FIFO someone put there.
  const std::string temporary = Path() + ".tmp";
  ASSERT_EQ(mkfifo(temporary.c_str(), 0600), 0);
  LoadSettings();
  struct stat st;
  EXPECT_NE(lstat(temporary.c_str(), &st), 0) << "the stale temporary file is gone";
  HoldNewState();
  EXPECT_TRUE(SaveStateAndQuit());
  std::string detail;
  EXPECT_EQ(WhatTheFileHolds(&detail), Found::New) << detail;
}

TEST_F(SaveReliability, AFailedWriteKeepsTheOldFileAndNamesThePathAndTheReason) {
  StoreOldFile();
  const std::string before = RegistryFileText();
  HoldNewState();
  PlatTestFailNextStoreWrite(PlatTestStoreDiskFull);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveStateAndQuit());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(Path()), std::string::npos) << said;
  EXPECT_NE(said.find(std::strerror(ENOSPC)), std::string::npos) << said;
  EXPECT_NE(std::string(PlatRegLastFailure()).find(Path()), std::string::npos);
  EXPECT_EQ(RegistryFileText(), before);
  struct stat st;
  EXPECT_NE(lstat((Path() + ".tmp").c_str(), &st), 0) << "no temporary file is left";
  EXPECT_EQ(PlatTestQuitRequests(), 1) << "the reader still ends";
}

// A real full disk and a real read-only folder, on a small file system of the
// test's own mounted in a mount namespace of its own (so nothing outside sees
// it). Runs in a child process; exit 77 when no such mount can be had.
int OnASmallDisk(const std::string& folder) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tamrivel-test", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
    return 77;
  PlatStoreSetLocation(folder.c_str());
  StoreOldFile();
  const std::string before = RegistryFileText();
  // Fill the disk to its last byte.
  int filler = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
  char block[4096] = {};
  while (write(filler, block, sizeof block) > 0) {}
  while (write(filler, block, 1) > 0) {}
  close(filler);
  HoldNewState();
  if (SaveStateAndQuit()) return 1;
  if (std::string(PlatRegLastFailure()).find(std::strerror(ENOSPC)) == std::string::npos) return 2;
  if (RegistryFileText() != before) return 3;
  // The same folder read-only.
  unlink((folder + "/filler").c_str());
  if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
  HoldNewState();
  if (SaveStateAndQuit()) return 4;
  if (std::string(PlatRegLastFailure()).find(std::strerror(EROFS)) == std::string::npos) return 5;
  if (RegistryFileText() != before) return 6;
  return 0;
}

TEST_F(SaveReliability, AFullDiskAndAReadOnlyFolderKeepTheOldFileAndSayWhy) {
  const std::string folder = PlatTestStoreFolder() + "/disk";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  pid_t child = fork();
  if (child == 0) _exit(OnASmallDisk(folder));
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed check " << WEXITSTATUS(status) << " (see OnASmallDisk)";
}

}  // namespace
