// Menus, scroll bars, modal dialogs with their controls, the clipboard and the
// shell's bars on the headless window system.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/common/menu_resource.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"

namespace {

// Drives the headless window system as an application would and reads back what it recorded. Menus
// and bars are first stored as resources under a type and a number, then loaded by that number. A
// modal dialog blocks its caller, so the user's taps and keys are queued with PlatTestScript
// beforehand and run one step at a time inside the dialog's loop. The dialog procedure and the
// tests share g_log, which each dialog test resets before it starts.
PlatResult PlainProc(PlatWindow w, unsigned m, PlatWParam wp, PlatLParam lp) {
  return PlatDefWindowProc(w, m, wp, lp);
}

// Gives the tests a visible top-level window to use as owner or parent. The class name passed to
// PlatCreateWindow must be the one registered just before it.
PlatWindow MakeMain() {
  PlatWindowClass c{0, PlainProc, nullptr, 0, nullptr, u"Main"};
  PlatRegisterClass(&c);
  return PlatCreateWindow(0, u"Main", u"Main", PlatWsVisible, PlatUseDefault, PlatUseDefault,
                          PlatUseDefault, PlatUseDefault, nullptr, 0, nullptr, nullptr);
}

// A small menu: popup "A" {1, separator, 2}, popup "B" {11, 12, 13}.
const MenuItemTemplate kMenu[] = {
    {MenuItemPopup, 0, u"&A"},
    {0, 1, u"One\bCtrl+O"},
    {MenuItemSeparator, 0, nullptr},
    {MenuItemEnd, 2, u"Two"},
    {MenuItemPopup | MenuItemEnd, 0, u"&B"},
    {0, 11, u"Eleven"},
    {0, 12, u"Twelve"},
    {MenuItemEnd, 13, u"Thirteen"},
};

// Commands are looked up from the top menu, though the items lie in its popups: 2 is in the first
// and 11 to 13 are in the second.
TEST(HeadlessMenus, ChecksAndRadioMarksByCommandThroughEveryPopup) {
  PlatTestSetResource(PlatResMenu, 7, kMenu, sizeof kMenu);
  PlatMenu menu = PlatLoadMenu(nullptr, 7);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(PlatGetMenuItemCount(menu), 2);
  // The separator counts as an item.
  EXPECT_EQ(PlatGetMenuItemCount(PlatGetSubMenu(menu, 0)), 3);
  EXPECT_EQ(PlatGetMenuState(menu, 2, PlatMfByCommand) & PlatMfChecked, 0u);
  // The call returns the state before the change: 0 here, then PlatMfChecked on the next call, and
  // -1 for a command that is not in the menu.
  EXPECT_EQ(PlatCheckMenuItem(menu, 2, PlatMfChecked), 0);
  EXPECT_EQ(PlatCheckMenuItem(menu, 2, PlatMfUnchecked), int(PlatMfChecked));
  EXPECT_EQ(PlatCheckMenuItem(menu, 99, PlatMfChecked), -1);
  EXPECT_EQ(PlatGetMenuState(menu, 99, PlatMfByCommand), PlatMenuItemMissing);

  ASSERT_TRUE(PlatCheckMenuRadioItem(menu, 11, 13, 12, PlatMfByCommand));
  // The second call moves the mark within 11 to 13, so 12 must lose the one it was just given.
  ASSERT_TRUE(PlatCheckMenuRadioItem(menu, 11, 13, 13, PlatMfByCommand));
  EXPECT_EQ(PlatGetMenuState(menu, 12, PlatMfByCommand) & PlatMfChecked, 0u);
  EXPECT_EQ(PlatGetMenuState(menu, 13, PlatMfByCommand) & (PlatMfChecked | PlatMfRadioCheck),
            uint32_t(PlatMfChecked | PlatMfRadioCheck));
  char16_t text[32];
  PlatGetMenuString(menu, 1, text, 32, PlatMfByCommand);
  EXPECT_EQ(std::u16string(text), u"One\bCtrl+O");
  PlatDestroyMenu(menu);
  // A destroyed menu's handle is still answered, as if the item were missing.
  EXPECT_EQ(PlatGetMenuState(menu, 13, PlatMfByCommand), PlatMenuItemMissing);
}

TEST(HeadlessMenus, DamagedTablesStayInsideTheirResource) {
  // No end mark anywhere: the walk stops at the resource's last item.
  const MenuItemTemplate open[] = {{MenuItemPopup, 0, u"P"}, {0, 5, u"Five"}};
  // The size passed here is the only thing that bounds the walk, as neither item carries
  // MenuItemEnd.
  PlatTestSetResource(PlatResMenu, 8, open, sizeof open);
  PlatMenu menu = PlatLoadMenu(nullptr, 8);
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(PlatGetMenuState(menu, 5, PlatMfByCommand), PlatMenuItemMissing);
  // The same table with a size of 0 has no first item to read, so no menu is made; an unknown
  // number gives the same result.
  PlatTestSetResource(PlatResMenu, 9, open, 0);
  EXPECT_EQ(PlatLoadMenu(nullptr, 9), nullptr);
  EXPECT_EQ(PlatLoadMenu(nullptr, 12345), nullptr);
}

TEST(HeadlessBars, MenuBarPopupsByButtonCommandAndCommandBarMenu) {
  PlatTestSetResource(PlatResMenu, 7, kMenu, sizeof kMenu);
  // The last value of each button picks its popup in menu 7: button 500 opens popup 0 and button
  // 501 popup 1.
  const MenuBarButton buttons[] = {{500, 302, 0}, {501, 304, 1}};
  MenuBarTemplate bar{7, 2, buttons};
  // The menu and the menu bar both use number 7. They do not clash, because a resource is found by
  // its type and number together.
  PlatTestSetResource(PlatResMenuBar, 7, &bar, sizeof bar);
  PlatWindow main = MakeMain();
  PlatWindow menuBar = PlatShellCreateMenuBar(main, nullptr, 7, PlatShcmbfHideSipButton);
  ASSERT_NE(menuBar, nullptr);
  PlatRect r;
  PlatGetWindowRect(menuBar, &r);
  EXPECT_EQ(r.bottom - r.top, 26);
  PlatMenu go = PlatMenuBarSubMenu(menuBar, 500);
  PlatMenu bottom = PlatMenuBarSubMenu(menuBar, 501);
  ASSERT_NE(go, nullptr);
  EXPECT_NE(PlatGetMenuState(go, 2, PlatMfByCommand), PlatMenuItemMissing);
  // Command 12 belongs to the other popup, so each button's menu holds its own popup and not the
  // whole table.
  EXPECT_EQ(PlatGetMenuState(go, 12, PlatMfByCommand), PlatMenuItemMissing);
  EXPECT_NE(PlatGetMenuState(bottom, 12, PlatMfByCommand), PlatMenuItemMissing);
  EXPECT_EQ(PlatMenuBarSubMenu(menuBar, 502), nullptr);
  ASSERT_FALSE(PlatTestShellRequests().empty());
  EXPECT_EQ(PlatTestShellRequests().back().kind, ShellRequest::MenuBar);

  PlatWindow commandBar = PlatCommandBarCreate(nullptr, main, 1);
  EXPECT_EQ(PlatCommandBarHeight(commandBar), 24);
  // Unlike the menu bar's buttons, the command bar holds the whole menu, so command 12 is reached
  // from its top.
  ASSERT_TRUE(PlatCommandBarInsertMenu(commandBar, nullptr, 7, 0));
  PlatMenu whole = PlatCommandBarGetMenu(commandBar, 0);
  PlatCheckMenuItem(whole, 12, PlatMfChecked);
  EXPECT_TRUE(PlatGetMenuState(whole, 12, PlatMfByCommand) & PlatMfChecked);
  // Tips run one ahead of the buttons: the first is blank, and the second button, command 119,
  // shows tips[2].
  const char16_t* tips[] = {u"", u"First", u"Second"};
  PlatToolButton tools[] = {{0, 110, PlatTbStateEnabled, PlatTbStyleButton},
                            {1, 119, PlatTbStateEnabled, PlatTbStyleButton}};
  ASSERT_TRUE(PlatBarAddToolTips(commandBar, 3, tips));
  ASSERT_TRUE(PlatBarAddButtons(commandBar, 2, tools));
  std::vector<RecordedToolButton> shown = PlatTestToolButtons(commandBar);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].command, 119);
  EXPECT_EQ(shown[1].tip, u"Second");
}

