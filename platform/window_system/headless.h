#pragma once
// The headless window system's set-up and its controls for tests: the screen,
// the platform version, scripted input delivered as a person's, and what the
// shell was asked to do. Used by tests and by the reader's command line.
//
//   PlatHeadlessSetWindowSize(240, 294);
//   PlatTestScript([] { PlatTestKey(PlatVkNext); });   // runs when the queue is empty
//   PlatTestScript([] { PlatTestCommand(exitCommand); });
//   WinMain(...);                                      // the reader's loop pumps it all
//   PlatTestShellRequests()[0].kind == ShellRequest::FullScreen
//
// Input functions deliver at once (they post messages); wrap them in
// PlatTestScript to deliver them from inside the reader's own loop.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

// --- set-up
// The client size of a top-level window whose size is left to the platform.
void PlatHeadlessSetWindowSize(int32_t width, int32_t height);
void PlatHeadlessSetScreenSize(int32_t width, int32_t height);
// The default size, given to every main window whatever size its creator asks
// (a size chosen on the command line wins over the stored one).
void PlatHeadlessRequireWindowSize(int32_t width, int32_t height);
// The screen of a real display (its free area): a main window asked larger than
// it is brought within it. Without one the screen grows to hold the window.
void PlatHeadlessSetRealScreen(int32_t width, int32_t height);
void PlatHeadlessSetVersion(int major, int minor);
// Shown on a desktop: PlatGetSystemMetrics(PlatSmDesktop) is then 1 (else 0).
void PlatHeadlessSetDesktop(bool desktop);
// The screen's device pixels a logical one (1 unless set): window surfaces are
// made at that ratio, and screenshots have that many pixels a logical one.
void PlatHeadlessSetPixelRatio(double ratio);
// Whether the desktop asks for dark colours (PlatDesktopPrefersDark; false
// unless set).
void PlatHeadlessSetPrefersDark(bool dark);
// A screen reader listens: PlatSmScreenReader is then 1.
void PlatHeadlessSetScreenReader(bool listening);
// The device's task bar: a top-level window of class "HHTaskBar" with an empty
// title, 26 pixels high at the top of the screen; present unless removed.
void PlatHeadlessSetTaskBar(bool present);
void PlatTestResetWindows();

// --- scripted input
// Runs `action` when the queue is next empty inside PlatGetMessage; actions run
// one per empty queue, in order. With none left, PlatGetMessage reports that no
// message can come (-1).
void PlatTestScript(std::function<void()> action);
size_t PlatTestScriptLeft();
// Dispatches queued messages and due paints until none is left; true when the
// quit message was taken (it is put back for the reader's loop).
bool PlatTestPump();

// --- input, to the foreground window (an open message box, a running dialog,
// else the main window)
void PlatTestKey(unsigned virtualKey);
// The key with modifier keys held (PlatMkShift, PlatMkControl).
void PlatTestKeyHeld(unsigned virtualKey, uint16_t keys);
void PlatTestType(const char16_t* text);  // characters, to the focused control
// A tap at client coordinates: the child control under the point gets it as a
// click, else the window gets pen down and up.
void PlatTestTap(int32_t x, int32_t y);
// Pen down at the first point, moved through `steps` points in a line to the
// second, and up there; to the window in front, as a mouse drag.
void PlatTestDrag(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int steps);
// A tap with modifier keys held; a double click (down, up, second down, up).
void PlatTestTapHeld(int32_t x, int32_t y, uint16_t keys);
void PlatTestDoubleClick(int32_t x, int32_t y);
// A double click and a third press there (PlatWmLButtonDblClk with wParam 3).
void PlatTestTripleClick(int32_t x, int32_t y);
// A turn of the mouse wheel at client coordinates, three lines a notch (120).
void PlatTestWheel(int32_t x, int32_t y, int32_t delta);
// A menu or tool bar choice (to an open message box: its button of that number).
void PlatTestCommand(int command);
// A click on control `id` of the dialog in front (a button is pressed, another
// control takes the focus); with no such control, the command `id` itself. To
// an open message box: its button 1, 2, 6 or 7 (OK, Cancel, Yes, No).
void PlatTestClick(int id);
// Entry `index` of list box `listId` of the dialog in front, chosen as a click would.
void PlatTestPick(int listId, int index);
// Lets time pass (headless too: the thread sleeps); a front end goes on
// showing and taking input meanwhile.
void PlatTestWait(int32_t milliseconds);
// Ends a scripted run through `exitCommand` on `main`: an open message box is
// first answered as its close button would, a running dialog cancelled.
void PlatTestEndRun(PlatWindow main, int exitCommand);
// Message boxes stay open in front while scripted input is left, to be
// answered by it (PlatTestClick, PlatTestKey) and seen in screenshots; off, a
// box with no scripted answer is answered OK at once.
void PlatHeadlessHoldMessageBoxes(bool hold);
// A scroll bar action: the bar sends its parent PlatWmVScroll with the code.
void PlatTestScroll(PlatWindow scrollBar, unsigned code, int32_t position = 0);
// Resizes the client area as a person resizing the window would.
void PlatTestResize(int32_t width, int32_t height);
// Makes another program's window the foreground window.
PlatWindow PlatTestOtherProgramInFront();
// The PlatClipboardAlloc after `successes` more successful ones returns none
// (once), as when memory is short.
void PlatTestFailClipboardAllocation(int successes = 0);

// --- reading back
PlatWindow PlatTestForeground();
// Live children of a window of a class (none: any), in creation order.
std::vector<PlatWindow> PlatTestChildren(PlatWindow window, const char16_t* className);
// The vertical scroll bar controls of a window, from top to bottom.
std::vector<PlatWindow> PlatTestScrollBars(PlatWindow window);
std::u16string PlatTestWindowText(PlatWindow window);
PlatRect PlatTestWindowRect(PlatWindow window);  // in the parent's client area
// The menu of a window's bar (command bar or shell menu bar), or none.
PlatMenu PlatTestBarMenu(PlatWindow window);
// The state of a menu item by command in any bar's menu: PlatMf bits, or
// PlatMenuItemMissing.
uint32_t PlatTestMenuState(int command);
struct RecordedToolButton {
  int image;
  int command;
  std::u16string tip;
};
std::vector<RecordedToolButton> PlatTestToolButtons(PlatWindow bar);
// The note PlatBarShowNote last put on the bar (kept until replaced), or "".
std::u16string PlatTestBarNote(PlatWindow bar);
// PlatAnnounce's last message to a window and the number made so far.
struct RecordedAnnouncement {
  std::u16string text;
  uint32_t count = 0;
};
RecordedAnnouncement PlatTestAnnouncement(PlatWindow window);

struct ShellRequest {
  enum Kind {
    FullScreen,          // flags: PlatShfs bits
    InitDialog,          // flags: PlatShidif bits
    SettingChange,
    SipPreference,       // flags: the preference
    SipShow,             // flags: PlatSipf bits
    MenuBar,             // flags: PlatShcmbf bits; text: none
    CommandBar,
    InitCommonControls,
    OpenUrl,             // text: the URL
  } kind;
  PlatWindow window;
  uint32_t flags;
  std::u16string text;
};
const std::vector<ShellRequest>& PlatTestShellRequests();

// The client area as shown: the window's surface with its visible controls drawn
// over it. Pixels are 0x00RRGGBB, row by row, at the screen's device pixels
// (PlatHeadlessSetPixelRatio).
struct PlatTestImage {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
PlatTestImage PlatTestWindowImage(PlatWindow window);
// Writes that image as PNG; false when it could not.
bool PlatTestWritePng(PlatWindow window, const char* path);
