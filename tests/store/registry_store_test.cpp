// The registry operations on the file: values typed and kept between runs, keys
// compared without case, a bad file set aside, writes that are whole or not at all,
// and two running readers that do not undo each other's work.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/store/reg_format.h"
#include "platform/testing.h"
#include "tests/support/registry_file.h"

namespace {

// The same key in its two spellings: the calls take a UTF-16 path without a root, while the file
// and the parsed data hold UTF-8 with HKEY_CURRENT_USER in front. Change both together, since many
// tests write through the first and check the file with the second.
const char16_t* kBook = u"Software\\Brindlewood\\Tamrivel (Oskendal)";
const std::string kBookFull = "HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)";

// Makes the next key open read the file again, as a new run would.
void StartNewRun() {
  // The folder is copied first because it is needed to come back. The open in the middle makes the
  // store look at the other location; moving away and back with no open between might leave it
  // with the data it already holds.
  std::string folder = PlatTestStoreFolder();
  PlatStoreSetLocation("/nonexistent/elsewhere");
  PlatRegKey key;
  PlatRegOpenKey(u"X", &key);
  PlatStoreSetLocation(folder.c_str());
}

// Runs one whole create, set and close, and returns the first result that is not PlatRegOk. A
// failed create leaves nothing to close, but a refused value still closes its key. `size` counts
// bytes, so text is passed with its terminating 0 unit included.
int Set(const char16_t* path, const char16_t* name, uint32_t type, const void* data, uint32_t size) {
  PlatRegKey key;
  int result = PlatRegCreateKey(path, &key);
  if (result != PlatRegOk) return result;
  result = PlatRegSetValue(key, name, type, data, size);
  PlatRegCloseKey(key);
  return result;
}

int SetDword(const char16_t* path, const char16_t* name, uint32_t value) {
  return Set(path, name, PlatRegDword, &value, 4);
}

// What one lookup gave. `result` starts at -1 so that an unset record does not pass for a finished
// call.
struct Read {
  int result = -1;
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

// Asks twice: a null buffer first, for the type and size, then again with a buffer of that size.
// An empty value passes through with size 0 and ends as PlatRegOk with no data. The key is opened
// afresh on each call, which is what lets tests see a file that changed in between.
Read Get(const char16_t* path, const char16_t* name) {
  Read read;
  PlatRegKey key;
  read.result = PlatRegOpenKey(path, &key);
  if (read.result != PlatRegOk) return read;
  uint32_t size = 0;
  read.result = PlatRegQueryValue(key, name, &read.type, nullptr, &size);
  if (read.result == PlatRegOk) {
    read.data.resize(size);
    read.result = PlatRegQueryValue(key, name, &read.type, read.data.data(), &size);
  }
  PlatRegCloseKey(key);
  return read;
}

// Folds failure into the number: 0xDEADBEEF when the lookup failed, 0 when the value is there but
// is not four bytes long. The type is not compared, so a test that cares about it must use Get.
uint32_t GetDword(const char16_t* path, const char16_t* name) {
  Read read = Get(path, name);
  uint32_t value = 0;
  if (read.result == PlatRegOk && read.data.size() == 4) std::memcpy(&value, read.data.data(), 4);
  return read.result == PlatRegOk ? value : 0xDEADBEEF;
}

// Lists hidden and temporary files too, leaving out just the two directory links. A folder that
// cannot be opened gives an empty list. readdir promises no order, so callers sort or search by
// prefix.
std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  DIR* dir = opendir(PlatTestStoreFolder().c_str());
  while (dirent* entry = dir ? readdir(dir) : nullptr) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  if (dir) closedir(dir);
  return names;
}

TEST(RegistryStore, EveryTypeSurvivesARestart) {
  const uint8_t bytes[] = {0, 1, 2, 0xFF};
  // Holds a quote, a backslash and a letter outside ASCII, the characters that need escaping or
  // conversion on the way to the file and back. sizeof counts the final 0 unit, and the same size
  // is expected after the restart.
  const char16_t text[] = u"Frank \"Ruehl\" \\ \u05E9";
  ASSERT_EQ(SetDword(kBook, u"Flags", 0xD1140040), PlatRegOk);
  ASSERT_EQ(Set(kBook, u"FontName", PlatRegText, text, sizeof text), PlatRegOk);
  ASSERT_EQ(Set(kBook, u"Bookmarks", PlatRegBytes, bytes, sizeof bytes), PlatRegOk);
  // A null pointer with size 0 is a valid empty value. It must come back as present and empty, not
  // as missing.
  ASSERT_EQ(Set(kBook, u"Nothing", PlatRegBytes, nullptr, 0), PlatRegOk);
  StartNewRun();
  EXPECT_EQ(GetDword(kBook, u"Flags"), 0xD1140040u);
  Read font = Get(kBook, u"FontName");
  EXPECT_EQ(font.type, uint32_t(PlatRegText));
  ASSERT_EQ(font.data.size(), sizeof text);
  EXPECT_EQ(std::memcmp(font.data.data(), text, sizeof text), 0);
  Read marks = Get(kBook, u"Bookmarks");
  EXPECT_EQ(marks.type, uint32_t(PlatRegBytes));
  EXPECT_EQ(marks.data, std::vector<uint8_t>(bytes, bytes + sizeof bytes));
  EXPECT_EQ(Get(kBook, u"Nothing").result, PlatRegOk);
  EXPECT_TRUE(Get(kBook, u"Nothing").data.empty());

  // The file is one a person can read.
  std::string file = RegistryFileText();
  // rfind with position 0 can match at the very start only, so this is a prefix test: the header,
  // a blank line, then the key with its root.
  EXPECT_EQ(file.rfind("Windows Registry Editor Version 5.00\n\n[" + kBookFull + "]\n", 0), 0u) << file;
  EXPECT_NE(file.find("\"Flags\"=dword:d1140040\n"), std::string::npos);
  // In the file each quote and backslash gains a backslash, and U+05E9 becomes the UTF-8 bytes D7
  // A9. The terminating 0 unit is not written.
  EXPECT_NE(file.find("\"FontName\"=\"Frank \\\"Ruehl\\\" \\\\ \xD7\xA9\"\n"), std::string::npos);
  EXPECT_NE(file.find("\"Bookmarks\"=hex:00,01,02,ff\n"), std::string::npos);
  // Only the file and its lock are left in the folder.
  std::vector<std::string> entries = FolderEntries();
  // Sorted because the folder's own order is unspecified. The exact comparison also proves that no
  // temporary file stayed behind after the writes.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
}

TEST(RegistryStore, QueryGivesTypeAndSizeFirstAndRefusesASmallBuffer) {
  const uint8_t bytes[6] = {3, 0, 7, 0, 0, 0};
  ASSERT_EQ(Set(kBook, u"Bookmarks", PlatRegBytes, bytes, 6), PlatRegOk);
  PlatRegKey key;
  ASSERT_EQ(PlatRegOpenKey(kBook, &key), PlatRegOk);
  uint32_t type = 0, size = 0;
  EXPECT_EQ(PlatRegQueryValue(key, u"Bookmarks", &type, nullptr, &size), PlatRegOk);
  EXPECT_EQ(type, uint32_t(PlatRegBytes));
  EXPECT_EQ(size, 6u);
  uint8_t small[4] = {9, 9, 9, 9};
  // `size` works both ways: the room in the buffer goes in, the size needed comes out. With room
  // for 4 of the 6 bytes the call reports PlatRegMoreData and sets 6, so a caller can allocate and
  // ask again.
  size = 4;
  EXPECT_EQ(PlatRegQueryValue(key, u"Bookmarks", &type, small, &size), PlatRegMoreData);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(PlatRegQueryValue(key, u"Missing", &type, nullptr, &size), PlatRegNotFound);
  // A key opened to read cannot write.
  EXPECT_EQ(PlatRegSetValue(key, u"Flags", PlatRegDword, bytes, 4), PlatRegAccessDenied);
  PlatRegCloseKey(key);
  // `key` still holds the closed handle here, so the null check that follows proves that a failed
  // open clears it.
  EXPECT_EQ(PlatRegOpenKey(u"Software\\Nobody", &key), PlatRegNotFound);
  EXPECT_EQ(key, nullptr);
  // Two backslashes in a row make an empty path part. That is an invalid path, which is a
  // different answer from a key that does not exist.
  EXPECT_EQ(PlatRegOpenKey(u"Software\\\\Brindlewood", &key), PlatRegInvalid);
  // Each value takes one line in the file, so a name with a line break is refused.
  EXPECT_EQ(Set(kBook, u"Two\nlines", PlatRegDword, bytes, 4), PlatRegInvalid);
}

TEST(RegistryStore, KeysAndNamesCompareWithoutCase) {
  ASSERT_EQ(SetDword(kBook, u"FontSize", 18), PlatRegOk);
  ASSERT_EQ(SetDword(u"software\\Brindlewood", u"FullScreen", 1), PlatRegOk);
  // Names the key and value of the first write in other letter case, so it must change that 18 to
  // 20 and add nothing.
  ASSERT_EQ(SetDword(u"SOFTWARE\\BRINDLEWOOD\\TAMRIVEL (OSKENDAL)", u"fontsize", 20), PlatRegOk);
  StartNewRun();
  EXPECT_EQ(GetDword(u"software\\brindlewood\\tamrivel (oskendal)", u"FONTSIZE"), 20u);
  EXPECT_EQ(GetDword(u"Software\\Brindlewood", u"fullscreen"), 1u);
  // The parent shares the spelling already in the file; the value keeps its name.
  RegistryData data = ParsedRegistryFile();
  // Three writes give two keys. The parent was created as "software" but takes "Software" from the
  // longer path stored before it, and the value written as "fontsize" stays "FontSize".
  ASSERT_EQ(data.keys.size(), 2u);
  EXPECT_EQ(data.keys[0].path, kBookFull);
  EXPECT_EQ(data.keys[1].path, "HKEY_CURRENT_USER\\Software\\Brindlewood");
  ASSERT_EQ(data.keys[0].values.size(), 1u);
  EXPECT_EQ(data.keys[0].values[0].name, "FontSize");
  // A key with only keys below it exists too.
  PlatRegKey key;
  ASSERT_EQ(PlatRegOpenKey(u"software", &key), PlatRegOk);
  PlatRegCloseKey(key);
}

TEST(RegistryStore, HandWrittenFileReadsAsWrittenAndKeepsWhatItDoesNotKnow) {
  WriteRegistryFile(
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; written by hand\r\n"
      "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\r\n"
      "\"FontSize\"=\"18\"\r\n"
      "\"Lesson\"=dword:00000007\r\n"
      "\"Later\"=qword:0000000000000001\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
      "\"Kept\"=dword:00000001\r\n");
  // Besides the values, this checks that CRLF line ends and a comment line are accepted.
  EXPECT_EQ(GetDword(kBook, u"Lesson"), 7u);
  Read size = Get(kBook, u"FontSize");
  EXPECT_EQ(size.type, uint32_t(PlatRegText));
  // The quoted 18 is text, not a number: two UTF-16 units and the terminator, low byte first, six
  // bytes in all.
  EXPECT_EQ(size.data, (std::vector<uint8_t>{'1', 0, '8', 0, 0, 0}));
  // A qword is a type the calls do not offer, so the value is reported as not found although its
  // line stays in the file.
  EXPECT_EQ(Get(kBook, u"Later").result, PlatRegNotFound);
  // Writing keeps the unknown value and the other root as they were.
  ASSERT_EQ(SetDword(kBook, u"Lesson", 3), PlatRegOk);
  std::string file = RegistryFileText();
  EXPECT_NE(file.find("\"Later\"=qword:0000000000000001\n"), std::string::npos) << file;
  EXPECT_NE(file.find("[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Kept\"=dword:00000001\n"),
            std::string::npos);
  EXPECT_NE(file.find("\"Lesson\"=dword:00000003\n"), std::string::npos);
}

TEST(RegistryStore, SettingAValueToWhatItHoldsLeavesTheFileAlone) {
  // Written in ways the store does not use itself: a comment before the header, CRLF, and a dword
  // of one digit. A rewrite would change the text even with the value the same.
  const std::string handWritten = "; mine\r\nWindows Registry Editor Version 5.00\r\n\r\n[" + kBookFull +
                                  "]\r\n\"Lesson\"=dword:7\r\n";
  WriteRegistryFile(handWritten);
  ASSERT_EQ(SetDword(kBook, u"Lesson", 7), PlatRegOk);
  EXPECT_EQ(RegistryFileText(), handWritten);
  // The counterpart: a different number does reach the file, and finds the value although its name
  // is in other case.
  ASSERT_EQ(SetDword(kBook, u"lesson", 8), PlatRegOk);
  EXPECT_NE(RegistryFileText(), handWritten);
  EXPECT_EQ(GetDword(kBook, u"Lesson"), 8u);
}

TEST(RegistryStore, AFileChangedByAnotherProgramIsReadAgain) {
  ASSERT_EQ(SetDword(kBook, u"Lesson", 3), PlatRegOk);
  EXPECT_EQ(GetDword(kBook, u"Lesson"), 3u);
  // No StartNewRun here: the store must notice within one run that the file was replaced, and
  // then, below, that it is gone, instead of answering from what it read before.
  WriteRegistryFile("Windows Registry Editor Version 5.00\n\n[" + kBookFull + "]\n\"Lesson\"=dword:5\n");
  EXPECT_EQ(GetDword(kBook, u"Lesson"), 5u);
  std::remove(RegistryFilePath().c_str());
  EXPECT_EQ(Get(kBook, u"Lesson").result, PlatRegNotFound);
}

TEST(RegistryStore, CorruptFileIsSetAsideAndTheDefaultsApply) {
  const std::string corrupt = "Windows Registry Editor Version 5.00\n\n[" + kBookFull +
                              "]\n\"Lesson\"=dword:7\n\"FontSize\"=twelve\n";
  WriteRegistryFile(corrupt);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Get(kBook, u"Lesson").result, PlatRegNotFound);
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find(RegistryFilePath()), std::string::npos) << message;
  EXPECT_NE(message.find("line 5"), std::string::npos) << message;
  EXPECT_NE(message.find("default settings"), std::string::npos) << message;

  std::vector<std::string> aside;
  for (const std::string& name : FolderEntries())
    if (name.rfind("registry.reg.bad-", 0) == 0) aside.push_back(name);
  // Stops the test here if the count is wrong, because aside[0] is used below.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(message.find(aside[0]), std::string::npos);
  EXPECT_EQ(ReadTextFile(PlatTestStoreFolder() + "/" + aside[0]), corrupt);

  // A new file starts afresh; a second corrupt file does not replace the first one set aside.
  ASSERT_EQ(SetDword(kBook, u"Lesson", 2), PlatRegOk);
  EXPECT_EQ(GetDword(kBook, u"Lesson"), 2u);
  WriteRegistryFile("garbage");
  testing::internal::CaptureStderr();
  // This time a write is the first call to meet the bad file. It must set the file aside and still
  // store its value.
  EXPECT_EQ(SetDword(kBook, u"Lesson", 4), PlatRegOk);
  testing::internal::GetCapturedStderr();
  int setAside = 0;
  for (const std::string& name : FolderEntries()) setAside += name.rfind("registry.reg.bad-", 0) == 0;
  EXPECT_EQ(setAside, 2);
  EXPECT_EQ(ReadTextFile(PlatTestStoreFolder() + "/" + aside[0]), corrupt);
  StartNewRun();
  EXPECT_EQ(GetDword(kBook, u"Lesson"), 4u);
}

