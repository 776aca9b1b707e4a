// The steps a scripted run delivers to the window in front: a running dialog
// takes picks, typing and clicks; a held message box is answered by them; the
// end of a run cancels what is still open; a screenshot shows it all.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/window_system/headless.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

PlatResult PlainProc(PlatWindow w, unsigned m, PlatWParam wp, PlatLParam lp) {
  if (m == PlatWmCommand && PlatLowWord(wp) == 99) PlatDestroyWindow(w);  // its Exit
  if (m == PlatWmDestroy) PlatPostQuitMessage(0);
  return PlatDefWindowProc(w, m, wp, lp);
}

PlatWindow MakeMain() {
  PlatWindowClass c{0, PlainProc, nullptr, 0, PlatStockBrush(PlatWhiteBrush), u"Main"};
  PlatRegisterClass(&c);
  return PlatCreateWindow(0, u"Main", u"Main", PlatWsVisible, PlatUseDefault, PlatUseDefault,
                          PlatUseDefault, PlatUseDefault, nullptr, 0, nullptr, nullptr);
}

struct Seen {
  std::u16string picked, typed;
  int notifications = 0, clicks = 0;
  int boxAnswer = 0;
};
Seen g_seen;

// A dialog like the reader's: a list, an edit box, a button that asks a question.
PlatResult StepsProc(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam) {
  if (message == PlatWmInitDialog) {
    for (const char16_t* name : {u"Gamma", u"Alpha", u"Beta", u"Delta"}) {
      PlatSendDialogItemMessage(dialog, 10, PlatLbAddString, 0, reinterpret_cast<PlatLParam>(name));
    }
    PlatSetFocus(PlatGetDialogItem(dialog, 10));
    return 0;
  }
  if (message != PlatWmCommand) return 0;
  int id = PlatLowWord(wParam);
  if (id == 10 && PlatHighWord(wParam) == PlatLbnSelChange) {
    ++g_seen.notifications;
    PlatResult row = PlatSendDialogItemMessage(dialog, 10, PlatLbGetCurSel, 0, 0);
    char16_t text[32] = {};
    PlatSendDialogItemMessage(dialog, 10, PlatLbGetText, PlatWParam(row), reinterpret_cast<PlatLParam>(text));
    g_seen.picked = text;
  }
  if (id == 13) {
    ++g_seen.clicks;
    g_seen.boxAnswer = PlatMessageBox(dialog, u"Keep it?", u"Question", PlatMbYesNoCancel);
  }
  if (id == PlatIdOk || id == PlatIdCancel) {
    char16_t text[32] = {};
    PlatGetDialogItemText(dialog, 12, text, 32);
    g_seen.typed = text;
    PlatEndDialog(dialog, id);
  }
  return 1;
}

const PlatDialogItemTemplate kItems[] = {
    {PLAT_LISTBOX_CLASS, nullptr, 10, PlatWsVisible | PlatWsTabStop | PlatLbsSort | PlatLbsNotify, 0, 7, 7, 80, 60, 0},
    {PLAT_EDIT_CLASS, nullptr, 12, PlatWsVisible | PlatWsTabStop, 0, 7, 70, 80, 12, 0},
    {PLAT_BUTTON_CLASS, u"Ask", 13, PlatWsVisible | PlatWsTabStop, 0, 90, 7, 30, 12, 0},
};
const PlatDialogTemplate kDialog{u"Steps", PlatWsVisible | PlatWsCaption, 0, 0, 0, 126, 100,
                                 u"System", 8, kItems, 3};

TEST(ScriptedSteps, PickTypeAndClickReachTheDialogInFront) {
  g_seen = Seen{};
  PlatWindow main = MakeMain();
  PlatTestScript([] { PlatTestPick(10, 2); });        // sorted: Alpha, Beta, Delta, Gamma
  PlatTestScript([] { PlatTestType(u"g"); });         // type-ahead in the focused list
  PlatTestScript([] { PlatTestKey(PlatVkTab); });     // on to the edit box
  PlatTestScript([] { PlatTestType(u"\u05D0b"); });
  PlatTestScript([] { PlatTestClick(PlatIdOk); });    // no control 1: the command OK
  EXPECT_EQ(PlatDialogBox(nullptr, &kDialog, main, StepsProc, 0), PlatIdOk);
  EXPECT_EQ(g_seen.notifications, 2);
  EXPECT_EQ(g_seen.picked, u"Gamma");
  EXPECT_EQ(g_seen.typed, u"\u05D0b");
}

