// Moving between lessons, the lower pane's share and the menu marks, driven
// through the main window's commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/main_window.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/text_view.h"

namespace {

// The missing-item value is ruled out before the bit test, so an entry that is not in the menu
// counts as unchecked whatever bits that value has.
bool Checked(int command) {
  uint32_t state = PlatTestMenuState(command);
  return state != PlatMenuItemMissing && (state & PlatMfChecked) != 0;
}

// A small square near the upper pane's top-left corner, clear of its text.
PlatRect MarkInUpperPane() {
  const TextView* upper = Reader.panes.upper;
  return {upper->Left + 2, upper->Top + 2, upper->Left + 8, upper->Top + 8};
}

TEST(Navigation, LessonStepsWrapAtBothEnds) {
  struct Case {
    int from;
    int command;
    int upper;
  } cases[] = {
      {9, CmdNextLesson, 1},     {1, CmdPreviousLesson, 9}, {7, CmdNextLesson, 9},
      {3, CmdPreviousLesson, 1}, {10, CmdNextLesson, 1},    {2, CmdPreviousLesson, 9},
      {4, CmdNextLesson, 6},
  };
  InstallLessons(80);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.command);
    StoreNumber(u"Lesson", uint32_t(c.from));
    StoreNumber(u"LastPosition", 5);
    StoreNumber(u"BottomSectionLastPosition", 4);
    RunReader({[&] { PlatTestCommand(c.command); },
               [&] {
                 EXPECT_EQ(Reader.stored.lesson, c.upper);
                 EXPECT_EQ(PaneBytes(Reader.panes.upper), LessonBytes(c.upper));
                 EXPECT_EQ(PaneBytes(Reader.panes.lower), LessonBytes(c.upper + 1));
                 EXPECT_EQ(Reader.panes.upper->TopLine, 0);
                 EXPECT_EQ(Reader.panes.lower->TopLine, 0);
               }});
  }
}

TEST(Navigation, ArrowKeysChangeTheLesson) {
  RunReader({[] { PlatTestKey(PlatVkRight); },
             [] { EXPECT_EQ(Reader.stored.lesson, 3); },
             [] { PlatTestKey(PlatVkLeft); },
             [] { PlatTestKey(PlatVkLeft); },
             [] { EXPECT_EQ(Reader.stored.lesson, 9); }});
}

TEST(Navigation, ALessonThatCannotBeLoadedIsRolledBackSilently) {
  PlatTestHideResource(PlatResRawData, 1003);
  RunReader({[] { PlatTestCommand(CmdNextLesson); },
             [] {
               EXPECT_EQ(Reader.stored.lesson, 1);
               EXPECT_EQ(PaneBytes(Reader.panes.upper), LessonBytes(1));
               EXPECT_EQ(PaneBytes(Reader.panes.lower), LessonBytes(2));
             }});
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
  EXPECT_EQ(StoredNumber(u"Lesson"), 1u);
}

// The content folder only reports a lesson whose data does not fill it; the
// shell shows the message, once, before the step is rolled back.
TEST(Navigation, ALessonOfBrokenDataShowsTheBufferErrorAndIsRolledBack) {
  // A container whose block promises 5 bytes that its 2 compressed ones cannot give.
  const uint8_t broken[] = {0x00, 0x06, 0, 0, 0, 0, 0x00, 0x02, 0x00, 0x05, 'a', 'b'};
  PlatTestSetResource(PlatResRawData, 1003, broken, sizeof broken);
  RunReader({[] { PlatTestCommand(CmdNextLesson); },
             [] {
               EXPECT_EQ(Reader.stored.lesson, 1);
               EXPECT_EQ(PaneBytes(Reader.panes.upper), LessonBytes(1));
             }});
  ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
  const RecordedMessageBox& box = PlatTestMessageBoxes()[0];
  EXPECT_EQ(box.text, u"UnCompress() buffer error!");
  EXPECT_FALSE(box.hasCaption);
  EXPECT_EQ(box.buttons, unsigned(PlatMbOk));
  EXPECT_EQ(box.owner, nullptr);
}

TEST(Navigation, ChoosingTheShareInEffectDoesNothing) {
  StoreNumber(u"BottomSection", 13);
  RunReader({[] {
               // Mark the upper pane: a repaint would clear the mark.
               PlatRect mark = MarkInUpperPane();
               PlatFillRect(PaneSurface(), &mark, PlatStockBrush(PlatBlackBrush));
             },
             [] { PlatTestCommand(CmdBottomThird); },
             [] {
               const TextView* upper = Reader.panes.upper;
               EXPECT_EQ(SurfacePixel(upper->Left + 4, upper->Top + 4), 0u);
               EXPECT_TRUE(Checked(CmdBottomThird));
             },
             [] { PlatTestCommand(CmdBottomHalf); },
             [] {
               const TextView* upper = Reader.panes.upper;
               EXPECT_NE(SurfacePixel(upper->Left + 4, upper->Top + 4), 0u);
               EXPECT_EQ(Reader.stored.bottomSection, 12);
               EXPECT_TRUE(Checked(CmdBottomHalf));
               EXPECT_FALSE(Checked(CmdBottomThird));
             }});
  EXPECT_EQ(StoredNumber(u"BottomSection"), 12u);
}