TEST(RegistryStore, UnreadableFileIsNeverWrittenOver) {
  // Something that is not a file where the file should be.
  ASSERT_EQ(mkdir(RegistryFilePath().c_str(), 0700), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Get(kBook, u"Lesson").result, PlatRegNotFound);
  EXPECT_EQ(SetDword(kBook, u"Lesson", 3), PlatRegWriteFailed);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("it is a folder"), std::string::npos);
  rmdir(RegistryFilePath().c_str());
  StartNewRun();

  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteRegistryFile("Windows Registry Editor Version 5.00\n\n[" + kBookFull + "]\n\"Lesson\"=dword:7\n");
  chmod(RegistryFilePath().c_str(), 0200);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Get(kBook, u"Lesson").result, PlatRegNotFound);
  EXPECT_EQ(SetDword(kBook, u"Lesson", 3), PlatRegWriteFailed);
  testing::internal::GetCapturedStderr();
  chmod(RegistryFilePath().c_str(), 0600);
  EXPECT_NE(RegistryFileText().find("\"Lesson\"=dword:7"), std::string::npos);
}

TEST(RegistryStore, InterruptedOrFailedWriteLeavesTheOldFileWhole) {
  for (PlatTestStoreFault fault : {PlatTestStoreBeforeRename, PlatTestStoreDiskFull}) {
    SCOPED_TRACE(fault == PlatTestStoreBeforeRename ? "before rename" : "disk full");
    // The listener resets the platform once per test; the second fault needs its own reset, so
    // that nothing from the first round helps or hinders it.
    PlatTestReset();
    ASSERT_EQ(SetDword(kBook, u"Lesson", 3), PlatRegOk);
    std::string before = RegistryFileText();
    PlatTestFailNextStoreWrite(fault);
    EXPECT_EQ(SetDword(kBook, u"Lesson", 9), PlatRegWriteFailed);
    EXPECT_EQ(RegistryFileText(), before);
    // The refused 9 must not linger in memory: the same run still reads 3, and so does a new one
    // that loads the file.
    EXPECT_EQ(GetDword(kBook, u"Lesson"), 3u);
    StartNewRun();
    EXPECT_EQ(GetDword(kBook, u"Lesson"), 3u);
    // The next write goes through, whatever the interrupted one left behind.
    ASSERT_EQ(SetDword(kBook, u"Lesson", 5), PlatRegOk);
    StartNewRun();
    EXPECT_EQ(GetDword(kBook, u"Lesson"), 5u);
  }
}