TEST(ScriptedSteps, AHeldMessageBoxWaitsForItsAnswerAndRefusesOthers) {
  g_seen = Seen{};
  PlatWindow main = MakeMain();
  PlatHeadlessHoldMessageBoxes(true);
  PlatTestScript([] { PlatTestClick(13); });
  // While the box is open, a button it lacks changes nothing, No answers it.
  PlatTestScript([] {
    PlatTestClick(PlatIdOk);
    PlatTestPick(10, 0);
  });
  PlatTestScript([] { PlatTestClick(PlatIdNo); });
  PlatTestScript([] { PlatTestKey(PlatVkEscape); });
  EXPECT_EQ(PlatDialogBox(nullptr, &kDialog, main, StepsProc, 0), PlatIdCancel);
  EXPECT_EQ(g_seen.clicks, 1);
  EXPECT_EQ(g_seen.boxAnswer, PlatIdNo);
  EXPECT_EQ(g_seen.notifications, 0);
}

TEST(ScriptedSteps, TheEndOfARunClosesTheBoxCancelsTheDialogAndExits) {
  g_seen = Seen{};
  PlatWindow main = MakeMain();
  PlatHeadlessHoldMessageBoxes(true);
  PlatTestScript([] { PlatTestClick(13); });
  PlatTestScript([main] { PlatTestEndRun(main, 99); });
  EXPECT_EQ(PlatDialogBox(nullptr, &kDialog, main, StepsProc, 0), PlatIdCancel);
  EXPECT_EQ(g_seen.boxAnswer, PlatIdCancel);  // as its close button would
  // The exit command reaches the main window once nothing stands in front.
  PlatMsg msg;
  int got;
  while ((got = PlatGetMessage(&msg)) > 0) PlatDispatchMessage(&msg);
  EXPECT_EQ(got, 0);  // the quit message
  EXPECT_FALSE(PlatIsWindow(main));
}

TEST(ScriptedSteps, AScreenshotShowsTheDialogAndTheBoxOverTheMainWindow) {
  g_seen = Seen{};
  PlatWindow main = MakeMain();
  PlatHeadlessHoldMessageBoxes(true);
  PlatTestImage plain, withDialog, withBox;
  PlatTestScript([&] {
    plain = PlatTestWindowImage(main);
    PlatTestWritePng(main, "/dev/null");
  });
  PlatTestScript([] { PlatTestClick(13); });
  PlatTestScript([&] { withBox = PlatTestWindowImage(main); });
  PlatTestScript([] { PlatTestClick(PlatIdCancel); });
  PlatTestScript([&] { withDialog = PlatTestWindowImage(main); });
  PlatTestScript([] { PlatTestKey(PlatVkEscape); });
  // The dialog opens when the script starts; the first picture already has it.
  PlatDialogBox(nullptr, &kDialog, main, StepsProc, 0);
  PlatTestImage after = PlatTestWindowImage(main);
  ASSERT_FALSE(plain.pixels.empty());
  ASSERT_EQ(plain.pixels.size(), after.pixels.size());
  EXPECT_NE(plain.pixels, after.pixels);     // the dialog stood over the window
  EXPECT_EQ(plain.pixels, withDialog.pixels);
  EXPECT_NE(withBox.pixels, withDialog.pixels);
  // The box's caption bar, dark blue, lies at the middle of the screen.
  bool caption = false;
  for (uint32_t pixel : withBox.pixels) caption |= pixel == 0x000080;
  EXPECT_TRUE(caption);
}

TEST(ScriptedSteps, WithoutHoldingABoxIsAnsweredOkAtOnce) {
  g_seen = Seen{};
  PlatWindow main = MakeMain();
  PlatTestScript([] { PlatTestClick(13); });
  PlatTestScript([] { PlatTestKey(PlatVkEscape); });
  PlatDialogBox(nullptr, &kDialog, main, StepsProc, 0);
  EXPECT_EQ(g_seen.boxAnswer, PlatIdOk);
  ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
  EXPECT_EQ(PlatTestMessageBoxes()[0].text, u"Keep it?");
}

// Regression: headless, a scripted pause took no time at all, so keys given a
// pause apart (as a benchmark of keys a person's pace apart sends them) came
// back to back.
TEST(ScriptedSteps, AHeadlessPauseLetsItsTimePass) {
  const auto before = std::chrono::steady_clock::now();
  PlatTestWait(30);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(30));
}

}  // namespace
