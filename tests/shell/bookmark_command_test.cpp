// The Bookmark command as a person uses it: the check mark, the question before
// a removal and its three answers, and the list written to the settings file at
// once, so that a run that never reaches its end keeps it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"
#include "shell/bookmark_command.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"

namespace {

std::string FileText() {
  std::ifstream in(PlatTestStoreFolder() + "/registry.reg", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFileText(const std::string& text) {
  std::ofstream out(PlatTestStoreFolder() + "/registry.reg", std::ios::binary);
  out << text;
}

bool StoredHas(const std::string& line) { return FileText().find(line) != std::string::npos; }

void StoreBookmarks(std::vector<uint16_t> lessons) {
  lessons.push_back(0);
  std::vector<uint8_t> bytes;
  for (uint16_t n : lessons) {
    bytes.push_back(uint8_t(n));
    bytes.push_back(uint8_t(n >> 8));
  }
  WriteSettingBytes(u"Bookmarks", bytes.data(), uint32_t(bytes.size()));
}

bool Checked() { return (PlatTestMenuState(CmdBookmark) & PlatMfChecked) != 0; }
size_t Questions() { return PlatTestMessageBoxes().size(); }

TEST(BookmarkCommand, AddingChecksTheItemAndIsStoredAtOnce) {
  RunReader({[] {
               EXPECT_FALSE(Checked());
               PlatTestCommand(CmdBookmark);
             },
             [] {
               EXPECT_TRUE(Checked());
               EXPECT_EQ(Reader.stored.bookmarks.count, 1);
               EXPECT_TRUE(StoredHas("\"Bookmarks\"=hex:01,00,00,00")) << FileText();
               // Another lesson is not bookmarked; coming back shows the mark again.
               PlatTestCommand(CmdNextLesson);
             },
             [] {
               EXPECT_FALSE(Checked());
               PlatTestCommand(CmdPreviousLesson);
             },
             [] { EXPECT_TRUE(Checked()); }});
  EXPECT_EQ(Questions(), 0u);
}

// Regression: bookmarks were written only at the end of the run, so a crash or
// a kill lost every bookmark made in it.
TEST(BookmarkCommand, ABookmarkSurvivesARunThatNeverEnds) {
  std::string atTheKill;
  RunReader({[] { PlatTestCommand(CmdNextLesson); },  // lesson 3
             [] { PlatTestCommand(CmdBookmark); },
             [&] { atTheKill = FileText(); }});
  // The next start finds the file as the killed run left it.
  PlatTestReset();
  ResetReaderState();
  WriteFileText(atTheKill);
  RunReader({[] {
    EXPECT_EQ(Reader.stored.bookmarks.count, 1);
    ASSERT_NE(Reader.stored.bookmarks.numbers, nullptr);
    EXPECT_EQ(Reader.stored.bookmarks.numbers[0], 3);
  }});
}

TEST(BookmarkCommand, NoKeepsTheBookmark) {
  StoreBookmarks({1});
  PlatTestScriptAnswer(PlatIdNo);
  RunReader({[] { PlatTestCommand(CmdBookmark); },
             [] {
               EXPECT_TRUE(Checked());
               EXPECT_EQ(Reader.stored.bookmarks.count, 1);
               ASSERT_EQ(Questions(), 1u);
               const RecordedMessageBox& box = PlatTestMessageBoxes()[0];
               EXPECT_TRUE(box.text == u"Remove Bookmark?\n\nCancel - Don't ask again");
               EXPECT_TRUE(box.caption == u"Bookmark");
               EXPECT_EQ(box.buttons, unsigned(PlatMbYesNoCancel));
               EXPECT_EQ(box.icon, 0u);
             }});
}

TEST(BookmarkCommand, YesRemovesTheOnlyBookmarkAndStoresTheEmptyList) {
  StoreBookmarks({1});
  PlatTestScriptAnswer(PlatIdYes);
  RunReader({[] { PlatTestCommand(CmdBookmark); },
             [] {
               EXPECT_FALSE(Checked());
               EXPECT_EQ(Reader.stored.bookmarks.count, 0);
               EXPECT_NE(Reader.stored.bookmarks.numbers, nullptr);  // held, empty
               EXPECT_TRUE(StoredHas("\"Bookmarks\"=hex:00,00\n") ||
                           StoredHas("\"Bookmarks\"=hex:00,00\r\n"))
                   << FileText();
             }});
}

TEST(BookmarkCommand, ANumberStoredTwiceIsRemovedTwice) {
  StoreBookmarks({1, 3, 1});
  PlatTestScriptAnswer(PlatIdYes);
  RunReader({[] { PlatTestCommand(CmdBookmark); },
             [] {
               EXPECT_EQ(Reader.stored.bookmarks.count, 1);
               EXPECT_EQ(Reader.stored.bookmarks.numbers[0], 3);
               EXPECT_FALSE(Checked());
             }});
}

TEST(BookmarkCommand, CancelRemovesAndStopsTheQuestionUntilARestart) {
  StoreBookmarks({1});
  PlatTestScriptAnswer(PlatIdCancel);
  RunReader({[] { PlatTestCommand(CmdBookmark); },
             [] {
               EXPECT_EQ(Reader.stored.bookmarks.count, 0);
               EXPECT_FALSE(Checked());
               PlatTestCommand(CmdBookmark);  // added again, no question
             },
             [] {
               EXPECT_TRUE(Checked());
               PlatTestCommand(CmdBookmark);  // removed without asking
             },
             [] {
               EXPECT_FALSE(Checked());
               EXPECT_EQ(Questions(), 1u);
               PlatTestCommand(CmdBookmark);  // bookmarked for the next run
             }});
  PlatTestResetMessageBoxes();
  ResetReaderState();
  PlatTestScriptAnswer(PlatIdNo);
  RunReader({[] { PlatTestCommand(CmdBookmark); },
             [] {
               EXPECT_EQ(Questions(), 1u);  // asked again after the restart
               EXPECT_TRUE(Checked());
             }});
}

// Escape, or the close button, only dismisses the question: the bookmark stays
// (in the settings file too) and the question comes again. Cancel still
// removes and stops it.
TEST(BookmarkCommand, EscapeOnTheQuestionKeepsTheBookmarkAndAsksAgain) {
  StoreBookmarks({1});
  PlatHeadlessHoldMessageBoxes(true);
  RunReader({[] { PlatTestCommand(CmdBookmark); },
             [] {
               ASSERT_EQ(Questions(), 1u);
               PlatTestKey(PlatVkEscape);  // the box is up: Escape answers it
             },
             [] {
               EXPECT_TRUE(Checked());
               EXPECT_EQ(Reader.stored.bookmarks.count, 1);
               EXPECT_EQ(Reader.run.skipRemoveQuestion, 0);
               PlatTestCommand(CmdBookmark);
             },
             [] {
               EXPECT_EQ(Questions(), 2u) << "asked again";
               PlatTestKey(PlatVkEscape);
             }});
  EXPECT_TRUE(StoredHas("\"Bookmarks\"=hex:01,00,00,00"));
}

// The question itself, asked by the shell over the window it is given: what
// each answer means, and that Cancel stops it for the rest of the run.
TEST(BookmarkCommand, EachAnswerToTheQuestion) {
  struct Case {
    int answer;
    bool removed;
    uint16_t skip;
  } cases[] = {
      {PlatIdYes, true, 0},
      {PlatIdNo, false, 0},
      {PlatIdOk, false, 0},  // an answer the box does not offer removes nothing
      {PlatIdCancel, true, 1},
  };
  const PlatWindow owner = reinterpret_cast<PlatWindow>(0x5678);
  for (const Case& c : cases) {
    Reader.run.skipRemoveQuestion = 0;
    PlatTestResetMessageBoxes();
    PlatTestScriptAnswer(c.answer);
    EXPECT_EQ(RemovalConfirmed(owner), c.removed) << c.answer;
    EXPECT_EQ(Reader.run.skipRemoveQuestion, c.skip) << c.answer;
    ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
    EXPECT_EQ(PlatTestMessageBoxes()[0].owner, owner);
  }
  PlatTestResetMessageBoxes();
  EXPECT_TRUE(RemovalConfirmed(owner)) << "after Cancel: removed without asking";
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
}

}  // namespace