// A link would let the reader write, and clear temporary files, wherever it
// points; it is read as no file and never written through or over.
TEST(RegistryStore, AFileKeptThroughALinkIsNeitherFollowedNorReplaced) {
  std::string target = PlatTestStoreFolder() + "/dotfiles.reg";
  const std::string kept = "Windows Registry Editor Version 5.00\n\n[" + kBookFull + "]\n\"Lesson\"=dword:7\n";
  {
    std::ofstream out(target);
    out << kept;
  }
  ASSERT_EQ(symlink(target.c_str(), RegistryFilePath().c_str()), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetDword(kBook, u"Lesson"), 0xDEADBEEF);
  EXPECT_EQ(SetDword(kBook, u"Lesson", 3), PlatRegWriteFailed);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(RegistryFilePath() + " could not be read (it is a symbolic link)"), std::string::npos) << said;
  struct stat st;
  ASSERT_EQ(lstat(RegistryFilePath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadTextFile(target), kept);
}

TEST(RegistryStore, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kWrites = 40;
  pid_t children[2];
  for (int writer = 0; writer < 2; ++writer) {
    children[writer] = fork();
    ASSERT_GE(children[writer], 0);
    // A child reports through its exit status alone, as a failed expectation in its copy of the
    // test would not reach the parent.
    if (children[writer] == 0) {
      const char16_t* own = writer == 0 ? u"Count A" : u"Count B";
      const char16_t* text = writer == 0 ? u"writer A" : u"writer B";
      int failures = 0;
      for (int i = 1; i <= kWrites; ++i) {
        failures += SetDword(kBook, own, uint32_t(i)) != PlatRegOk;
        // 18 bytes are the eight characters and the terminator, two bytes each.
        failures += Set(kBook, u"Shared", PlatRegText, text, 18) != PlatRegOk;
      }
      _exit(failures == 0 ? 0 : 1);  // no exit handlers: the folder is the parent's
    }
  }
  // Both children must have ended before the file is read, or the counts could still be on their
  // way up.
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string error;
  RegistryData data = ParsedRegistryFile(&error);
  ASSERT_TRUE(error.empty()) << error;
  const RegValue* a = FindStoredValue(data, kBookFull, "Count A");
  const RegValue* b = FindStoredValue(data, kBookFull, "Count B");
  const RegValue* shared = FindStoredValue(data, kBookFull, "Shared");
  ASSERT_TRUE(a && b && shared);
  // The last count, 40, as a dword with its low byte first. A writer that saved from an old copy
  // could take the other's count back to an earlier number or drop it.
  EXPECT_EQ(a->data, (std::vector<uint8_t>{kWrites, 0, 0, 0}));
  EXPECT_EQ(b->data, (std::vector<uint8_t>{kWrites, 0, 0, 0}));
  std::string sharedText = RegistryFileText();
  // Either writer may have come last, but the text must be one of the two, whole.
  EXPECT_TRUE(sharedText.find("\"Shared\"=\"writer A\"") != std::string::npos ||
              sharedText.find("\"Shared\"=\"writer B\"") != std::string::npos);
}

