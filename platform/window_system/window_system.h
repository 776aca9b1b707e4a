#pragma once
// The records of the in-memory window system, shared by the files of
// platform/window_system and by the Qt front end (platform/qt), which mirrors them in
// widgets. The reader never sees these: it holds opaque PlatWindow and PlatMenu
// handles.
//
//   WindowRec* w = LiveWindow(handle);   // none for an unknown or destroyed handle
//   if (w && w->kind == ControlKind::ScrollBar) ...

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

enum class ControlKind { None, ScrollBar, ListBox, Edit, Button, Static, Dialog, Bar };

struct ClassRec {
  std::u16string name;
  uint32_t style = 0;
  PlatWindowProc proc = nullptr;
  PlatModule module = nullptr;
  int iconId = 0;
  PlatBrush background = nullptr;
  ControlKind kind = ControlKind::None;
};

struct ScrollState {
  int32_t min = 0, max = 100;
  uint32_t page = 0;
  int32_t position = 0;
  int32_t trackPosition = 0;
  bool present = false;  // a window's own bar exists once it is set
};

struct ListItem {
  std::u16string text;
};

struct BarButton {
  int command;
  int popup;  // index of the popup of the bar's menu, -1 none
};

struct ToolButtonRec {
  PlatToolButton button;
  std::u16string tip;
};

// A menu item or a popup, by the template it was made from.
struct MenuItemRec {
  int id = 0;
  std::u16string text;
  uint32_t state = 0;  // PlatMfChecked, PlatMfGrayed, PlatMfRadioCheck
  bool separator = false;
  PlatMenu popup = nullptr;
};

struct PlatMenuRec {
  std::vector<MenuItemRec> items;
  bool live = true;
  bool ownedByBar = false;
};

struct DialogState {
  PlatDialogProc proc = nullptr;
  PlatResult result = 0;
  bool ended = false;
  uint32_t baseUnits = 0;
};

// A part of a window's own drawing as a screen reader sees it
// (PlatSetAccessibleText, PlatSetAccessibleView).
struct AccessiblePart {
  PlatRect area{};
  std::u16string name, text;
  int32_t visibleStart = 0, visibleEnd = 0;
  int32_t selectionStart = 0, selectionEnd = 0;  // equal: nothing selected
  std::vector<PlatCharacterBox> boxes;            // of the units on the screen
  bool active = false;
  // A list instead of a text: its rows and the highlighted one (-1: none).
  bool isList = false;
  std::vector<std::u16string> rows;
  std::vector<PlatListRow> kinds;  // one a row
  int32_t highlighted = -1;
};

struct PlatWindowRec {
  ClassRec* windowClass = nullptr;
  ControlKind kind = ControlKind::None;
  std::u16string title;
  uint32_t style = 0, exStyle = 0;
  int id = 0;
  PlatWindow parent = nullptr;  // the owner for a top-level window
  PlatModule module = nullptr;
  PlatRect rect{};              // in the parent's client area, or on the screen
  bool visible = false;
  bool enabled = true;
  bool live = true;
  bool needsPaint = false;
  bool needsErase = false;
  PlatFont font = nullptr;
  PlatWindowProc ownProc = nullptr;  // PlatSubclassWindow's handler, in place of the class's
  bool remote = false;           // a stand-in for another process's window
  bool remoteInFront = false;

  // The client surface (a top-level window) or the control's own surface.
  PlatSurface surface = nullptr;
  int32_t surfaceWidth = 0, surfaceHeight = 0;

  // Scroll bar control, or the window's own vertical bar.
  ScrollState scroll;

  // List box.
  std::vector<ListItem> items;
  int selection = -1;
  int topIndex = 0;
  // Edit box.
  uint32_t selStart = 0, selEnd = 0;
  uint32_t limit = 0;  // 0: none
  // Button.
  unsigned check = PlatBstUnchecked;
  // Static picture.
  PlatBitmap image = nullptr;

  // Bars: menu, images and buttons.
  PlatMenu menu = nullptr;
  std::vector<std::u16string> tips;
  int bitmapId = 0;
  int imageCount = 0, imageWidth = 0, imageHeight = 0;
  std::vector<ToolButtonRec> buttons;
  std::vector<BarButton> barButtons;  // the shell menu bar's buttons
  std::vector<std::u16string> barLabels;
  std::u16string barNote;           // PlatBarShowNote's text, empty when none
  uint32_t barNoteMilliseconds = 0;
  uint32_t barNoteCount = 0;        // notes shown so far: each is shown anew
  bool commandBar = false;
  bool adornments = false;

