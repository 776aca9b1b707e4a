// Windows and the message queue: creation order, sizes, destruction, posting,
// sending, the quit message and paints.

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

// One message as RecordingProc received it, kept so tests can check order and arguments after the
// call that caused it.
struct Seen {
  unsigned message;
  PlatWParam wParam;
  PlatLParam lParam;
};
std::vector<Seen> g_seen;
// What RecordingProc answers to the create message: 0 accepts the window, -1 refuses it. SetUp
// puts it back to 0, so a refusal can't leak into the next test.
PlatResult g_createResult = 0;

// Records before acting, so even a refused creation leaves its entry. Destruction posts quit code
// 7, which the tests read back from wParam to tell this quit from one they post themselves, such
// as 3.
PlatResult RecordingProc(PlatWindow w, unsigned m, PlatWParam wp, PlatLParam lp) {
  g_seen.push_back({m, wp, lp});
  if (m == PlatWmCreate) return g_createResult;
  if (m == PlatWmDestroy) PlatPostQuitMessage(7);
  return PlatDefWindowProc(w, m, wp, lp);
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_createResult = 0;
    PlatWindowClass c{PlatCsHRedraw | PlatCsVRedraw, RecordingProc, nullptr, 101, nullptr, u"Reader"};
    ASSERT_TRUE(PlatRegisterClass(&c));
  }
  PlatWindow Create(uint32_t style = PlatWsVisible) {
    return PlatCreateWindow(PlatWsExWindowEdge, u"Reader", u"Title", style, PlatUseDefault,
                            PlatUseDefault, PlatUseDefault, PlatUseDefault, nullptr, 0, nullptr,
                            nullptr);
  }
  std::vector<unsigned> Messages() {
    std::vector<unsigned> out;
    for (const Seen& s : g_seen) out.push_back(s.message);
    return out;
  }
};

// The client size must be set before Create, because the size message sent during creation already
// carries it: 240 by 294 arrives packed in lParam. Activation is searched for rather than indexed,
// so its exact place after the size message is left open.
TEST_F(WindowTest, CreationSendsCreateThenSizeThenActivates) {
  PlatHeadlessSetWindowSize(240, 294);
  PlatWindow w = Create();
  ASSERT_NE(w, nullptr);
  std::vector<unsigned> m = Messages();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[0], PlatWmCreate);
  EXPECT_EQ(m[1], PlatWmSize);
  EXPECT_EQ(g_seen[1].lParam, PlatMakeLParam(240, 294));
  EXPECT_NE(std::find(m.begin(), m.end(), unsigned(PlatWmActivate)), m.end());
  EXPECT_EQ(PlatGetForegroundWindow(), w);
  EXPECT_TRUE(PlatIsWindowVisible(w));
  PlatRect client;
  ASSERT_TRUE(PlatGetClientRect(w, &client));
  EXPECT_EQ(client.right, 240);
  EXPECT_EQ(client.bottom, 294);
  EXPECT_EQ(PlatFindWindow(u"Reader", u"Title"), w);
  EXPECT_EQ(PlatFindWindow(u"Reader", u"Other"), nullptr);
}

// A create answer of -1 must make creation return null and leave nothing for a search by class to
// find. An unregistered class name fails the same way.
TEST_F(WindowTest, RefusedCreationGivesNoWindow) {
  g_createResult = -1;
  EXPECT_EQ(Create(), nullptr);
  EXPECT_EQ(PlatFindWindow(u"Reader", nullptr), nullptr);
  EXPECT_EQ(PlatCreateWindow(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr),
            nullptr);
}

// Quit is posted last, yet must come after both posted messages and before the paint, although the
// window was invalidated earlier: the calls return 1, 1, 0, 1.
TEST_F(WindowTest, QueueKeepsOrderThenQuitThenPaint) {
  PlatWindow w = Create();
  // Empties what creation left in the queue, so the first message fetched below is the test's own.
  ASSERT_TRUE(PlatTestPump() == false);
  g_seen.clear();
  PlatPostMessage(w, PlatWmUser + 1, 1, 0);
  PlatPostMessage(w, PlatWmUser + 2, 2, 0);
  PlatInvalidateRect(w, nullptr, false);
  PlatPostQuitMessage(3);
  PlatMsg msg;
  ASSERT_EQ(PlatGetMessage(&msg), 1);
  EXPECT_EQ(msg.message, PlatWmUser + 1u);
  ASSERT_EQ(PlatGetMessage(&msg), 1);
  EXPECT_EQ(msg.message, PlatWmUser + 2u);
  ASSERT_EQ(PlatGetMessage(&msg), 0);
  EXPECT_EQ(msg.wParam, 3u);
  ASSERT_EQ(PlatGetMessage(&msg), 1);
  // -1 keeps an idle queue distinct from quit, which returns 0.
  EXPECT_EQ(msg.message, PlatWmPaint);
  // Nothing left and nothing scripted: no message can come.
  EXPECT_EQ(PlatGetMessage(&msg), -1);
}

// Destroying the parent takes the child with it, and the destroy message is the last one the
// parent's procedure records.
TEST_F(WindowTest, DestroyedWindowIsForgottenSafely) {
  PlatWindow w = Create();
  PlatWindow child = PlatCreateWindow(0, PLAT_SCROLLBAR_CLASS, u"Top", PlatWsChild | PlatWsVisible,
                                      10, 10, 13, 50, w, 0, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  PlatPostMessage(w, PlatWmUser, 0, 0);
  EXPECT_TRUE(PlatDestroyWindow(w));
  EXPECT_FALSE(PlatIsWindow(w));
  EXPECT_FALSE(PlatIsWindow(child));
  EXPECT_EQ(g_seen.back().message, PlatWmDestroy);
  // Posted messages for it are dropped; the handle is refused everywhere.
  PlatMsg msg;
  // The user message posted before destruction would return 1 here; getting 0 with code 7 shows it
  // was dropped and the quit from RecordingProc came next.
  EXPECT_EQ(PlatGetMessage(&msg), 0);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PlatDestroyWindow(w));
  EXPECT_EQ(PlatSendMessage(w, PlatWmUser, 0, 0), 0);
  EXPECT_FALSE(PlatPostMessage(w, PlatWmUser, 0, 0));
  PlatRect r;
  EXPECT_FALSE(PlatGetClientRect(child, &r));
}