TEST(HeadlessScrollBars, RangeAndPositionAndScriptedCodes) {
  PlatWindow main = MakeMain();
  PlatWindow bar = PlatCreateWindow(0, PLAT_SCROLLBAR_CLASS, u"Bottom",
                                    PlatWsChild | PlatWsVisible | PlatSbsVertical | PlatSbsLeftAlign,
                                    227, 0, PlatUseDefault, PlatUseDefault, main, 0, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  // The values are the minimum 0, maximum 30, page 0 and position 50. The mask names only the
  // range and the position.
  PlatScrollInfo set{PlatSifRange | PlatSifPosition, 0, 30, 0, 50, 0};
  // A position beyond the range is kept inside it.
  EXPECT_EQ(PlatSetScrollInfo(bar, PlatSbControl, &set, true), 30);
  // Filled with values the bar does not hold, so the checks below pass only if the call writes the
  // fields.
  PlatScrollInfo got{PlatSifAll, -1, -1, 99, -1, -1};
  ASSERT_TRUE(PlatGetScrollInfo(bar, PlatSbControl, &got));
  EXPECT_EQ(got.min, 0);
  EXPECT_EQ(got.max, 30);
  EXPECT_EQ(got.position, 30);
  // A window's own bar exists once set; a non-bar is refused as a control.
  EXPECT_FALSE(PlatGetScrollInfo(main, PlatSbVertical, &got));
  // The main window is not a scroll bar control, so it is refused whether or not it has a bar of
  // its own.
  EXPECT_FALSE(PlatGetScrollInfo(main, PlatSbControl, &got));
  PlatSetScrollInfo(main, PlatSbVertical, &set, false);
  EXPECT_TRUE(PlatGetScrollInfo(main, PlatSbVertical, &got));
}

// --- each kind of built-in control, as a screenshot shows it and a tap reaches it

struct Heard {
  unsigned message = 0;  // the first command, scroll or pen down the main window took
  PlatWParam wParam = 0;
};
Heard g_heard;

PlatResult ListeningProc(PlatWindow w, unsigned m, PlatWParam wp, PlatLParam lp) {
  const bool told = m == PlatWmCommand || m == PlatWmVScroll || m == PlatWmLButtonDown;
  if (told && g_heard.message == 0) g_heard = {m, wp};
  return PlatDefWindowProc(w, m, wp, lp);
}

int ChangedPixels(const PlatTestImage& before, const PlatTestImage& after, const PlatRect& r) {
  int changed = 0;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) changed += before.At(x, y) != after.At(x, y);
  return changed;
}