TEST(Navigation, EveryShareDividesTheHeight) {
  struct Case {
    int command;
    int share;
  } cases[] = {{CmdBottomQuarter, 14}, {CmdBottomThird, 13}, {CmdBottomHalf, 12}, {CmdBottomTwoThirds, 23}, {CmdBottomThreeQuarters, 34}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    RunReader({[&] { PlatTestCommand(c.command); },
               [&] {
                 const TextView* upper = Reader.panes.upper;
                 const TextView* lower = Reader.panes.lower;
                 EXPECT_EQ(Reader.stored.bottomSection, c.share);
                 // Lower pane: tens over units of the room both panes share, less one.
                 int32_t room = upper->Height + 2 + lower->Height + 1;
                 EXPECT_EQ(lower->Height + 1, room * (c.share / 10) / (c.share % 10));
                 EXPECT_TRUE(Checked(c.command));
               }});
  }
}

TEST(Navigation, ANewShareLeavesNoTraceOfTheOldBand) {
  StoreSharedNumber(u"SurroundingGutter", 4);
  int32_t oldLine = 0, right = 0;
  RunReader({[] { PlatTestCommand(CmdBottomThreeQuarters); },
             [&] {
               oldLine = Reader.panes.lowerBand.top - 3;
               right = Reader.panes.lowerBand.right + 2;  // in the gutter before the scroll bar
               ASSERT_EQ(SurfacePixel(0, oldLine), 0xFF0000u);
               ASSERT_EQ(SurfacePixel(right, oldLine), 0xFF0000u);
             },
             [] { PlatTestCommand(CmdBottomQuarter); },
             [&] {
               EXPECT_NE(SurfacePixel(0, oldLine), 0xFF0000u);
               EXPECT_NE(SurfacePixel(right, oldLine), 0xFF0000u);
               EXPECT_EQ(SurfacePixel(0, Reader.panes.lowerBand.top - 3), 0xFF0000u);
             }});
}

TEST(Navigation, ShareNoneHidesTheLowerPane) {
  int32_t clientHeight = 0;
  RunReader({[] { PlatTestCommand(CmdBottomNone); },
             [&] {
               PlatRect client{};
               PlatGetClientRect(Reader.windows.main, &client);
               clientHeight = client.bottom;
               const TextView* upper = Reader.panes.upper;
               const TextView* lower = Reader.panes.lower;
               int32_t room = client.bottom - 2 * Reader.shared.surroundingGutter - Reader.windows.barHeight;
               EXPECT_EQ(upper->Height, room - 2);
               // Below the visible area (or behind a bar at the bottom).
               EXPECT_GE(lower->Top, upper->Top + upper->Height);
               EXPECT_GE(lower->Top, room);
               EXPECT_TRUE(Checked(CmdBottomNone));
               EXPECT_FALSE(Checked(CmdBottomHalf));
             }});
  EXPECT_GT(clientHeight, 0);
  EXPECT_EQ(StoredNumber(u"BottomSection"), 1u);
}

TEST(Navigation, ReverseTwiceComesBackAndNeverLaysOutAgain) {
  StoreNumber(u"FontAsciiBase", 224);  // where Reverse acts
  RunReader({[] {
               EXPECT_FALSE(Reader.stored.flags & FlagReverse);
               EXPECT_FALSE(Checked(CmdReverse));
             },
             [] {
               // A new layout would clear the highlight.
               Reader.panes.upper->HighlightStart = 2;
               Reader.panes.upper->HighlightEnd = 4;
               PlatTestCommand(CmdReverse);
             },
             [] {
               EXPECT_TRUE(Reader.stored.flags & FlagReverse);
               EXPECT_TRUE(Checked(CmdReverse));
               EXPECT_EQ(Reader.panes.upper->HighlightStart, 2);
               EXPECT_EQ(Reader.panes.upper->HighlightEnd, 4);
             },
             [] { PlatTestCommand(CmdReverse); },
             [] {
               EXPECT_FALSE(Reader.stored.flags & FlagReverse);
               EXPECT_FALSE(Checked(CmdReverse));
             }});
  EXPECT_EQ(StoredNumber(u"Flags"), DefaultFlags);
}