  DialogState dialog;
  std::vector<PlatWindow> children;

  // A top-level window: how its surface reaches the screen (PlatScreenPalette),
  // and what a screen reader is told of the parts it draws itself, by number.
  int palette = PlatPaletteDay;
  std::map<int, AccessiblePart> accessible;
  // PlatAnnounce's last message, and how many were made.
  std::u16string announcement;
  uint32_t announcementCount = 0;
  // A top-level window: the device pixels a logical one on its screen, which
  // its surfaces and its controls' are made at; 0: the screen's.
  double pixelRatio = 0;
};

// --- windows.cpp
// The record of a live window, or none.
PlatWindowRec* LiveWindow(PlatWindow window);
// Every window made since the last reset, live or lately destroyed, in creation order.
const std::vector<std::unique_ptr<PlatWindowRec>>& AllWindows();
// Top-level live windows, in creation order.
std::vector<PlatWindow> TopLevelWindows();
// The top-level window a window belongs to.
PlatWindow TopLevelOf(PlatWindow window);
bool IsTopLevel(const PlatWindowRec* w);
ClassRec* FindClass(const std::u16string& name);
void ResetWindowSystem();
// Registers the built-in classes and makes the task bar, once per reset.
void EnsureStarted();
// Screen layout.
int32_t ScreenWidth();
int32_t ScreenHeight();
int32_t TaskBarHeight();
// The size a top-level window gets when its creator leaves it to the platform.
void DefaultWindowSize(int32_t* width, int32_t* height);
void SetDefaultWindowSize(int32_t width, int32_t height);
void SetScreenSize(int32_t width, int32_t height);
void RequireDefaultWindowSize();
void ResetWheel();
void SetRealScreen(int32_t width, int32_t height);
void SetDesktop(bool desktop);
// The device pixels a logical one of the screen windows open on.
double ScreenPixelRatio();
void SetScreenPixelRatio(double ratio);
// Tells every top-level window (PlatWmSettingChange) when it changes.
void SetScreenReader(bool listening);
// The client size of a new main (top-level, ordinary) window: the default when
// it is required, and within the screen when the screen is real.
void FitMainWindowSize(int32_t* width, int32_t* height);
// Where a dialog of that size goes on a desktop: no larger than the screen below
// the task bar, centred over its owner's rectangle, and kept inside the screen.
PlatRect DialogPlaceOverOwner(const PlatRect& dialog, const PlatRect& owner);
// Makes the window the active one and tells both windows.
void Activate(PlatWindow window, unsigned how);
PlatWindow ActiveWindow();
// Applies a new rectangle and sends the position and size messages.
void ApplyRect(PlatWindow window, const PlatRect& rect, uint32_t flags);
// Tells the front end a record changed.
void Changed(PlatWindow window);
// The palette the window is shown through: its top-level window's.
int ScreenPaletteOf(const PlatWindowRec* w);

// --- message_queue.cpp
void PostFront(const PlatMsg& msg);
void ResetQueue();
bool QueueEmpty();
bool QuitPosted();
// Calls the window's handler as a dispatch would.
PlatResult CallProc(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam);
// The handler of the window's class (a built-in control's own), whatever
// PlatSubclassWindow put in front of it.
PlatResult ClassProc(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam);

// --- control_kinds.cpp
// What a screenshot draws with: the target surface, the font of the texts and
// the palette (window_image.cpp).
struct ControlPainter;
// Where a person's tap on a control goes.
enum class TapReaches { TheControl, TheWindowBehind, Nothing };
// How one kind of built-in control behaves: its messages, a person's tap and
// click on it, its picture in a screenshot. A new kind of control is a row of
// the table in control_kinds.cpp (and a mirror in platform/qt/mirror_common.cpp).
struct ControlKindBehaviour {
  ControlKind kind;
  TapReaches tap;
  // Its messages; none: the platform's default handling.
  PlatResult (*proc)(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam);
  // A click at (x, y) of its client area, the control enabled; none: nothing happens.
  void (*click)(PlatWindowRec* w, int32_t x, int32_t y);
  // Its picture in `area` of the painter's target; none: nothing is drawn.
  void (*draw)(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& area);
};
// The row of a kind; none for an ordinary window and a dialog.
const ControlKindBehaviour* BehaviourOf(ControlKind kind);

