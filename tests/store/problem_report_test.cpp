// Problems with the settings file reach the person through the installed
// shower (the desktop's message box) as well as standard error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/problem_report.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/support/registry_file.h"

namespace {

// Global because the showers below are lambdas without captures; SetUp empties it so that no test
// sees another's messages.
std::vector<std::string> g_shown;

class ShownProblems : public testing::Test {
 protected:
  void SetUp() override {
    g_shown.clear();
    PlatSetProblemShower([](const std::string& text) { g_shown.push_back(text); });
  }
  // The shower is global to the platform, so it is taken out again before tests that don't expect
  // one.
  void TearDown() override { PlatSetProblemShower(nullptr); }
};

TEST_F(ShownProblems, ASettingsFileSetAsideIsShownWithItsNewName) {
  // One value that can't be read is enough to set the whole file aside, so the key named in it is
  // not found either.
  WriteRegistryFile("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"N\"=twelve\n");
  testing::internal::CaptureStderr();
  PlatRegKey key = nullptr;
  EXPECT_EQ(PlatRegOpenKey(u"Software\\A", &key), PlatRegNotFound);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(g_shown.size(), 1u);
  // Both ways carry the same text; standard error only adds the program's prefix and a line end.
  EXPECT_EQ(err, "tamrivel: " + g_shown[0] + "\n");
  EXPECT_NE(g_shown[0].find(RegistryFilePath() + ".bad-"), std::string::npos) << g_shown[0];
  EXPECT_NE(g_shown[0].find("default settings"), std::string::npos) << g_shown[0];
}

// Gives the result of the write itself, or -1 when the key could not be opened or made.
int SetNumber(const char16_t* name, uint32_t value) {
  PlatRegKey key = nullptr;
  if (PlatRegCreateKey(u"Software\\A", &key) != PlatRegOk) return -1;
  int result = PlatRegSetValue(key, name, PlatRegDword, &value, sizeof value);
  PlatRegCloseKey(key);
  return result;
}

TEST_F(ShownProblems, ASettingsFileThatCannotBeWrittenIsShownOnceWithItsPath) {
  ASSERT_EQ(SetNumber(u"N", 1), PlatRegOk);
  testing::internal::CaptureStderr();
  // A disk that fills up: the writes at the end of a run fail one after another.
  PlatTestFailNextStoreWrite(PlatTestStoreDiskFull);
  EXPECT_EQ(SetNumber(u"N", 2), PlatRegWriteFailed);
  // The failure is armed for one write only, so it is set again before each. The second one
  // concerns another value but is the same trouble, and stays unshown.
  PlatTestFailNextStoreWrite(PlatTestStoreDiskFull);
  EXPECT_EQ(SetNumber(u"M", 3), PlatRegWriteFailed);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_NE(g_shown[0].find(RegistryFilePath() + " could not be written ("), std::string::npos) << g_shown[0];
  // Once writing works again, a new failure is news again.
  ASSERT_EQ(SetNumber(u"N", 4), PlatRegOk);
  testing::internal::CaptureStderr();
  PlatTestFailNextStoreWrite(PlatTestStoreDiskFull);
  EXPECT_EQ(SetNumber(u"N", 5), PlatRegWriteFailed);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_shown.size(), 2u);
}

TEST_F(ShownProblems, AProblemMetWhileOneIsShownGoesToStandardErrorOnly) {
  // The shower reports a problem from within itself, as a message box that lets other work run
  // might. Showing that one too would call the shower again without end.
  PlatSetProblemShower([](const std::string& text) {
    g_shown.push_back(text);
    PlatReportProblem("second");
  });
  testing::internal::CaptureStderr();
  PlatReportProblem("first");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_shown, std::vector<std::string>{"first"});
  // "first" stands before "second", so a problem is written to standard error before the shower is
  // called.
  EXPECT_EQ(err, "tamrivel: first\ntamrivel: second\n");
}

}  // namespace
