// Memory running out anywhere in a run: each allocation of start-up, a lesson
// step, Bookmark, copying and the index, search and font dialogs
// is made to fail once, in a run of its own. The reader must end
// cleanly, leak nothing and keep every setting the user had. The exit save takes
// nothing from the heap, so memory running out cannot keep it from saving.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// fontconfig keeps its caches where the leak check mid-run cannot see them; they
// are not the reader's, and it frees them at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace {

constexpr uint32_t kLesson = 5;
constexpr uint32_t kFontSize = 18;
constexpr uint32_t kFlags = 0x51140040;
constexpr uint32_t kBottom = 13;
const uint8_t kBookmarks[] = {3, 0, 9, 0, 0, 0};

void StoreUsersSettings() {
  WriteSettingString(u"FontName", PLAT_TEST_FACE_NAME);
  StoreNumber(u"FontSize", kFontSize);
  StoreNumber(u"Lesson", kLesson);
  StoreNumber(u"Flags", kFlags);
  StoreNumber(u"BottomSection", kBottom);
  WriteSettingBytes(u"Bookmarks", kBookmarks, sizeof kBookmarks);
}

std::vector<uint8_t> StoredBookmarks() {
  uint32_t size = 0;
  uint8_t* bytes = ReadSettingBytesSized(u"Bookmarks", nullptr, &size);
  std::vector<uint8_t> out(bytes, bytes + (bytes ? size : 0));
  PlatFree(bytes);
  return out;
}

using Bytes = std::vector<uint8_t>;
const Bytes kStoredBookmarks(kBookmarks, kBookmarks + sizeof kBookmarks);

// A phase of the run: start-up (no actions), or steps of the run, each taken
// when the reader (or the dialog the one before opened) waits for input.
struct Phase {
  const char* name;
  Steps actions;                  // none: start-up, before the first step
  std::vector<uint32_t> lessons;  // what "Lesson" may hold afterwards
  std::vector<Bytes> bookmarks = {kStoredBookmarks};  // what "Bookmarks" may hold
};

// Runs the reader with the phase's allocation number `fail` made to fail (-1:
// none). Returns how many allocations the phase made.
long RunPhase(const Phase& phase, int fail) {
  PlatTestReset();
  ResetReaderState();
  StoreUsersSettings();
  long before = PlatTestAllocations(), after = -1;
  Steps steps;
  if (phase.actions.empty() && fail >= 0) PlatTestFailAllocation(fail);
  for (size_t at = 0; at < phase.actions.size(); ++at) {
    steps.push_back([&, at] {
      if (at == 0) {
        before = PlatTestAllocations();
        if (fail >= 0) PlatTestFailAllocation(fail);
      }
      phase.actions[at]();
    });
  }
  steps.push_back([&] { after = PlatTestAllocations(); });
  EXPECT_EQ(RunReader(steps), 0);
  // A phase that ended the run (the exit, or memory running out) lasted to its end.
  if (after < 0) after = PlatTestAllocations();
  return after - before;
}

void ExpectNothingLost(const Phase& phase, int fail) {
  SCOPED_TRACE(std::string(phase.name) + ", allocation " + std::to_string(fail));
  // A failure planned past the phase's last allocation must not hit the checks.
  PlatTestResetHeap();
  // A dialog's own loop passes the quit on to the reader's, so it may count twice.
  EXPECT_GE(PlatTestQuitRequests(), 1) << "the run ended";
  char16_t* face = ReadSettingString(u"FontName");
  EXPECT_TRUE(face && std::u16string(face) == PLAT_TEST_FACE_NAME);
  PlatFree(face);
  EXPECT_EQ(StoredNumber(u"FontSize"), kFontSize);
  EXPECT_EQ(StoredNumber(u"Flags"), kFlags);
  EXPECT_EQ(StoredNumber(u"BottomSection"), kBottom);
  uint32_t lesson = StoredNumber(u"Lesson");
  EXPECT_NE(std::find(phase.lessons.begin(), phase.lessons.end(), lesson), phase.lessons.end()) << lesson;
  Bytes marks = StoredBookmarks();
  EXPECT_NE(std::find(phase.bookmarks.begin(), phase.bookmarks.end(), marks), phase.bookmarks.end());
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaked";
#endif
}

TEST(AllocationFailure, TheExitSaveNeedsNoHeap) {
  const Phase exit = {"the exit save", {[] { PlatTestCommand(CmdExit); }}, {kLesson}};
  EXPECT_EQ(RunPhase(exit, -1), 0);
  ExpectNothingLost(exit, -1);
}

TEST(AllocationFailure, EachAllocationOfStartUpACommandOrADialogFailsOnceWithoutLoss) {
  const Bytes withLesson = {3, 0, 9, 0, uint8_t(kLesson), 0, 0, 0};
  const std::vector<Phase> phases = {
      {"start-up", {}, {kLesson}},
      {"a lesson step", {[] { PlatTestCommand(CmdNextLesson); }}, {kLesson, kLesson + 2}},
      {"Bookmark", {[] { PlatTestCommand(CmdBookmark); }}, {kLesson}, {kStoredBookmarks, withLesson}},
      {"the index dialog", {[] { PlatTestCommand(CmdIndex); }, [] { PlatTestKey(PlatVkEscape); }}, {kLesson}},
      {"the search dialog", {[] { PlatTestCommand(CmdSearch); }, [] { PlatTestKey(PlatVkEscape); }}, {kLesson}},
      {"the font dialog", {[] { PlatTestCommand(CmdFont); }, [] { PlatTestKey(PlatVkEscape); }}, {kLesson}},
      {"copying the lesson", {[] { PlatTestCommand(CmdCopy); }}, {kLesson}},
  };
  for (const Phase& phase : phases) {
    // The count comes from a run without a failure; start-up counts everything
    // up to the first step.
    long count = RunPhase(phase, -1);
    ExpectNothingLost(phase, -1);
    ASSERT_GT(count, 0) << phase.name << " makes no allocation to fail";
    for (int fail = 0; fail < count; ++fail) {
      RunPhase(phase, fail);
      ExpectNothingLost(phase, fail);
    }
  }
}

}  // namespace
