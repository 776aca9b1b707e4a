// What a screen reader is told beyond the panes' text, in the running reader:
// a search hit and Copy's note as announcements, the search pattern as the
// Hebrew letters typed, in reading order, and the index's groups as open or
// closed. Nothing of it while no screen reader listens.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"
#include "settings/stored_values.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "state/reader_types.h"
#include "tests/shell/reader_fixture.h"
#include "tests/shell/search_book.h"

namespace {

// Listening for the test's length only: the other tests run without.
class ScreenReaderSpeech : public ::testing::Test {
 protected:
  void SetUp() override { PlatHeadlessSetScreenReader(true); }
  void TearDown() override { PlatHeadlessSetScreenReader(false); }
};

void SetStoredPattern(const char* pattern) {
  std::memset(Reader.stored.searchString, 0, sizeof Reader.stored.searchString);
  std::memcpy(Reader.stored.searchString, pattern, std::strlen(pattern));
}

PlatWindow Dialog() { return PlatTestForeground(); }

// What the dialog's part 0 (the field's, or the list's) was told.
const AccessiblePart* PartOf(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return nullptr;
  auto it = w->accessible.find(0);
  return it == w->accessible.end() ? nullptr : &it->second;
}

// The search book's lessons are titled "abc" and its records are stored last
// letter first, as the book keeps its Hebrew: "xx" of lesson 7 reads qof qof
// under the title gimel, bet, alef.
TEST_F(ScreenReaderSpeech, ASearchHitIsAnnouncedAsItsLessonsTitleAndTheLineOfTheHit) {
  struct Case {
    const char* what;
    bool listening;
    std::u16string said;
  } const cases[] = {
      {"with a screen reader the hit is spoken", true, u"\u05D2\u05D1\u05D0: \u05E7\u05E7"},
      {"without one nothing is announced", false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatTestReset();
    ResetReaderState();
    PlatHeadlessSetScreenReader(c.listening);
    InstallSearchBook();
    RunReader({[] {
                 SetStoredPattern("xx");
                 PlatTestCommand(CmdSearchAgain);
               },
               [&] {
                 EXPECT_EQ(Reader.stored.lesson, 7);
                 const RecordedAnnouncement said = PlatTestAnnouncement(Reader.windows.main);
                 EXPECT_EQ(said.text, c.said);
                 EXPECT_EQ(said.count, c.listening ? 1u : 0u);
               }});
  }
}

// The note in the bar is spoken as it appears, by the window it stands in.
TEST_F(ScreenReaderSpeech, CopysNoteIsAnnouncedAsItIsShown) {
  RunReader({[] { PlatTestCommand(CmdCopy); },
             [] {
               const std::u16string note = PlatTestBarNote(Reader.windows.bar);
               EXPECT_EQ(note.substr(0, 8), u"Copied: ");
               EXPECT_EQ(PlatTestAnnouncement(Reader.windows.main).text, note);
             }});
}

// Whatever code base and order the field keeps its units in, the screen
// reader reads the letters as typed: alef, bet, gimel, in reading order, the
// caret after them; Backspace takes the last, and the arrow that steps back
// in reading (Right in a field that reads right to left) moves the caret
// back one letter.
TEST_F(ScreenReaderSpeech, ThePatternReadsAsTheHebrewTypedInReadingOrder) {
  struct Case {
    const char* what;
    uint32_t codeBase;
    uint32_t flags;
    unsigned backKey;
  } const cases[] = {
      {"the Unicode font: the field reads right to left", 1488, DefaultFlags, PlatVkRight},
      {"a Latin-1 font's letters", 224, DefaultFlags, PlatVkRight},
      {"a Latin-1 font with Reverse on: the field reads left to right", 224, DefaultFlags | FlagReverse, PlatVkLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatTestReset();
    ResetReaderState();
    PlatHeadlessSetScreenReader(true);
    StoreNumber(u"FontAsciiBase", c.codeBase);
    StoreNumber(u"Flags", c.flags);
    PlatWindow field = nullptr;
    RunReader({[] { PlatTestCommand(CmdSearch); },
               [&] {
                 field = PlatGetDialogItem(Dialog(), PatternFieldId);
                 PlatTestType(u"\u05D0\u05D1\u05D2");
               },
               [&] {
                 const AccessiblePart* told = PartOf(field);
                 ASSERT_NE(told, nullptr);
                 EXPECT_EQ(told->name, u"Search pattern");
                 EXPECT_EQ(told->text, u"\u05D0\u05D1\u05D2");
                 EXPECT_EQ(told->visibleStart, 3) << "the caret after the last letter";
                 PlatTestKey(PlatVkBack);
               },
               [&] {
                 EXPECT_EQ(PartOf(field)->text, u"\u05D0\u05D1");
                 EXPECT_EQ(PartOf(field)->visibleStart, 2);
                 PlatTestKey(c.backKey);
               },
               [&] {
                 EXPECT_EQ(PartOf(field)->visibleStart, 1);
                 PlatTestKey(PlatVkEscape);
               }});
  }
}

// The shipped index opens with its first group open: Left closes it and its
// entries go from the list; Right opens it again and brings entries back (its
// inner groups now closed). The keys of a desktop.
TEST_F(ScreenReaderSpeech, IndexGroupsAreToldOpenOrClosed) {
  PlatHeadlessSetDesktop(true);
  size_t openRows = 0, closedRows = 0;
  RunReader({[] { PlatTestCommand(CmdIndex); },
             [&] {
               const AccessiblePart* list = PartOf(Dialog());
               ASSERT_NE(list, nullptr);
               ASSERT_EQ(list->kinds.size(), list->rows.size());
               openRows = list->rows.size();
               int groups = 0, entries = 0;
               for (PlatListRow kind : list->kinds) (kind == PlatRowItem ? entries : groups) += 1;
               EXPECT_GT(groups, 0);
               EXPECT_GT(entries, 0);
               EXPECT_EQ(list->kinds[0], PlatRowGroupOpen);
               PlatTestKey(PlatVkHome);
             },
             [] { PlatTestKey(PlatVkLeft); },
             [&] {
               const AccessiblePart* list = PartOf(Dialog());
               EXPECT_EQ(list->kinds[0], PlatRowGroupClosed);
               closedRows = list->rows.size();
               EXPECT_LT(closedRows, openRows);
               PlatTestKey(PlatVkRight);
             },
             [&] {
               const AccessiblePart* list = PartOf(Dialog());
               EXPECT_EQ(list->kinds[0], PlatRowGroupOpen);
               EXPECT_GT(list->rows.size(), closedRows);
               PlatTestKey(PlatVkEscape);
             }});
  PlatHeadlessSetDesktop(false);
}

}  // namespace