TEST(RegistryStore, LocationFollowsTheSettingAndTheEnvironment) {
  // None of these folders exist yet; the path can be asked for at once, and the first write
  // creates them.
  std::string nested = PlatTestStoreFolder() + "/made/on/demand";
  PlatStoreSetLocation(nested.c_str());
  EXPECT_EQ(std::string(PlatStoreFilePath()), nested + "/registry.reg");
  ASSERT_EQ(SetDword(kBook, u"Lesson", 3), PlatRegOk);
  EXPECT_EQ(ReadTextFile(nested + "/registry.reg").empty(), false);

  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate the string getenv returned. Later oldConfig serves just
  // to tell whether the variable was set.
  std::string saved = oldConfig ? oldConfig : "";
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // Null hands the choice back to the environment. A folder from there gets a Brindlewood
  // subfolder, unlike one set by a call, which is used as given.
  PlatStoreSetLocation(nullptr);
  setenv("XDG_CONFIG_HOME", PlatTestStoreFolder().c_str(), 1);
  EXPECT_EQ(std::string(PlatStoreFilePath()), PlatTestStoreFolder() + "/Brindlewood/registry.reg");
  // A relative XDG_CONFIG_HOME is passed over, and the path falls back to .config under HOME.
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(std::string(PlatStoreFilePath()), "/home/someone/.config/Brindlewood/registry.reg");
  setenv("HOME", home.c_str(), 1);
  // Unset and empty are different states, so a variable that was not there is removed again.
  if (oldConfig) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TEST(RegistryStore, ModuleFileNameIsThisProgram) {
  char16_t path[261];
  int length = PlatModuleFileName(nullptr, path, 261);
  ASSERT_GT(length, 0);
  std::u16string name(path, size_t(length));
  // Ties the test to the name of its program: renaming the executable so that it no longer
  // contains test_store fails here.
  EXPECT_NE(name.find(u"test_store"), std::u16string::npos);
  // Three units cannot hold the path; the answer is 0, not a shortened name.
  EXPECT_EQ(PlatModuleFileName(nullptr, path, 3), 0);
}

}  // namespace