// --- controls.cpp
void RegisterControlClasses();
// The handler of each built-in control class, by its kind's row.
PlatResult ControlProc(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam);
// A person's click on a control at (x, y) of its client area, by its kind's row.
void ClickControl(PlatWindow control, int32_t x, int32_t y);
// Each kind's messages and clicks, for the rows of control_kinds.cpp.
PlatResult ScrollBarProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam);
PlatResult ListBoxProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam);
PlatResult EditProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam);
PlatResult ButtonProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam);
PlatResult StaticProc(PlatWindowRec* w, unsigned message, PlatWParam wParam, PlatLParam lParam);
void ClickScrollBar(PlatWindowRec* w, int32_t x, int32_t y);
void ClickListBox(PlatWindowRec* w, int32_t x, int32_t y);
void ClickEdit(PlatWindowRec* w, int32_t x, int32_t y);
void ClickButton(PlatWindowRec* w, int32_t x, int32_t y);
// A person's choice of a list box's entry: focus, selection and notification.
void PickListItem(PlatWindow list, int index);
// The row height of list boxes, for clicks and drawing.
int32_t ListRowHeight();

// --- window_surface.cpp
// Surfaces come from platform/raster. The window records reach them only through
// these hooks, which the surface code fills when it makes the first surface, so
// that the windows and the queue work (and link) without any drawing.
struct SurfaceHooks {
  void (*fit)(PlatWindowRec* w);                        // follow the client size
  void (*release)(PlatWindowRec* w);                    // the window is gone
  bool (*erase)(PlatWindowRec* w, PlatSurface surface);  // the class background
  void (*palette)(PlatWindowRec* w);  // a top-level window's palette changed
};
extern SurfaceHooks g_surfaceHooks;
inline void EnsureSurface(PlatWindowRec* w) {
  if (w->surface && g_surfaceHooks.fit) g_surfaceHooks.fit(w);
}
// The device pixel ratio the window's surface is made at: its top-level
// window's, or the screen's.
double PixelRatioOf(const PlatWindowRec* w);
// The top-level window stands on a screen of that ratio now: its surfaces and
// its controls' are made again at it, and all of them repainted.
void SetPixelRatio(PlatWindow top, double ratio);
inline void ReleaseWindowSurface(PlatWindowRec* w) {
  if (w->surface && g_surfaceHooks.release) g_surfaceHooks.release(w);
  w->surface = nullptr;
}

// --- window_image.cpp
// An edit box's text in its own font (else `fallback`), aligned by its style; a
// multi-line box breaks it into lines that fit. Used for screenshots and by the
// Qt front end, so the preview on the screen is what the reader draws.
void DrawEditText(PlatSurface target, const PlatWindowRec* w, const PlatRect& box, PlatFont fallback);
// Each kind's picture, for the rows of control_kinds.cpp.
void DrawScrollBar(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& area);
void DrawListBox(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& area);
void DrawEdit(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& area);
void DrawButton(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& area);
void DrawStatic(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& area);
void DrawBar(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& area);

// --- test_controls.cpp
// Delivers the next scripted input of a test; false when none is left.
bool RunScriptedInput();

// --- menus.cpp
struct MenuItemTemplate;
// A menu from the flat item table of a menu resource; none when it is empty.
PlatMenu MakeMenu(const MenuItemTemplate* items, size_t count);
bool LiveMenu(PlatMenu menu);
void ResetMenus();

// --- clipboard.cpp
void ResetClipboard();
// The clipboard's contents by format, and the name of a registered format.
std::map<unsigned, std::vector<uint8_t>>& ClipboardData();
std::u16string ClipboardFormatName(unsigned format);

// --- shell.cpp
void ResetShell();
// The device's task bar, made when missing (unless removed).
PlatWindow TaskBar();
// Keeps a window's bars along its edges after a size change.
void LayoutBars(PlatWindow owner);

// --- message_box.cpp
// A message box that stays open in front until it is answered.
struct MessageBoxRec {
  PlatWindow owner;
  std::u16string text, caption;
  unsigned style;  // PlatMb buttons and icon
  int answer;      // 0 while it is open
};
// The innermost open message box, or none.
MessageBoxRec* OpenMessageBox();
// Answers an open box with one of its buttons; false for a button it lacks.
bool AnswerMessageBox(MessageBoxRec* box, int answer);
// Its buttons, left to right, and what its close button answers.
std::vector<int> MessageBoxButtons(unsigned style);
int MessageBoxCloseAnswer(unsigned style);

// --- dialogs.cpp
PlatResult DialogWindowProc(PlatWindow window, unsigned message, PlatWParam wParam,
                            PlatLParam lParam);
// The innermost modal dialog that runs, or none (windows.cpp).
PlatWindow RunningDialog();
std::vector<PlatWindow>& RunningDialogs();