// Every record of a destroyed window stayed for the rest of the run, so each
// dialog opened and closed cost its controls' records (a face list's every
// name) and the loop's search for a window to paint grew longer. A window
// destroyed lately is still known to be gone; older records are freed.
TEST_F(WindowTest, RegressionDestroyedWindowsWereKeptForTheWholeRun) {
  const size_t before = AllWindows().size();
  PlatWindow lately = nullptr;
  for (int i = 0; i < 1000; ++i) {
    lately = Create(0);
    ASSERT_NE(lately, nullptr);
    PlatCreateWindow(0, PLAT_LISTBOX_CLASS, u"", PlatWsChild, 0, 0, 50, 50, lately, 1, nullptr, nullptr);
    EXPECT_TRUE(PlatDestroyWindow(lately));
  }
  EXPECT_LE(AllWindows().size(), before + 64);
  PlatWindow newer = Create(0);
  EXPECT_NE(newer, lately);
  EXPECT_FALSE(PlatIsWindow(lately));
  EXPECT_TRUE(PlatIsWindow(newer));
}

TEST_F(WindowTest, MoveSendsSizeAndKeyDownTranslatesToChar) {
  PlatWindow w = Create();
  g_seen.clear();
  ASSERT_TRUE(PlatMoveWindow(w, 0, 0, 320, 480, false));
  bool sized = false;
  for (const Seen& s : g_seen) {
    // Assigns rather than accumulates, so the last size message decides: an earlier match followed
    // by a different size would fail.
    if (s.message == PlatWmSize) sized = s.lParam == PlatMakeLParam(320, 480);
  }
  EXPECT_TRUE(sized);
  PlatRect r;
  PlatGetWindowRect(w, &r);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 480);

  g_seen.clear();
  // The key goes through the pump, and the character message found afterwards shows that the pump
  // translates keys, not just dispatches them.
  PlatTestKey('A');
  PlatTestPump();
  std::vector<unsigned> m = Messages();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[0], PlatWmKeyDown);
  EXPECT_EQ(g_seen[0].wParam, unsigned('A'));
  EXPECT_NE(std::find(m.begin(), m.end(), unsigned(PlatWmChar)), m.end());
}

// Keys a fast typist pressed are all queued before the first is handled: each
// typed character must still come before the keys pressed after it (a word,
// then Home or Enter).
TEST_F(WindowTest, ACharacterComesBeforeTheKeysQueuedAfterItsKeyDown) {
  PlatWindow w = Create();
  ASSERT_TRUE(PlatTestPump() == false);
  g_seen.clear();
  PlatPostMessage(w, PlatWmKeyDown, 'A', PlatMakeLParam(1, u'a'));
  PlatPostMessage(w, PlatWmKeyDown, PlatVkCharacter, PlatMakeLParam(1, 0x05EA));
  PlatPostMessage(w, PlatWmKeyDown, PlatVkHome, PlatMakeLParam(1, 0));
  PlatTestPump();
  std::vector<std::pair<unsigned, PlatWParam>> got;
  for (const Seen& s : g_seen) {
    if (s.message == PlatWmKeyDown || s.message == PlatWmChar) got.push_back({s.message, s.wParam});
  }
  const std::vector<std::pair<unsigned, PlatWParam>> expected = {
      {PlatWmKeyDown, 'A'}, {PlatWmChar, u'a'}, {PlatWmKeyDown, PlatVkCharacter},
      {PlatWmChar, 0x05EA}, {PlatWmKeyDown, PlatVkHome}};
  EXPECT_EQ(got, expected);
}

// The loop is given no messages directly: fetching runs the script steps, first the command, then
// the destruction whose quit ends the loop with 0.
TEST_F(WindowTest, ScriptRunsInsideTheLoopUntilQuit) {
  constexpr uint16_t kAnyCommand = 40005;
  PlatWindow w = Create();
  PlatTestScript([] { PlatTestCommand(kAnyCommand); });
  PlatTestScript([w] { PlatDestroyWindow(w); });
  PlatMsg msg;
  int commands = 0;
  int got;
  while ((got = PlatGetMessage(&msg)) > 0) {
    PlatTranslateMessage(&msg);
    PlatDispatchMessage(&msg);
    if (msg.message == PlatWmCommand && PlatLowWord(msg.wParam) == kAnyCommand) ++commands;
  }
  EXPECT_EQ(got, 0);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(PlatTestScriptLeft(), 0u);
}

TEST_F(WindowTest, TaskBarIsATopLevelWindowWithAnEmptyTitle) {
  PlatWindow bar = PlatFindWindow(u"HHTaskBar", u"");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(PlatIsWindowVisible(bar));
  // Expects true while the bar is visible, so the result reflects the state before hiding; the
  // next line checks the state after it.
  EXPECT_TRUE(PlatShowWindow(bar, PlatSwHide));
  EXPECT_FALSE(PlatIsWindowVisible(bar));
  PlatHeadlessSetTaskBar(false);
  EXPECT_EQ(PlatFindWindow(u"HHTaskBar", u""), nullptr);
}

}  // namespace