TEST(HeadlessControls, EachKindIsDrawnInScreenshotsAndTakesATapAsItsKindDoes) {
  struct Case {
    const char* what;
    const char16_t* className;
    uint32_t style;
    const char16_t* title;
    const char16_t* entry;  // a list box's one entry
    Heard heard;            // what the main window hears of a tap near the top left
    bool focused;           // the tap gives the control the focus
  };
  constexpr int kId = 7;
  const Case cases[] = {
      {"a scroll bar tapped on its top arrow scrolls a line up", PLAT_SCROLLBAR_CLASS,
       PlatSbsVertical, nullptr, nullptr, {PlatWmVScroll, PlatSbLineUp}, false},
      {"a list box tapped on its first row selects it and says so", PLAT_LISTBOX_CLASS,
       PlatLbsNotify, nullptr, u"Entry", {PlatWmCommand, kId | (PlatLbnSelChange << 16)}, true},
      {"an edit box tapped takes the focus and says nothing", PLAT_EDIT_CLASS, 0, u"Text",
       nullptr, {}, true},
      {"a push button tapped says it was clicked", PLAT_BUTTON_CLASS, PlatBsPushButton, u"OK",
       nullptr, {PlatWmCommand, kId | (PlatBnClicked << 16)}, true},
      {"a static text lets the tap through to the window behind it", PLAT_STATIC_CLASS,
       PlatSsLeft, u"Label", nullptr, {PlatWmLButtonDown, 1}, false},
  };
  PlatWindowClass c{0, ListeningProc, nullptr, 0, nullptr, u"Listening"};
  ASSERT_TRUE(PlatRegisterClass(&c));
  PlatWindow main = PlatCreateWindow(0, u"Listening", u"Main", PlatWsVisible, 0, 0, 240, 200,
                                     nullptr, 0, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const PlatRect r{20, 20, 80, 60};
    PlatTestImage before = PlatTestWindowImage(main);
    PlatWindow control = PlatCreateWindow(0, k.className, k.title, PlatWsChild | PlatWsVisible | k.style,
                                          r.left, r.top, r.right - r.left, r.bottom - r.top, main, kId,
                                          nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    if (k.entry) PlatSendMessage(control, PlatLbAddString, 0, PlatLParam(k.entry));
    EXPECT_GT(ChangedPixels(before, PlatTestWindowImage(main), r), 0);

    g_heard = {};
    PlatSetFocus(main);
    PlatTestTap(r.left + 3, r.top + 3);
    PlatTestPump();
    EXPECT_EQ(g_heard.message, k.heard.message);
    EXPECT_EQ(g_heard.wParam, k.heard.wParam);
    EXPECT_EQ(PlatGetFocus() == control, k.focused);
    PlatDestroyWindow(control);
  }
}

// --- a modal dialog shaped like the font dialog: lists, an edit box, radios

struct DialogLog {
  std::vector<int> commands;
  // -2 is neither a row nor the -1 of an empty selection, so it shows that no selection change was
  // reported.
  int selectionSeen = -2;
  // Text of the edit box, read just before the dialog ends.
  std::u16string typed;
  // What the procedure returns for PlatWmInitDialog.
  PlatResult initResult = 1;
};
// Global because the procedure is a plain function and the tests pass it no pointer to a log.
DialogLog g_log;

// Fills the controls when the dialog opens, logs each command and ends the dialog on OK or Cancel.
// OK gives 100, or 101 when radio button 14 is checked; Cancel gives 2. Messages it does not
// handle return 0.
PlatResult FontLikeProc(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam) {
  switch (message) {
    case PlatWmInitDialog:
      // The names go in unsorted; the list's PlatLbsSort style puts them in the order Culmus,
      // dejavu Sans, Tahoma.
      PlatSendDialogItemMessage(dialog, 10, PlatLbAddString, 0, PlatLParam(u"Tahoma"));
      PlatSendDialogItemMessage(dialog, 10, PlatLbAddString, 0, PlatLParam(u"Culmus"));
      PlatSendDialogItemMessage(dialog, 10, PlatLbAddString, 0, PlatLParam(u"dejavu Sans"));
      // Matches the start of a name without regard to case, so "DEJ" selects "dejavu Sans" in row
      // 1. Starting at -1 searches from the first row.
      PlatSendDialogItemMessage(dialog, 10, PlatLbSelectString, PlatWParam(-1), PlatLParam(u"DEJ"));
      PlatSendDialogItemMessage(dialog, 12, PlatEmLimitText, 3, 0);
      PlatCheckRadioButton(dialog, 13, 14, 13);
      return g_log.initResult;
    case PlatWmCommand: {
      int id = PlatLowWord(wParam);
      // The low word is the control's number and the high word its notification. Both are needed
      // at the list, which can report more than a changed selection.
      g_log.commands.push_back(id);
      if (id == 10 && PlatHighWord(wParam) == PlatLbnSelChange) {
        g_log.selectionSeen = int(PlatSendDialogItemMessage(dialog, 10, PlatLbGetCurSel, 0, 0));
      }
      if (id == PlatIdOk || id == PlatIdCancel) {
        char16_t text[8];
        // The controls are read while the dialog is still open. Eight units are ample for the
        // three characters the box accepts and their end mark.
        PlatGetDialogItemText(dialog, 12, text, 8);
        g_log.typed = text;
        PlatEndDialog(dialog, id == PlatIdOk ? 100 + int(PlatIsDialogButtonChecked(dialog, 14)) : 2);
      }
      return 1;
    }
    default: return 0;
  }
}

// PlatWsGroup on 13 starts the radio group that 14 belongs to, so checking one clears the other.
// There is no OK or Cancel button; Enter and Escape still arrive as PlatIdOk and PlatIdCancel.
const PlatDialogItemTemplate kItems[] = {
    {PLAT_LISTBOX_CLASS, nullptr, 10, PlatWsVisible | PlatWsTabStop | PlatLbsSort | PlatLbsNotify, 0, 7, 7, 80, 80, 0},
    {PLAT_EDIT_CLASS, nullptr, 12, PlatWsVisible | PlatWsTabStop | PlatEsRight, 0, 7, 90, 80, 12, 0},
    {PLAT_BUTTON_CLASS, u"224", 13, PlatWsVisible | PlatBsAutoRadioButton | PlatWsGroup, 0, 90, 7, 30, 10, 0},
    {PLAT_BUTTON_CLASS, u"5D0", 14, PlatWsVisible | PlatBsAutoRadioButton, 0, 90, 20, 30, 10, 0},
};
// The last value is the number of entries in kItems and must change with them.
const PlatDialogTemplate kDialog{u"Choose", PlatWsVisible | PlatWsCaption, 0, 0, 0, 126, 131,
                                 u"System", 8, kItems, 4};

// Three steps answer the dialog: a tap in the list, a tap on the second radio button with typing
// in the edit box, and Enter. All are queued before PlatDialogBox, which does not return until the
// dialog has ended.
TEST(HeadlessDialogs, RunModallyWithControlsAddressedByNumber) {
  g_log = DialogLog{};
  PlatWindow main = MakeMain();
  PlatResult result = -5;
  PlatTestScript([] {
    // The dialog is in front and its owner is disabled while it runs.
    PlatWindow dialog = PlatTestForeground();
    EXPECT_EQ(PlatTestWindowText(dialog), u"Choose");
    EXPECT_EQ(PlatSendDialogItemMessage(dialog, 10, PlatLbGetCurSel, 0, 0), 1);  // sorted: Culmus, dejavu, Tahoma
    // Row 0 is at the list's top: a tap there picks "Culmus".
    PlatRect list = PlatTestWindowRect(PlatGetDialogItem(dialog, 10));
    // The tap must move the selection from row 1 to row 0, or no change would be reported and
    // selectionSeen would stay at -2.
    PlatTestTap(list.left + 5, list.top + 3);
  });
  PlatTestScript([] {
    PlatWindow dialog = PlatTestForeground();
    PlatRect radio = PlatTestWindowRect(PlatGetDialogItem(dialog, 14));
    PlatTestTap(radio.left + 2, radio.top + 2);
    PlatRect edit = PlatTestWindowRect(PlatGetDialogItem(dialog, 12));
    PlatTestTap(edit.left + 2, edit.top + 2);
    PlatTestType(u"abcd");  // to the edit box, which the tap focused; its limit is 3
  });
  PlatTestScript([] { PlatTestKey(PlatVkReturn); });  // Enter chooses OK
  // Enter has already ended the dialog, so this step must stay in the queue; it is the one counted
  // by PlatTestScriptLeft below.
  PlatTestScript([&] { result = -6; });
  result = PlatDialogBox(nullptr, &kDialog, main, FontLikeProc, 0);
  EXPECT_EQ(result, 101);  // OK with the second radio button checked
  EXPECT_EQ(g_log.selectionSeen, 0);
  EXPECT_EQ(g_log.typed, u"abc");
  EXPECT_EQ(PlatTestForeground(), main);
  EXPECT_EQ(PlatTestScriptLeft(), 1u);
}

// A single step is queued and the first dialog uses it up, so the last one opens with an empty
// script.
TEST(HeadlessDialogs, EscapeCancelsAndAMissingTemplateIsRefused) {
  g_log = DialogLog{};
  PlatWindow main = MakeMain();
  PlatTestScript([] { PlatTestKey(PlatVkEscape); });
  EXPECT_EQ(PlatDialogBox(nullptr, &kDialog, main, FontLikeProc, 0), 2);
  EXPECT_EQ(PlatDialogBox(nullptr, nullptr, main, FontLikeProc, 0), -1);
  // Nothing to answer a dialog: it ends rather than hang.
  EXPECT_EQ(PlatDialogBox(nullptr, &kDialog, main, FontLikeProc, 0), -1);
}

// The quit message is taken by the dialog's own loop, which must pass it on. PlatGetMessage
// returns 0 only for a quit message, so the outer loop would otherwise never learn of it.
TEST(HeadlessDialogs, QuitEndsTheNestedLoopAndReachesTheOuterOne) {
  g_log = DialogLog{};
  PlatWindow main = MakeMain();
  PlatTestScript([] { PlatPostQuitMessage(0); });
  PlatDialogBox(nullptr, &kDialog, main, FontLikeProc, 0);
  PlatMsg msg;
  EXPECT_EQ(PlatGetMessage(&msg), 0);
}

TEST(HeadlessClipboard, TextAndRegisteredFormatsWhileOpen) {
  unsigned rtf = PlatRegisterClipboardFormat(u"Rich Text Format");
  EXPECT_GE(rtf, 0xC000u);
  // Registering the same name again gives the same number, which lets separate callers share a
  // format.
  EXPECT_EQ(PlatRegisterClipboardFormat(u"Rich Text Format"), rtf);
  // Six bytes hold two 16-bit characters and the end mark.
  void* block = PlatClipboardAlloc(6);
  std::memcpy(block, u"ab", 6);
  // Closed: nothing can be placed, and the block stays the caller's.
  EXPECT_FALSE(PlatSetClipboardData(PlatCfUnicodeText, block));
  ASSERT_TRUE(PlatOpenClipboard(nullptr));
  // An open clipboard cannot be opened a second time, even with the same arguments.
  EXPECT_FALSE(PlatOpenClipboard(nullptr));
  ASSERT_TRUE(PlatEmptyClipboard());
  // From here the block belongs to the clipboard, so the test does not free it.
  ASSERT_TRUE(PlatSetClipboardData(PlatCfUnicodeText, block));
  // A block the clipboard did not hand out is refused.
  char16_t stack[2] = {u'x', 0};
  EXPECT_FALSE(PlatSetClipboardData(PlatCfUnicodeText, stack));
  ASSERT_TRUE(PlatCloseClipboard());
  size_t size = 0;
  EXPECT_EQ(PlatGetClipboardData(PlatCfUnicodeText, &size), nullptr);  // closed
  ASSERT_TRUE(PlatOpenClipboard(nullptr));
  const void* data = PlatGetClipboardData(PlatCfUnicodeText, &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(data)), u"ab");
  // The format is registered but nothing was placed under it.
  EXPECT_EQ(PlatGetClipboardData(rtf, &size), nullptr);
  PlatCloseClipboard();
}

TEST(HeadlessShell, RequestsAreRecordedAndVersionIsConfigurable) {
  int major = 0, minor = 0;
  PlatGetVersion(&major, &minor);
  // Below version 4.21 the shell uses a command bar.
  EXPECT_TRUE(major < 4 || (major == 4 && minor < 21));  // a command bar by default
  PlatHeadlessSetVersion(5, 2);
  PlatGetVersion(&major, &minor);
  EXPECT_EQ(major, 5);
  PlatWindow main = MakeMain();
  PlatShellFullScreen(main, PlatShfsHideTaskBar | PlatShfsHideSipButton | PlatShfsHideStartIcon);
  PlatOpenUrl(main, u"http://example.org/");
  const auto& requests = PlatTestShellRequests();
  // Exactly two, so creating the window records no request.
  ASSERT_EQ(requests.size(), 2u);
  // The three flags joined, one bit each: 0x2, 0x8 and 0x20.
  EXPECT_EQ(requests[0].flags, 0x2Au);
  EXPECT_EQ(requests[1].kind, ShellRequest::OpenUrl);
  EXPECT_EQ(requests[1].text, u"http://example.org/");
  EXPECT_EQ(PlatGetSystemMetrics(PlatSmCxVScroll), 13);
}

}  // namespace
