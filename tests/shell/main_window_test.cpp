// The main window on the two screens the reader was made for: the shell's menu
// bar at the bottom, and a command bar at the top with a gutter round the panes.
// Every rectangle, the band's colours and the bar's contents.

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/bars.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/text_view.h"

namespace {

// Surface pixels read as 0x00RRGGBB, so red is the high byte here and the constants compare
// directly with SurfacePixel.
constexpr uint32_t BandPixel = 0xEEFFFF;  // RGB(238, 255, 255)
constexpr uint32_t RedPixel = 0xFF0000;

// Holds position and size, whereas PlatRect holds four edges. The defaulted equality and the
// stream operator below let a failed EXPECT_EQ print both rectangles readably.
struct Rect {
  int32_t x, y, w, h;
  bool operator==(const Rect&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ") " << r.w << " x " << r.h;
}
Rect PaneRect(const TextView* v) { return {v->Left, v->Top, v->Width, v->Height}; }
Rect WindowRect(PlatWindow w) {
  PlatRect r = PlatTestWindowRect(w);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The lower pane's share of the room both panes have now.
int32_t LowerPaneHeightNow() {
  PlatRect client{};
  PlatGetClientRect(Reader.windows.main, &client);
  return (client.bottom - Reader.windows.barHeight) / 2;
}

// The Rect members give width and height, but band gives edges: its third and fourth numbers are
// right and bottom. The share is a code read as tens over units, 12 for one half and 13 for one
// third.
struct LayoutCase {
  const char* name;
  int minor;  // platform version 4.minor: 21 and up use the menu bar
  int32_t width, height, gutter, share;
  Rect upper, lower, upperBar, lowerBar;
  PlatRect band;  // as drawn
  int32_t redLineY;
};

class MainWindowLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(MainWindowLayout, EveryRectangle) {
  const LayoutCase& c = GetParam();
  PlatHeadlessSetVersion(4, c.minor);
  PlatHeadlessSetWindowSize(c.width, c.height);
  StoreSharedNumber(u"SurroundingGutter", uint32_t(c.gutter));
  StoreNumber(u"BottomSection", uint32_t(c.share));
  RunReader({[&] {
    EXPECT_EQ(PaneRect(Reader.panes.upper), c.upper);
    EXPECT_EQ(PaneRect(Reader.panes.lower), c.lower);
    EXPECT_EQ(WindowRect(Reader.panes.upperScrollBar), c.upperBar);
    EXPECT_EQ(WindowRect(Reader.panes.lowerScrollBar), c.lowerBar);
    EXPECT_TRUE(PlatTestWindowText(Reader.panes.upperScrollBar) == u"Bottom");
    EXPECT_TRUE(PlatTestWindowText(Reader.panes.lowerScrollBar) == u"Top");
    // The band's corners, and the red line over the whole width.
    const PlatRect& b = c.band;
    EXPECT_EQ(SurfacePixel(b.left, b.bottom - 1), BandPixel);
    EXPECT_EQ(SurfacePixel(b.right - 1, b.top + 1), BandPixel);
    EXPECT_NE(SurfacePixel(b.right - 1, b.top - 1), BandPixel);
    EXPECT_EQ(SurfacePixel(0, c.redLineY), RedPixel);
    EXPECT_EQ(SurfacePixel(c.width - 1, c.redLineY), RedPixel);
    EXPECT_NE(SurfacePixel(0, c.redLineY - 1), RedPixel);
    EXPECT_NE(SurfacePixel(0, c.redLineY + 1), RedPixel);
  }});
}

// First case: 268 less the bar's 26 leaves 242, half is 121, so the lower pane gets 121 - 1 = 120
// and the upper 242 - 121 - 2 = 119. Second case: 294 less 24 and twice the gutter of 4 leaves
// 262, a third is 87, which gives 86 and 173.
INSTANTIATE_TEST_SUITE_P(
    Screens, MainWindowLayout,
    testing::Values(
        LayoutCase{"MenuBarHalf", 21, 240, 268, 0, 12, {0, 0, 227, 119}, {0, 122, 227, 120},
                   {227, -2, 13, 121}, {227, 120, 13, 122}, {0, 120, 227, 242}, 119},
        LayoutCase{"CommandBarThirdWithGutter", 20, 240, 294, 4, 13, {4, 28, 219, 173},
                   {4, 206, 219, 86}, {227, 22, 13, 179}, {227, 202, 13, 92},
                   {0, 202, 227, 294}, 201}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(MainWindow, BarHoldsTheSixButtonsWithTheirTooltips) {
  for (int minor : {20, 21}) {
    SCOPED_TRACE(minor);
    PlatHeadlessSetVersion(4, minor);
    RunReader({[&] {
      EXPECT_EQ(Reader.windows.useMenuBar, minor >= 21 ? 1 : 0);
      EXPECT_EQ(Reader.windows.barHeight, minor >= 21 ? 26 : 24);
      std::vector<RecordedToolButton> buttons = PlatTestToolButtons(Reader.windows.bar);
      const RecordedToolButton expected[] = {
          {0, CmdPreviousLesson, u"Previous Article"}, {1, CmdIndex, u"Choose Article"},
          {2, CmdNextLesson, u"Next Article"},         {3, CmdFont, u"Choose Font"},
          {4, CmdSearch, u"Search"},                    {5, CmdSearchAgain, u"Search Again"},
      };
      ASSERT_EQ(buttons.size(), 6u);
      for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(buttons[i].image, expected[i].image);
        EXPECT_EQ(buttons[i].command, expected[i].command);
        EXPECT_TRUE(buttons[i].tip == expected[i].tip) << i;
      }
      // Both popups are reachable from the bar.
      EXPECT_NE(PlatGetMenuState(GoMenu(), CmdExit, PlatMfByCommand), PlatMenuItemMissing);
      EXPECT_NE(PlatGetMenuState(BottomMenu(), CmdBottomNone, PlatMfByCommand), PlatMenuItemMissing);
      uint32_t share = PlatGetMenuState(BottomMenu(), CmdBottomHalf, PlatMfByCommand);
      EXPECT_TRUE(share & PlatMfChecked);
      EXPECT_TRUE(share & PlatMfRadioCheck);
    }});
  }
}

TEST(MainWindow, MenuBarOnBottomAsksForTheMenuBarOnOlderPlatforms) {
  PlatHeadlessSetVersion(3, 0);
  StoreSharedNumber(u"MenuBarOnBottom", 1);
  RunReader({[] {
    EXPECT_EQ(Reader.windows.useMenuBar, 1);
    EXPECT_EQ(Reader.windows.barHeight, 26);
    EXPECT_EQ(Reader.panes.upper->Top, 0);
  }});
}

TEST(MainWindow, WithoutAMenuBarThePanesTakeTheWholeHeight) {
  PlatHeadlessSetVersion(4, 21);
  PlatHeadlessSetWindowSize(240, 268);
  PlatTestHideResource(PlatResMenuBar, 102);
  StoreNumber(u"FontAsciiBase", 224);  // where Reverse acts
  RunReader({[] {
               EXPECT_EQ(Reader.windows.bar, nullptr);
               EXPECT_EQ(Reader.windows.barHeight, 0);
               // Half of 268 each: the upper pane 134 less 2.
               EXPECT_EQ(Reader.panes.upper->Height, 132);
               EXPECT_EQ(Reader.panes.lower->Height, 133);
             },
             // Without the menu the Reverse mark cannot be read back, yet the
             // command still turns reverse mode on and off.
             [] { PlatTestCommand(CmdReverse); },
             [] { EXPECT_TRUE(Reader.stored.flags & FlagReverse); },
             [] { PlatTestCommand(CmdReverse); },
             [] { EXPECT_FALSE(Reader.stored.flags & FlagReverse); }});
}

TEST(MainWindow, StoredValuesTheLayoutCannotTakeAreMadeHarmless) {
  // A gutter whose double overflows, and a share code that would divide by zero.
  StoreSharedNumber(u"SurroundingGutter", 0x7FFFFFFF);
  StoreNumber(u"BottomSection", 10);
  RunReader({[] {
               EXPECT_EQ(Reader.shared.surroundingGutter, 0);
               EXPECT_GT(Reader.panes.upper->Height, 0);
             },
             [] { PlatTestKey(PlatVkNext); },
             [] { PlatTestCommand(CmdBottomHalf); },
             [] { EXPECT_EQ(Reader.panes.lower->Height + 1, LowerPaneHeightNow()); }});
}

TEST(MainWindow, ExitCommandSavesAndEnds) {
  EXPECT_EQ(RunReader({[] { PlatTestCommand(CmdNextLesson); }}), 0);
  EXPECT_EQ(StoredNumber(u"Lesson"), 3u);
}

TEST(MainWindow, PrivateCloseMessageEndsTheReader) {
  EXPECT_EQ(RunReader({[] { PlatTestCommand(CmdNextLesson); },
                       [] { PlatPostMessage(Reader.windows.main, CloseReaderMessage, 0, 0); }},
                      false),
            0);
  EXPECT_EQ(StoredNumber(u"Lesson"), 3u);
}

TEST(MainWindow, PositionChangeClosesOnlyWithTheNamedFlags) {
  RunReader({[] {
               PlatWindowPos pos{Reader.windows.main, 0, 0, 240, 294, PlatSwpNoActivate};
               PlatSendMessage(Reader.windows.main, PlatWmWindowPosChanged, 0,
                               reinterpret_cast<PlatLParam>(&pos));
               pos.flags = 0x10000;
               PlatSendMessage(Reader.windows.main, PlatWmWindowPosChanged, 0,
                               reinterpret_cast<PlatLParam>(&pos));
               EXPECT_TRUE(PlatIsWindow(Reader.windows.main));
               pos.flags = 0x20000 | PlatSwpNoActivate;
               PlatSendMessage(Reader.windows.main, PlatWmWindowPosChanged, 0,
                               reinterpret_cast<PlatLParam>(&pos));
             },
             [] { ADD_FAILURE() << "the reader should have ended"; }},
            false);
  EXPECT_EQ(StoredNumber(u"Lesson"), 1u);
}

TEST(MainWindow, SizeChangesLayThePanesOutAgain) {
  RunReader({[] { PlatTestResize(320, 480); },
             [] {
               const TextView* upper = Reader.panes.upper;
               EXPECT_EQ(upper->Width, 320 - 13);
               EXPECT_EQ(Reader.panes.lastClientSize.width, 320);
               EXPECT_EQ(Reader.panes.lastClientSize.height, 480);
             }});
}

TEST(MainWindow, FullScreenHidesTheTaskBarWhileRunning) {
  StoreSharedNumber(u"FullScreen", 1);
  PlatWindow taskBar = PlatFindWindow(u"HHTaskBar", u"");
  ASSERT_NE(taskBar, nullptr);
  ASSERT_TRUE(PlatIsWindowVisible(taskBar));
  RunReader({[&] {
    EXPECT_FALSE(PlatIsWindowVisible(taskBar));
    EXPECT_EQ(PlatTestWindowRect(Reader.windows.main).top, 0);
  }});
  EXPECT_TRUE(PlatIsWindowVisible(taskBar));
}

TEST(MainWindow, WithoutFullScreenTheTaskBarIsLeftAlone) {
  PlatWindow taskBar = PlatFindWindow(u"HHTaskBar", u"");
  ASSERT_NE(taskBar, nullptr);
  RunReader({[&] { EXPECT_TRUE(PlatIsWindowVisible(taskBar)); }});
  EXPECT_EQ(Reader.windows.taskBar, nullptr);
}

// A window standing in for a dialog that InitDialogShell prepares.
PlatWindow MakeDialogWindow() {
  PlatWindowClass windowClass{};
  windowClass.proc = PlatDefWindowProc;
  windowClass.className = u"TestDialog";
  PlatRegisterClass(&windowClass);
  // Left and top are not 0, so that the right edge (210) differs from the width (200) and the
  // bottom edge (190) from the height (150).
  return PlatCreateWindow(0, u"TestDialog", u"dialog", PlatWsVisible | PlatWsPopup, 10, 40, 200,
                          150, nullptr, 0, nullptr, nullptr);
}

uint32_t LastInitDialogFlags() {
  // Starts from a value no test expects, so that a request never made is not taken for one with
  // flags 0. Later requests overwrite earlier ones.
  uint32_t flags = 0xFFFFFFFF;
  for (const ShellRequest& r : PlatTestShellRequests()) {
    if (r.kind == ShellRequest::InitDialog) flags = r.flags;
  }
  return flags;
}

TEST(DialogShell, DoneButtonUnlessFullScreen) {
  PlatWindow dialog = MakeDialogWindow();
  ASSERT_NE(dialog, nullptr);
  // The lowest bit is added to the caller's flags: 0x1E arrives as 0x1F.
  InitDialogShell(dialog, 0x1E);
  EXPECT_EQ(LastInitDialogFlags(), 0x1Fu);
}

TEST(DialogShell, FullScreenMovesTheDialogToTheTopEdge) {
  Reader.shared.fullScreen = 1;
  PlatWindow dialog = MakeDialogWindow();
  ASSERT_NE(dialog, nullptr);
  InitDialogShell(dialog, 0x1E);
  EXPECT_EQ(LastInitDialogFlags(), 0x1Eu);
  // Without the shell's own sizing, the move alone shows.
  PlatMoveWindow(dialog, 10, 40, 200, 150, false);
  PlatRect before{};
  PlatGetWindowRect(dialog, &before);
  InitDialogShell(dialog, 0);
  EXPECT_EQ(LastInitDialogFlags(), 0u);
  PlatRect after{};
  PlatGetWindowRect(dialog, &after);
  EXPECT_EQ(after.top, 0);
  EXPECT_EQ(after.left, before.left);
  // The old right and bottom coordinates become the width and height.
  EXPECT_EQ(after.right - after.left, before.right);
  EXPECT_EQ(after.bottom - after.top, before.bottom);
}

}  // namespace
