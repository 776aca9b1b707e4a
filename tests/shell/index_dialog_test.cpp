// The "Choose Section" dialog run from the Index command, as a person uses it:
// taps on rows, keys, the dialog's scroll bar, OK, Cancel and size changes, on a
// small index of known geometry drawn with the test face.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/content_resource.h"
#include "index/index_highlight.h"
#include "index/index_list.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"
#include "shell/index_dialog.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "tests/support/entry_fixture.h"

namespace {

constexpr uint8_t Shown = 0x81, ShownOpen = 0xC1, Hidden = 0x01;

// G1 (open) > L1, L3, G2 (closed, further in) > L2, L4; a row with neither id
// bit; G3 (open) > L5 .. L10. Twelve rows shown, every row 16 pixels high.
// Level-0 rows end at the list's right edge, so their icons stand in the strip
// kept for the scroll bar; G2 stands far enough in to be tapped right of its
// icon.
const std::vector<FixtureEntry> kIndex = {
    {0x8001, ShownOpen, 0, "abc"}, {0x4001, Shown, 1, "de"},  {0x4003, Shown, 1, "fg"},
    {0x8002, Shown, 2, "hi"},      {0x4002, Hidden, 3, "jk"}, {0x4004, Hidden, 3, "lm"},
    {0x0009, Shown, 0, "no"},      {0x8003, ShownOpen, 0, "pq"}, {0x4005, Shown, 1, "rs"},
    {0x4006, Shown, 1, "tu"},      {0x4007, Shown, 1, "vw"},  {0x4008, Shown, 1, "xy"},
    {0x4009, Shown, 1, "za"},      {0x400A, Shown, 1, "bc"},
};
constexpr int32_t RowHeight = 16;

void UseTestFace() {
  FontSpec& font = Reader.stored.readingFont;
  font = {};
  std::u16string(PLAT_TEST_FACE_NAME).copy(font.FaceName, 31);
  font.Size = RowHeight;
  font.CodeBase = 1488;
}

IndexList* List() { return IndexDialogState.List; }
PlatWindow Dialog() { return IndexDialogState.Dialog; }
bool DialogOpen() { return PlatIsWindow(Dialog()) && PlatTestForeground() == Dialog(); }

const IndexRow* RowOf(uint16_t id) {
  for (int i = 0; i < List()->RowCount; ++i) {
    if (List()->Rows[i].id == id) return &List()->Rows[i];
  }
  return nullptr;
}

// The top of the row of `id` on the page, or -1 when it is not drawn.
int32_t RowTop(uint16_t id) {
  int32_t y = List()->Top;
  uint32_t passed = 0;
  for (int i = 0; i < List()->RowCount; ++i) {
    const IndexRow& row = List()->Rows[i];
    if (!IsShown(row)) continue;
    if (passed++ < List()->TopRow) continue;
    if (row.id == id) return y;
    y += row.height;
  }
  return -1;
}

// A tap on the row of `id`, `dx` pixels right of its text's left edge.
void TapRow(uint16_t id, int32_t dx) {
  PlatTestTap(RowOf(id)->x + dx, RowTop(id) + RowHeight / 2);
}
// A tap `dx` pixels right of the row's text's right end.
void TapRightOf(uint16_t id, int32_t dx) { TapRow(id, RowOf(id)->width + dx); }

bool IsRowShown(uint16_t id) { return IsShown(*RowOf(id)); }
bool IsRowOpen(uint16_t id) { return (RowOf(id)->state & EntryOpen) != 0; }

PlatScrollInfo ScrollBar() {
  PlatScrollInfo info{};
  info.mask = PlatSifAll;
  PlatGetScrollInfo(Dialog(), PlatSbVertical, &info);
  return info;
}

void Scroll(unsigned code, int32_t position = 0) { PlatTestScroll(Dialog(), code, position); }
// Four rows to a page: MaxTopRow is 12 - 4 = 8.
void MakeSmall() { PlatTestResize(240, 4 * RowHeight); }

// The steps that open the dialog on the fixture index, then `acts`.
Steps OpenedOnTheFixture(const std::vector<std::function<void()>>& acts) {
  InstallContent(IndexLessonNumber, EntryBytes(kIndex));
  Steps steps = {[] {
    UseTestFace();
    PlatTestCommand(CmdIndex);
  }};
  steps.push_back([] { ASSERT_TRUE(DialogOpen()); });
  for (const auto& act : acts) steps.push_back(act);
  return steps;
}

struct DialogCase {
  const char* name;
  std::vector<std::function<void()>> acts;  // each when the dialog has settled
  int result;                               // IndexDialogState.Result; -1: still open
  std::function<void()> check;              // while open, or after the dialog ended
  uint16_t lessonAfter;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class IndexDialogCases : public testing::TestWithParam<DialogCase> {};

TEST_P(IndexDialogCases, Run) {
  const DialogCase& c = GetParam();
  Steps steps = OpenedOnTheFixture(c.acts);
  steps.push_back([&c] {
    if (c.result < 0) {
      EXPECT_TRUE(DialogOpen());
      EXPECT_EQ(IndexDialogState.Result, 1);
      if (c.check) c.check();
      PlatTestCommand(PlatIdCancel);
    } else {
      EXPECT_FALSE(PlatIsWindow(Dialog()));
      EXPECT_EQ(IndexDialogState.Result, c.result);
      if (c.check) c.check();
    }
  });
  steps.push_back([&c] { EXPECT_EQ(Reader.stored.lesson, c.lessonAfter); });
  RunReader(steps);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, IndexDialogCases,
    testing::Values(
        DialogCase{"CancelGivesZeroAndKeepsTheLesson", {[] { PlatTestCommand(PlatIdCancel); }}, 0,
                   nullptr, 1},
        DialogCase{"EscapeCancels", {[] { PlatTestKey(PlatVkEscape); }}, 0, nullptr, 1},
        DialogCase{"OkGivesTheCurrentLesson", {[] { PlatTestCommand(PlatIdOk); }}, 1, nullptr, 1},
        DialogCase{"TapOnALessonChoosesAndShowsIt", {[] { TapRow(0x4003, 1); }}, 3, nullptr, 3},
        DialogCase{"TapUpTo13PixelsRightOfTheTextIsOnTheRow", {[] { TapRightOf(0x4003, 13); }}, 3,
                   nullptr, 3},
        DialogCase{"TapLeftOfTheTextDoesNothing", {[] { TapRow(0x4003, -1); }}, -1,
                   [] { EXPECT_EQ(List()->VisibleRows, 12); }, 1},
        DialogCase{"TapOnAGroupsTextClosesIt",
                   {[] { TapRow(0x8001, 1); }},
                   -1,
                   [] {
                     EXPECT_FALSE(IsRowOpen(0x8001));
                     EXPECT_FALSE(IsRowShown(0x4001));
                     EXPECT_FALSE(IsRowShown(0x4003));
                     EXPECT_FALSE(IsRowShown(0x8002));
                     EXPECT_EQ(List()->VisibleRows, 9);
                   },
                   1},
        DialogCase{"TapRightOfAGroupsIconOpensIt",
                   {[] { TapRightOf(0x8002, 20); }},
                   -1,
                   [] {
                     EXPECT_TRUE(IsRowOpen(0x8002));
                     EXPECT_TRUE(IsRowShown(0x4002));
                     EXPECT_TRUE(IsRowShown(0x4004));
                     EXPECT_EQ(List()->VisibleRows, 14);
                   },
                   1},
        DialogCase{"OpenedGroupsLessonIsChosenByATap",
                   {[] { TapRow(0x8002, 1); }, [] { TapRow(0x4004, 1); }}, 4, nullptr, 4},
        DialogCase{"RowWithNeitherBitIsToggledNotChosen", {[] { TapRow(0x0009, 1); }}, -1,
                   [] { EXPECT_EQ(List()->VisibleRows, 12); }, 1},
        DialogCase{"TapBelowTheLastRowChangesNothing",
                   {[] { PlatTestTap(100, 12 * RowHeight + 5); }}, -1,
                   [] { EXPECT_EQ(List()->VisibleRows, 12); }, 1},
        DialogCase{"ThumbDraggedToFive",
                   {MakeSmall, [] { Scroll(PlatSbThumbTrack, 5); }}, -1,
                   [] {
                     EXPECT_EQ(List()->MaxTopRow, 8);
                     EXPECT_EQ(List()->TopRow, 5);
                     EXPECT_EQ(ScrollBar().position, 5);
                     EXPECT_EQ(ScrollBar().max, 8);
                   },
                   1},
        DialogCase{"ScrollCode7MovesOneRowDown", {MakeSmall, [] { Scroll(PlatSbBottom); }}, -1,
                   [] { EXPECT_EQ(List()->TopRow, 1); }, 1},
        DialogCase{"TheBarPagesByTheRowsDrawn", {MakeSmall, [] { Scroll(PlatSbPageDown); }}, -1,
                   [] {
                     EXPECT_EQ(List()->PageRows, 4);
                     EXPECT_EQ(List()->TopRow, 4);
                   },
                   1},
        DialogCase{"TheWheelMovesThreeRowsANotch", {MakeSmall, [] { PlatTestWheel(100, 20, -120); }}, -1,
                   [] {
                     EXPECT_EQ(List()->TopRow, 3);
                     EXPECT_EQ(ScrollBar().position, 3);
                   },
                   1},
        DialogCase{"PageKeysMoveOneRow",
                   {MakeSmall, [] { PlatTestKey(PlatVkNext); }, [] { PlatTestKey(PlatVkNext); },
                    [] { PlatTestKey(PlatVkPrior); }},
                   -1, [] { EXPECT_EQ(List()->TopRow, 1); }, 1},
        DialogCase{"LineDownAtTheEndStaysThere",
                   {MakeSmall, [] { Scroll(PlatSbThumbPosition, 8); }, [] { Scroll(PlatSbLineDown); }},
                   -1, [] { EXPECT_EQ(List()->TopRow, 8); }, 1},
        DialogCase{"ASizeChangeKeepsTheOpenedGroups",
                   {[] { TapRow(0x8002, 1); }, [] { TapRow(0x8003, 1); }, MakeSmall,
                    [] { PlatTestResize(240, 200); }},
                   -1,
                   [] {
                     EXPECT_TRUE(IsRowOpen(0x8002));
                     EXPECT_TRUE(IsRowShown(0x4004));
                     // The group the user closed comes back from its entries' own bits.
                     EXPECT_TRUE(IsRowShown(0x4005));
                     EXPECT_EQ(List()->Width, 240 - PlatGetSystemMetrics(PlatSmCxVScroll));
                     EXPECT_EQ(List()->Height, 200);
                   },
                   1},
        DialogCase{"AListThatFitsIsScrolledToItsTop",
                   {MakeSmall, [] { Scroll(PlatSbThumbPosition, 6); }, [] { PlatTestResize(240, 280); }},
                   -1,
                   [] {
                     EXPECT_EQ(List()->MaxTopRow, 0);
                     EXPECT_EQ(List()->TopRow, 0);
                   },
                   1}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// The current lesson inside a closed group is shown, with the way to it.
TEST(IndexDialog, OpensWithTheCurrentLessonRevealed) {
  InstallContent(IndexLessonNumber, EntryBytes(kIndex));
  StoreNumber(u"Lesson", 4);  // the commentary current, as a chosen L4 leaves it
  RunReader({[] {
               UseTestFace();
               PlatTestCommand(CmdIndex);
             },
             [] {
               EXPECT_TRUE(IsRowShown(0x4004));
               EXPECT_FALSE(IsRowShown(0x4002));
               EXPECT_FALSE(IsRowOpen(0x8002));
               PlatTestCommand(PlatIdOk);
             },
             [] { EXPECT_EQ(IndexDialogState.Result, 4); }});
}

// Command 107 runs the same dialog; a second start with the reader in front
// sends command 119.
TEST(IndexDialog, CommandWithoutAMenuItemOpensItToo) {
  RunReader({[] { PlatTestCommand(CmdChooseSection); },
             [] {
               EXPECT_TRUE(DialogOpen());
               std::u16string title = PlatTestWindowText(Dialog());
               EXPECT_TRUE(title == u"Choose Section");
               PlatTestCommand(PlatIdCancel);
             }});
}

// Regression: the platform's default paint handling ran twice and dropped the
// repaint that erasing the background asks for, so the dialog stayed blank.
TEST(IndexDialog, TheOpenedDialogShowsItsRowsAndIcons) {
  InstallContent(IndexLessonNumber, EntryBytes(kIndex));
  RunReader({[] {
               UseTestFace();
               PlatTestCommand(CmdIndex);
             },
             [] {
               const PlatTestImage image = PlatTestWindowImage(Dialog());
               const IndexRow& l1 = *RowOf(0x4001);
               const int32_t top = RowTop(0x4001);
               // The first letter's ink box, and the page icon's frame 4 pixels
               // right of the text.
               EXPECT_NE(image.At(l1.x + 2, top + 8), 0xFFFFFFu);
               EXPECT_EQ(image.At(l1.x + l1.width + 4 + 1, top + 3 + 1), 0x000000u);
               EXPECT_EQ(image.At(l1.x + l1.width + 2, top + 8), 0xFFFFFFu);
               PlatTestCommand(PlatIdCancel);
             }});
}

TEST(IndexDialog, AnIndexThatCannotBeLoadedLeavesABlankListThatStillCloses) {
  PlatTestHideResource(PlatResRawData, ContentResourceBase + IndexLessonNumber);
  RunReader({[] { PlatTestCommand(CmdIndex); },
             [] {
               ASSERT_TRUE(DialogOpen());
               EXPECT_EQ(List()->RowCount, 0);
               PlatTestTap(100, 20);
               PlatTestCommand(PlatIdOk);
             },
             [] {
               EXPECT_FALSE(PlatIsWindow(Dialog()));
               EXPECT_EQ(Reader.stored.lesson, 1);
             }});
}

// --- the bookmark group at the head of the list

constexpr uint16_t BookmarkGroupId = 0x8877;

void StoreBookmarks(std::vector<uint16_t> lessons) {
  lessons.push_back(0);
  std::vector<uint8_t> bytes;
  for (uint16_t n : lessons) {
    bytes.push_back(uint8_t(n));
    bytes.push_back(uint8_t(n >> 8));
  }
  WriteSettingBytes(u"Bookmarks", bytes.data(), uint32_t(bytes.size()));
}

std::vector<uint16_t> RowIds() {
  std::vector<uint16_t> ids;
  for (int i = 0; i < List()->RowCount; ++i) ids.push_back(List()->Rows[i].id);
  return ids;
}

TEST(IndexDialogBookmarks, BookmarksAreListedFirstInTheOrderMadeAndOpenTheirLesson) {
  InstallContent(IndexLessonNumber, EntryBytes(kIndex));
  RunReader({[] {
               UseTestFace();
               PlatTestCommand(CmdNextLesson);
             },
             [] { PlatTestCommand(CmdNextLesson); },  // lesson 5
             [] { PlatTestCommand(CmdBookmark); },
             [] { PlatTestCommand(CmdPreviousLesson); },
             [] { PlatTestCommand(CmdPreviousLesson); },  // lesson 1
             [] { PlatTestCommand(CmdBookmark); },
             [] { PlatTestCommand(CmdIndex); },
             [] {
               const std::vector<uint16_t> ids = RowIds();
               ASSERT_GE(ids.size(), 3u);
               EXPECT_EQ(ids[0], BookmarkGroupId);
               EXPECT_EQ(ids[1], 0x4005);
               EXPECT_EQ(ids[2], 0x4001);
               // Bookmarks stand at level 2, in from lesson 5's own entry.
               EXPECT_EQ(RowIndent(List(), List()->Rows[1]), 2 * 13);
               PlatTestTap(List()->Rows[1].x + 1, RowHeight + RowHeight / 2);
             },
             [] {
               EXPECT_EQ(IndexDialogState.Result, 5);
               EXPECT_EQ(Reader.stored.lesson, 5);
             }});
}

TEST(IndexDialogBookmarks, ABookmarkWithoutAnIndexEntryLeavesTheHeaderAlone) {
  InstallContent(IndexLessonNumber,
                 EntryBytes({{0x8001, ShownOpen, 0, "abc"}, {0x4001, Shown, 1, "de"}}));
  StoreBookmarks({3});
  RunReader({[] { PlatTestCommand(CmdIndex); },
             [] {
               EXPECT_EQ(RowIds(), (std::vector<uint16_t>{BookmarkGroupId, 0x8001, 0x4001}));
               PlatTestCommand(PlatIdCancel);
             }});
}

TEST(IndexDialogBookmarks, RemovingTheOnlyBookmarkLeavesNoGroup) {
  InstallContent(IndexLessonNumber, EntryBytes(kIndex));
  StoreBookmarks({1});
  PlatTestScriptAnswer(PlatIdYes);
  RunReader({[] { PlatTestCommand(CmdBookmark); },
             [] { PlatTestCommand(CmdIndex); },
             [] {
               EXPECT_EQ(RowIds().front(), 0x8001);
               PlatTestCommand(PlatIdCancel);
             }});
}

// On a desktop the keys drive a highlight over the list, which starts on the
// current section: each case runs its keys (and taps) on the fixture index with
// lesson 1 current, then checks the highlighted entry and the list.
uint16_t HighlightedId() {
  for (int i = 0; i < List()->RowCount; ++i) {
    if (IsHighlighted(List(), i)) return List()->Rows[i].id;
  }
  return 0;
}

void Key(unsigned key) { PlatTestKey(key); }

struct KeyCase {
  const char* name;
  std::vector<std::function<void()>> acts;
  uint16_t highlighted;             // the entry highlighted after the acts (dialog open)
  int result;                       // -1: still open; else IndexDialogState.Result
  std::function<void()> check;      // more, while open
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class IndexKeyCases : public testing::TestWithParam<KeyCase> {};

TEST_P(IndexKeyCases, OnADesktop) {
  const KeyCase& c = GetParam();
  PlatHeadlessSetDesktop(true);
  Steps steps = OpenedOnTheFixture(c.acts);
  steps.push_back([&c] {
    if (c.result >= 0) {
      EXPECT_FALSE(PlatIsWindow(Dialog()));
      EXPECT_EQ(IndexDialogState.Result, c.result);
      return;
    }
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(HighlightedId(), c.highlighted);
    if (c.check) c.check();
    PlatTestCommand(PlatIdCancel);
  });
  RunReader(steps);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IndexKeyCases,
    testing::Values(
        KeyCase{"TheHighlightStartsOnTheCurrentSection", {}, 0x4001, -1, nullptr},
        KeyCase{"DownMovesToTheNextShownEntry", {[] { Key(PlatVkDown); }, [] { Key(PlatVkDown); }}, 0x8002,
                -1, nullptr},
        KeyCase{"DownPassesTheRowsOfAClosedGroup",
                {[] { Key(PlatVkDown); }, [] { Key(PlatVkDown); }, [] { Key(PlatVkDown); }}, 0x0009, -1, nullptr},
        KeyCase{"RightOpensTheHighlightedGroupAndDownEntersIt",
                {[] { Key(PlatVkDown); }, [] { Key(PlatVkDown); }, [] { Key(PlatVkRight); },
                 [] { Key(PlatVkDown); }},
                0x4002, -1, [] { EXPECT_TRUE(IsRowOpen(0x8002)); }},
        KeyCase{"LeftInsideAGroupGoesToItsGroupAndLeftAgainClosesIt",
                {[] { Key(PlatVkLeft); }, [] { Key(PlatVkLeft); }}, 0x8001, -1,
                [] {
                  EXPECT_FALSE(IsRowOpen(0x8001));
                  EXPECT_EQ(List()->VisibleRows, 9);
                }},
        KeyCase{"PlusAndMinusOpenAndCloseAsRightAndLeftDo",
                {[] { Key(PlatVkDown); }, [] { Key(PlatVkDown); }, [] { PlatTestType(u"+"); },
                 [] { EXPECT_TRUE(IsRowOpen(0x8002)); }, [] { PlatTestType(u"-"); }},
                0x8002, -1, [] { EXPECT_FALSE(IsRowOpen(0x8002)); }},
        KeyCase{"EnterChoosesTheHighlightedLesson", {[] { Key(PlatVkDown); }, [] { Key(PlatVkReturn); }}, 0, 3,
                nullptr},
        KeyCase{"EnterOnAGroupOpensOrClosesIt", {[] { Key(PlatVkUp); }, [] { Key(PlatVkReturn); }}, 0x8001, -1,
                [] { EXPECT_FALSE(IsRowOpen(0x8001)); }},
        KeyCase{"EndAndHomeGoToTheEnds", {[] { Key(PlatVkEnd); }, [] { EXPECT_EQ(HighlightedId(), 0x400A); },
                                          [] { Key(PlatVkHome); }},
                0x8001, -1, nullptr},
        KeyCase{"PageDownMovesAPageAndKeepsTheHighlightInView", {MakeSmall, [] { Key(PlatVkNext); }}, 0x0009, -1,
                [] { EXPECT_EQ(List()->TopRow, 1); }},
        KeyCase{"ATapMovesTheHighlightWithoutChoosing", {[] { TapRow(0x4003, -1); }}, 0x4003, -1, nullptr},
        KeyCase{"ANewSizeKeepsTheHighlightInView", {[] { Key(PlatVkEnd); }, MakeSmall}, 0x400A, -1,
                [] { EXPECT_EQ(List()->TopRow, List()->MaxTopRow); }}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