TEST(Navigation, ReverseRepaintsBothPanes) {
  StoreNumber(u"FontAsciiBase", 224);  // where Reverse acts
  RunReader({[] {
               PlatRect mark = MarkInUpperPane();
               PlatFillRect(PaneSurface(), &mark, PlatStockBrush(PlatBlackBrush));
             },
             [] { PlatTestCommand(CmdReverse); },
             [] {
               const TextView* upper = Reader.panes.upper;
               EXPECT_NE(SurfacePixel(upper->Left + 4, upper->Top + 4), 0u);
             }});
}

TEST(Navigation, StoredReverseIsShownByItsMark) {
  StoreNumber(u"Flags", DefaultFlags | FlagReverse);
  RunReader({[] { EXPECT_TRUE(Checked(CmdReverse)); }});
  EXPECT_EQ(StoredNumber(u"Flags"), DefaultFlags | FlagReverse);
}

// The clipboard's Unicode text.
std::u16string ClipboardText() {
  EXPECT_TRUE(PlatOpenClipboard(nullptr));
  size_t size = 0;
  const auto* data = static_cast<const char16_t*>(PlatGetClipboardData(PlatCfUnicodeText, &size));
  std::u16string text = data ? std::u16string(data) : u"(none)";
  PlatCloseClipboard();
  return text;
}

std::vector<uint32_t> UpperPanePixels() {
  const TextView* upper = Reader.panes.upper;
  std::vector<uint32_t> pixels;
  for (int32_t y = upper->Top; y < upper->Top + upper->Height; ++y) {
    for (int32_t x = upper->Left; x < upper->Left + upper->Width; ++x) pixels.push_back(SurfacePixel(x, y));
  }
  return pixels;
}

// A Unicode reading font's letters are placed one by one as the book stores
// them, so Reverse could change nothing on the screen: there its item is
// greyed with its mark as stored, and neither the screen, nor the copy, nor the
// stored flag follows it. Under code base 224 it acts: the screen and the
// copied text turn round, and the command toggles it.
TEST(Navigation, ReverseActsOnlyWhereItCanChangeTheScreen) {
  struct Seen {
    uint32_t menu;
    std::vector<uint32_t> pixels;
    std::u16string copied;
    bool reversedAfterCommand;
  };
  auto run = [](uint32_t codeBase, bool reversed) {
    PlatTestReset();
    ResetReaderState();
    StoreNumber(u"FontAsciiBase", codeBase);
    StoreNumber(u"Flags", reversed ? DefaultFlags | FlagReverse : DefaultFlags);
    Seen seen{};
    RunReader({[&] {
                 seen.menu = PlatTestMenuState(CmdReverse);
                 seen.pixels = UpperPanePixels();
                 PlatTestCommand(CmdCopy);
               },
               [&] {
                 seen.copied = ClipboardText();
                 PlatTestCommand(CmdReverse);
               },
               [&] { seen.reversedAfterCommand = (Reader.stored.flags & FlagReverse) != 0; }});
    return seen;
  };
  struct Case {
    const char* font;
    uint32_t codeBase;
    bool acts;
  } const cases[] = {{"Unicode (5D0)", 1488, false}, {"letters at 224", 224, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    const Seen off = run(c.codeBase, false), on = run(c.codeBase, true);
    EXPECT_EQ(on.copied == off.copied, !c.acts) << "the copied text turns round only where Reverse acts";
    EXPECT_EQ(on.pixels == off.pixels, !c.acts) << "so does the screen";
    EXPECT_NE(off.copied, u"(none)");
    for (const Seen* s : {&off, &on}) {
      ASSERT_NE(s->menu, PlatMenuItemMissing);
      EXPECT_EQ((s->menu & PlatMfGrayed) != 0, !c.acts);
    }
    EXPECT_FALSE(off.menu & PlatMfChecked);
    EXPECT_TRUE(on.menu & PlatMfChecked) << "the stored flag's mark";
    EXPECT_EQ(off.reversedAfterCommand, c.acts);
    EXPECT_EQ(on.reversedAfterCommand, !c.acts);
    EXPECT_EQ(StoredNumber(u"Flags") & FlagReverse, c.acts ? 0u : FlagReverse) << "the stored flag is kept";
  }
}

TEST(Navigation, CommandsAreFoundByTheirLowSixteenBits) {
  RunReader({[] {
    EXPECT_EQ(HandleCommand(Reader.windows.main, 4242), 1);
    EXPECT_EQ(Reader.stored.lesson, 1);
    // A notification code in the high bits does not hide the command.
    EXPECT_EQ(HandleCommand(Reader.windows.main, (1u << 16) | CmdNextLesson), 0);
    EXPECT_EQ(Reader.stored.lesson, 3);
  }});
}

}  // namespace
