// Find All on the search book: the list's rows in book order, with the lower
// pane shown and hidden, each row shown as Search Again shows a hit, F3 stepping
// through the list, and "Not Found!" when nothing is found.

#include "shell/find_all.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "tests/shell/search_book.h"
#include "view/text_view.h"

namespace {

struct Place {
  int lesson, record, at;  // at: the character's place in the record's text
};

// The hit of `place` is what the active pane shows and highlights.
void ExpectShown(const Place& place, int length) {
  const bool lower = place.lesson % 2 == 0;
  const TextView* pane = ActivePane();
  EXPECT_EQ(pane, lower ? Reader.panes.lower : Reader.panes.upper);
  EXPECT_EQ(Reader.stored.lesson, lower ? place.lesson - 1 : place.lesson);
  EXPECT_EQ(PaneBytes(pane), LessonBytes(place.lesson));
  EXPECT_EQ(pane->HighlightStart, WordOffset(place.lesson, place.record) + place.at);
  EXPECT_EQ(pane->HighlightEnd, pane->HighlightStart + length);
}

TEST(FindAll, ListsEveryHitInBookOrderAndShowsEachAsSearchAgainDoes) {
  struct Case {
    const char* why;
    const char* pattern;
    bool lowerPaneShown;
    std::vector<Place> rows;  // empty: "Not Found!"
  } cases[] = {
      {"odd and even lessons, the lower pane shown", "u", true, {{1, 3, 2}, {1, 3, 0}, {2, 4, 0}, {5, 7, 0}, {5, 30, 0}}},
      {"the lower pane hidden: no commentary", "u", false, {{1, 3, 2}, {1, 3, 0}, {5, 7, 0}, {5, 30, 0}}},
      {"a word of the commentaries alone", "ww", true, {{4, 10, 0}, {8, 10, 0}}},
      {"the commentaries' word with the lower pane hidden", "ww", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    PlatTestReset();
    InstallSearchBook();
    StoreNumber(u"Lesson", 3);
    if (!c.lowerPaneShown) StoreNumber(u"BottomSection", BottomNone);
    const int length = int(std::strlen(c.pattern));
    Steps steps = {[&] {
                     SetPattern(c.pattern);
                     PlatTestCommand(CmdFindAll);
                   },
                   [&] {
                     ASSERT_EQ(FindAllCount(), int32_t(c.rows.size()));
                     for (size_t i = 0; i < c.rows.size(); ++i) {
                       const FoundRow row = FindAllRow(int32_t(i));
                       EXPECT_EQ(row.lesson, c.rows[i].lesson) << "row " << i;
                       EXPECT_EQ(row.last - row.length + 1,
                                 WordOffset(c.rows[i].lesson, c.rows[i].record) + c.rows[i].at)
                           << "row " << i;
                     }
                   }};
    // Each row chosen from the last up, then F3 from the top: every hit shown
    // as Search Again shows one.
    for (size_t i = c.rows.size(); i-- > 0;) {
      steps.push_back([i] { ShowFindAllRow(Reader.windows.main, int32_t(i)); });
      steps.push_back([&c, i, length] { ExpectShown(c.rows[i], length); });
    }
    if (!c.rows.empty()) {
      steps.push_back([] { PlatTestCommand(CmdSearchAgain); });
      steps.push_back([&c, length] { ExpectShown(c.rows.size() > 1 ? c.rows[1] : c.rows[0], length); });
    }
    RunReader(steps);
    const bool notFound = !PlatTestMessageBoxes().empty() && PlatTestMessageBoxes().back().text == u"Not Found!";
    EXPECT_EQ(notFound, c.rows.empty());
  }
}

TEST(FindAll, TheListClosedF3SearchesAgainAsBefore) {
  InstallSearchBook();
  StoreNumber(u"Lesson", 1);
  RunReader({[] {
               SetPattern("u");
               PlatTestCommand(CmdFindAll);
             },
             [] {
               ASSERT_NE(FindAllWindow(), nullptr);
               PlatDestroyWindow(FindAllWindow());
               PlatTestCommand(CmdSearchAgain);
             },
             [] {
               EXPECT_EQ(FindAllWindow(), nullptr);
               ExpectShown({1, 3, 2}, 1);
             }});
}

// The search dialog's Find All button once opened the list while the dialog
// still stood; the dialog's end then brought the reader's window back to the
// front and gave it the keyboard, over the list it had just opened.
TEST(FindAll, FindAllButtonListIsInFrontAfterTheSearchDialogCloses) {
  PlatHeadlessSetDesktop(true);
  PlatHeadlessRequireWindowSize(480, 640);
  InstallSearchBook();
  RunReader({[] {
               SetPattern("u");
               PlatTestCommand(CmdSearch);
             },
             [] { PlatTestClick(FindAllButtonId); },
             [] {
               ASSERT_NE(FindAllWindow(), nullptr);
               EXPECT_EQ(PlatGetForegroundWindow(), FindAllWindow());
               EXPECT_EQ(PlatGetParent(PlatGetFocus()), FindAllWindow()) << "the keyboard is not in the list";
             }});
}

// On a desktop the search dialog's check boxes store the options, which
// Search Again and Find All then search with; its Find All button lists the
// hits of the field's pattern.
TEST(FindAll, TheSearchDialogsBoxesStoreTheOptionsAndItsButtonListsTheHits) {
  PlatHeadlessSetDesktop(true);
  PlatHeadlessRequireWindowSize(480, 640);
  InstallSearchBook();
  StoreNumber(u"Lesson", 1);
  RunReader({[] {
               SetPattern("u");
               PlatTestCommand(CmdSearch);
             },
             [] { PlatTestClick(FindAllButtonId); },
             [] {
               EXPECT_EQ(FindAllCount(), 5);
               PlatDestroyWindow(FindAllWindow());
               PlatTestCommand(CmdSearch);
             },
             [] {
               PlatWindow dialog = PlatTestForeground();
               ASSERT_TRUE(PlatIsWindowVisible(PlatGetDialogItem(dialog, FinalLettersBoxId)));
               PlatTestClick(FinalLettersBoxId);
             },
             [] {
               EXPECT_EQ(Reader.stored.finalLettersMatch, 1);
               EXPECT_EQ(Reader.stored.fullOrDefectiveSpelling, 0);
               PlatTestClick(PlatIdCancel);
             },
             [] {
               // "vwx" reads qof, tsadi, final tsadi: a normal tsadi at its end
               // finds it with the final letters as normal ones.
               SetPattern("wwx");
               PlatTestCommand(CmdSearchAgain);
             },
             [] { ExpectShown({9, 12, 0}, 3); }});
  EXPECT_EQ(StoredNumber(u"FinalLettersMatch"), 1u);
  // Never set, the other option is not written: the file stays as it was.
  EXPECT_EQ(StoredNumber(u"FullOrDefectiveSpelling", 7), 7u);
}

}  // namespace

// On a desktop the list opens beside the main window where it stands now,
// whole on the screen: right of the window where there is room, else left of
// it, else over it at the screen's right edge; raised where its bottom would
// pass the screen's; never larger than the screen.
TEST(FindAll, TheListOpensBesideTheWindowWhereItStandsAndWhollyOnTheScreen) {
  struct Case {
    const char* why;
    int32_t screenWidth, screenHeight;
    int32_t windowLeft, windowTop;  // where the main window (240 x 294) was moved
    PlatRect list;
  } cases[] = {
      {"room on the right: right of the window, level with its top", 800, 600, 0, 0, {244, 0, 684, 480}},
      {"no room on the right: left of it", 800, 600, 560, 40, {116, 40, 556, 520}},
      {"near the screen's bottom: raised until its bottom is on the screen", 800, 600, 560, 306, {116, 120, 556, 600}},
      {"room on neither side: over it at the screen's right edge", 800, 600, 300, 50, {360, 50, 800, 530}},
      {"partly off the top left: right of it, its top on the screen", 800, 600, -100, -100, {144, 0, 584, 480}},
      {"a screen smaller than the list: the whole screen", 400, 300, 0, 0, {0, 0, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    PlatTestReset();
    PlatHeadlessSetDesktop(true);
    PlatHeadlessSetTaskBar(false);
    PlatHeadlessSetRealScreen(c.screenWidth, c.screenHeight);
    InstallSearchBook();
    StoreNumber(u"Lesson", 1);
    PlatRect list{};
    RunReader({[&] {
                 PlatMoveWindow(Reader.windows.main, c.windowLeft, c.windowTop, 240, 294, false);
                 SetPattern("u");
                 PlatTestCommand(CmdFindAll);
               },
               [&] {
                 ASSERT_NE(FindAllWindow(), nullptr);
                 PlatGetWindowRect(FindAllWindow(), &list);
               }});
    EXPECT_EQ(list.left, c.list.left);
    EXPECT_EQ(list.top, c.list.top);
    EXPECT_EQ(list.right, c.list.right);
    EXPECT_EQ(list.bottom, c.list.bottom);
  }
}
