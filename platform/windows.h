#pragma once
// Windows, messages, dialogs and what a window tells a screen reader.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstdint>

#include "platform/drawing.h"
#include "platform/handles.h"

// Windows, messages and modal dialogs. Every window, top-level or child control,
// is a record the platform keeps; its class names the handler that receives its
// messages. The reader runs its own loop:
//
//   PlatMsg msg;
//   while (PlatGetMessage(&msg) > 0) { PlatTranslateMessage(&msg); PlatDispatchMessage(&msg); }
//
// Message numbers are the familiar ones of the handheld platform the reader was
// written for. Coordinates are pixels; a window's rectangle is relative to its
// parent's client area (to the screen for a top-level window).

typedef uintptr_t PlatWParam;
typedef intptr_t PlatLParam;
typedef intptr_t PlatResult;
typedef PlatResult (*PlatWindowProc)(PlatWindow window, unsigned message, PlatWParam wParam,
                                     PlatLParam lParam);

enum PlatMessageNumber : unsigned {
  PlatWmNull = 0x00,
  PlatWmCreate = 0x01,           // lParam: the PlatCreateParams of PlatCreateWindow
  PlatWmDestroy = 0x02,
  PlatWmMove = 0x03,
  PlatWmSize = 0x05,             // lParam: client width (low 16 bits), height (high 16 bits)
  PlatWmActivate = 0x06,         // wParam low 16 bits: PlatWaInactive, PlatWaActive, PlatWaClickActive
  PlatWmSetFocus = 0x07,
  PlatWmKillFocus = 0x08,
  PlatWmSetText = 0x0C,          // lParam: const char16_t*
  PlatWmGetText = 0x0D,          // wParam: capacity in units, lParam: char16_t*; result: length
  PlatWmGetTextLength = 0x0E,
  PlatWmPaint = 0x0F,            // wParam: a surface to paint on, or none
  PlatWmClose = 0x10,
  PlatWmQuit = 0x12,             // never dispatched: PlatGetMessage returns 0 for it
  PlatWmEraseBackground = 0x14,  // wParam: the surface
  PlatWmSettingChange = 0x1A,
  PlatWmDrawItem = 0x2B,         // wParam: control id, lParam: PlatDrawItem*
  PlatWmSetFont = 0x30,          // wParam: PlatFont, lParam: redraw
  PlatWmGetFont = 0x31,
  PlatWmWindowPosChanged = 0x47, // lParam: PlatWindowPos*
  PlatWmHelp = 0x53,
  PlatWmGetDlgCode = 0x87,       // wParam: the key; a dialog answers PlatDlgcWantAllKeys to take it
  PlatWmKeyDown = 0x100,         // wParam: virtual key code
  PlatWmKeyUp = 0x101,
  PlatWmChar = 0x102,            // wParam: the UTF-16 unit typed
  PlatWmInitDialog = 0x110,      // wParam: the control to focus, lParam: the dialog's parameter
  PlatWmCommand = 0x111,         // wParam: id (low 16 bits), notification (high); lParam: control or none
  PlatWmHScroll = 0x114,
  PlatWmVScroll = 0x115,         // wParam: code (low 16 bits), position (high); lParam: the scroll bar control or none
  PlatWmMouseMove = 0x200,       // wParam: 1 while the button is held; lParam as below
  PlatWmLButtonDown = 0x201,     // lParam: x (low 16 bits), y (high 16 bits), client coordinates
  PlatWmLButtonUp = 0x202,       // lParam as for PlatWmLButtonDown
  PlatWmLButtonDblClk = 0x203,   // the second press of a double click (wParam 2), or the
                                 // third of a triple click (wParam 3); lParam as above
  PlatWmMouseWheel = 0x20A,      // wParam: keys held (low 16 bits, PlatMk bits), signed delta
                                 // (high; 120 a notch, positive away from the user); lParam: x, y
  PlatWmUser = 0x400,
};
// Keys held during a mouse message.
enum PlatMouseKeys : uint16_t { PlatMkShift = 0x4, PlatMkControl = 0x8 };

enum PlatActivateState : unsigned { PlatWaInactive = 0, PlatWaActive = 1, PlatWaClickActive = 2 };

// Virtual key codes the platform delivers (letters and digits are their ASCII codes).
enum PlatVirtualKey : unsigned {
  PlatVkBack = 0x08, PlatVkTab = 0x09, PlatVkReturn = 0x0D, PlatVkShift = 0x10,
  PlatVkControl = 0x11, PlatVkMenu = 0x12, PlatVkEscape = 0x1B, PlatVkSpace = 0x20,
  PlatVkPrior = 0x21, PlatVkNext = 0x22, PlatVkEnd = 0x23, PlatVkHome = 0x24,
  PlatVkLeft = 0x25, PlatVkUp = 0x26, PlatVkRight = 0x27, PlatVkDown = 0x28,
  PlatVkDelete = 0x2E, PlatVkF1 = 0x70, PlatVkF3 = 0x72, PlatVkF6 = 0x75,
  // A key known only by the character it types (a Hebrew letter, punctuation):
  // the character is in the key-down message's lParam, high 16 bits.
  PlatVkCharacter = 0xE7,
};

// A dialog with no controls that answers PlatWmGetDlgCode with this gets Enter
// as a key down of its own instead of the OK command.
constexpr int32_t PlatDlgcWantAllKeys = 0x4;

inline uint16_t PlatLowWord(uintptr_t value) { return uint16_t(value & 0xFFFF); }
inline uint16_t PlatHighWord(uintptr_t value) { return uint16_t((value >> 16) & 0xFFFF); }
inline PlatLParam PlatMakeLParam(uint16_t low, uint16_t high) {
  return PlatLParam(uint32_t(low) | (uint32_t(high) << 16));
}

constexpr uint32_t PlatWsPopup = 0x80000000;
constexpr uint32_t PlatWsChild = 0x40000000;
constexpr uint32_t PlatWsVisible = 0x10000000;
constexpr uint32_t PlatWsDisabled = 0x08000000;
constexpr uint32_t PlatWsCaption = 0x00C00000;
constexpr uint32_t PlatWsBorder = 0x00800000;
constexpr uint32_t PlatWsVScroll = 0x00200000;
constexpr uint32_t PlatWsHScroll = 0x00100000;
constexpr uint32_t PlatWsSysMenu = 0x00080000;
constexpr uint32_t PlatWsGroup = 0x00020000;
constexpr uint32_t PlatWsTabStop = 0x00010000;
constexpr uint32_t PlatWsExWindowEdge = 0x00000100;
constexpr uint32_t PlatWsExCaptionOkButton = 0x80000000;  // an OK button in the caption
constexpr uint32_t PlatWsExCaptionCancelButton = 0x40000000;  // and a Cancel button beside it
enum PlatClassStyle : uint32_t { PlatCsVRedraw = 0x1, PlatCsHRedraw = 0x2 };

// Position or size left to the platform.
constexpr int32_t PlatUseDefault = int32_t(0x80000000);

struct PlatWindowClass {
  uint32_t style;          // PlatCs bits
  PlatWindowProc proc;
  PlatModule module;
  int iconId;              // icon resource of module, 0 none
  PlatBrush background;    // erases the client area before a paint; none: not erased
  const char16_t* className;
};

// What PlatWmCreate carries in lParam.
struct PlatCreateParams {
  void* param;             // the createParam given to PlatCreateWindow
  PlatWindow parent;
  int32_t x, y, width, height;
  uint32_t style, exStyle;
  const char16_t* className;
  const char16_t* title;
};

// What PlatWmWindowPosChanged carries in lParam.
struct PlatWindowPos {
  PlatWindow window;
  int32_t x, y, width, height;
  uint32_t flags;          // PlatSwp bits, and bits from 0x10000 up set by the platform
};

enum PlatSetPosFlags : uint32_t {
  PlatSwpNoSize = 0x01, PlatSwpNoMove = 0x02, PlatSwpNoZOrder = 0x04, PlatSwpNoRedraw = 0x08,
  PlatSwpNoActivate = 0x10, PlatSwpShowWindow = 0x40, PlatSwpHideWindow = 0x80,
};

enum PlatShowCommand : int { PlatSwHide = 0, PlatSwShowNormal = 1, PlatSwShow = 5 };

// The classes of child controls the platform provides.
#define PLAT_SCROLLBAR_CLASS u"SCROLLBAR"
#define PLAT_LISTBOX_CLASS u"LISTBOX"
#define PLAT_EDIT_CLASS u"EDIT"
#define PLAT_BUTTON_CLASS u"BUTTON"
#define PLAT_STATIC_CLASS u"STATIC"

// False when the name is taken or the record incomplete.
bool PlatRegisterClass(const PlatWindowClass* windowClass);
// Creates a window and sends it PlatWmCreate (a result of -1 there refuses the
// window); a visible window is then sized (PlatWmSize). `id` is a child's control
// number. Returns none when the class is unknown or creation was refused.
PlatWindow PlatCreateWindow(uint32_t exStyle, const char16_t* className, const char16_t* title,
                            uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                            PlatWindow parent, int id, PlatModule module, void* createParam);
// Destroys the window's children, then sends it PlatWmDestroy and forgets it.
bool PlatDestroyWindow(PlatWindow window);
bool PlatIsWindow(PlatWindow window);
// A top-level window of that class and title (none: any), or none.
PlatWindow PlatFindWindow(const char16_t* className, const char16_t* title);
PlatWindow PlatGetParent(PlatWindow window);  // owner of a top-level window
PlatWindow PlatGetForegroundWindow();
bool PlatSetForegroundWindow(PlatWindow window);
// Returns whether the window was visible before.
bool PlatShowWindow(PlatWindow window, int showCommand);
bool PlatIsWindowVisible(PlatWindow window);
bool PlatMoveWindow(PlatWindow window, int32_t x, int32_t y, int32_t width, int32_t height,
                    bool repaint);
bool PlatSetWindowPos(PlatWindow window, int32_t x, int32_t y, int32_t width, int32_t height,
                      uint32_t flags);
// Client rectangle: (0, 0, width, height).
bool PlatGetClientRect(PlatWindow window, PlatRect* rect);
// Window rectangle, in screen coordinates.
bool PlatGetWindowRect(PlatWindow window, PlatRect* rect);
// Copies at most capacity - 1 units and a terminator; returns the units copied.
int PlatGetWindowText(PlatWindow window, char16_t* buffer, int capacity);
bool PlatSetWindowText(PlatWindow window, const char16_t* text);
int PlatGetWindowId(PlatWindow window);
// Marks the client area (or a part) for repainting; a PlatWmPaint follows when
// the queue is empty.
void PlatInvalidateRect(PlatWindow window, const PlatRect* rect, bool erase);
// Paints now when a repaint is pending.
void PlatUpdateWindow(PlatWindow window);
bool PlatSetFocus(PlatWindow window);
PlatWindow PlatGetFocus();

// Messages. PlatSendMessage calls the handler at once; PlatPostMessage queues.
struct PlatMsg {
  PlatWindow window;
  unsigned message;
  PlatWParam wParam;
  PlatLParam lParam;
  uint16_t keys;  // the PlatMk modifier keys held when it was posted
};
// The modifier keys (PlatMkShift, PlatMkControl) held when the message being
// handled was posted; 0 outside a handler.
uint16_t PlatKeysHeld();
PlatResult PlatSendMessage(PlatWindow window, unsigned message, PlatWParam wParam,
                           PlatLParam lParam);
bool PlatPostMessage(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam);
// Waits for the next message. Returns 1, 0 for the quit message (msg->wParam is
// its exit code), or -1 when no message can ever come.
int PlatGetMessage(PlatMsg* msg);
// Posts PlatWmChar after a key down that types a character. True when it did.
bool PlatTranslateMessage(const PlatMsg* msg);
PlatResult PlatDispatchMessage(const PlatMsg* msg);
// Posts the quit message with an exit code: the main loop ends when it takes it.
void PlatPostQuitMessage(int exitCode);
// The platform's own handling of a message.
PlatResult PlatDefWindowProc(PlatWindow window, unsigned message, PlatWParam wParam,
                             PlatLParam lParam);
// Gives one window (a control, mostly) a handler of its own in place of its
// class's and returns the handler it had, to which the new one passes what it
// leaves alone through PlatCallWindowProc. None for an unknown window.
PlatWindowProc PlatSubclassWindow(PlatWindow window, PlatWindowProc proc);
PlatResult PlatCallWindowProc(PlatWindowProc proc, PlatWindow window, unsigned message,
                              PlatWParam wParam, PlatLParam lParam);

// Accelerator tables: the resources define none, so loading yields none and
// translating never consumes a message.
typedef struct PlatAcceleratorsRec* PlatAccelerators;
PlatAccelerators PlatLoadAccelerators(PlatModule module, int id);
bool PlatTranslateAccelerator(PlatWindow window, PlatAccelerators table, const PlatMsg* msg);

// Drawing on a window. A top-level window's client area is a surface that lives
// as long as the window and keeps its handle over size changes; a control gets a
// surface of its own size. PlatGetSurface may be kept until PlatReleaseSurface.
PlatSurface PlatGetSurface(PlatWindow window);
void PlatReleaseSurface(PlatWindow window, PlatSurface surface);
struct PlatPaint {
  PlatSurface surface;
  PlatRect area;   // what needs painting
  bool erase;      // the background was not erased
};
// A paint cycle: gives the surface and marks the window painted.
PlatSurface PlatBeginPaint(PlatWindow window, PlatPaint* paint);
void PlatEndPaint(PlatWindow window, const PlatPaint* paint);

enum PlatSystemMetric : int {
  PlatSmCxScreen = 0,
  PlatSmCyScreen = 1,
  PlatSmCxVScroll = 2,   // width of a vertical scroll bar
  PlatSmCyHScroll = 3,
  PlatSmCxEdge = 45,
  PlatSmCyEdge = 46,
  // Nonzero on a desktop: a window system with a mouse, a full keyboard and
  // room for a wider menu bar; 0 on the device and without a screen.
  PlatSmDesktop = 0x1000,
  // Nonzero while a screen reader listens; a change comes as PlatWmSettingChange.
  PlatSmScreenReader = 0x1001,
};
int32_t PlatGetSystemMetrics(int metric);

// The colours a top-level window and the windows it owns are shown in: as
// drawn, or in the night palette (dark background, light text; every colour
// moved by one fixed map, so that colours told apart by day stay apart). The
// reader draws in day colours either way; at night its surfaces hold their
// images, and the windows are painted again in them.
enum PlatScreenPalette : int { PlatPaletteDay = 0, PlatPaletteNight = 1 };
void PlatSetScreenPalette(PlatWindow window, int palette);

// What a screen reader is told of a part of a window that the reader draws
// itself (a pane): the part's place in the client area, its name and its whole
// text in reading order (copied), then which units of that text are on the
// screen and whether the part is the one the keys act on. A part numbered
// anew replaces what that number had; a text of none removes the part.
//
//   PlatSetAccessibleText(window, 0, &paneRect, u"Upper pane", lessonText);
//   PlatSetAccessibleView(window, 0, firstShown, afterLastShown, true);
void PlatSetAccessibleText(PlatWindow window, int part, const PlatRect* area, const char16_t* name,
                           const char16_t* text);
void PlatSetAccessibleView(PlatWindow window, int part, int32_t visibleStart, int32_t visibleEnd,
                           bool active);
// The units of the part's text that are selected; start == end: none.
void PlatSetAccessibleSelection(PlatWindow window, int part, int32_t start, int32_t end);
// Where the part's letters on the screen are drawn: each box holds the units
// [start, end) of its text (a letter with its points), in the client area, in
// the text's order; units without a box have none. Told after the view.
struct PlatCharacterBox {
  int32_t start, end;
  PlatRect box;
};
void PlatSetAccessibleBoxes(PlatWindow window, int part, const PlatCharacterBox* boxes, int32_t count);
// A short message a screen reader speaks at once, wherever the focus is (the
// note that came to a pane's top, a search hit), in reading order (copied); each message
// is spoken anew, the same text too.
//
//   PlatAnnounce(window, u"15. ...");
void PlatAnnounce(PlatWindow window, const char16_t* text);
// What a row of such a list is: an entry, or a group that opens and closes.
enum PlatListRow : uint8_t { PlatRowItem = 0, PlatRowGroupClosed = 1, PlatRowGroupOpen = 2 };
// A list the reader draws itself (the index), told the same way: its place,
// its name, the text of each shown row in reading order (copied), what each
// row is (none: every row an entry) and the row the keyboard's highlight is on
// (-1: none). No rows removes the part.
//
//   PlatSetAccessibleList(dialog, 0, &listRect, u"Sections", titles, kinds, count, 3);
void PlatSetAccessibleList(PlatWindow window, int part, const PlatRect* area, const char16_t* name,
                           const char16_t* const* rows, const PlatListRow* kinds, int32_t count,
                           int32_t highlighted);
// An edit box whose units are not its reading (the search pattern, kept in
// stored order and in the code base's letters), told as the text a screen
// reader should read: its name, the text in reading order (copied), the caret
// and the selection in units of that text (start == end: none).
void PlatSetAccessibleField(PlatWindow field, const char16_t* name, const char16_t* text, int32_t caret,
                            int32_t selectionStart, int32_t selectionEnd);

// Modal dialogs from templates (resources of type PlatResDialog are
// PlatDialogTemplate records). Positions and sizes are dialog units: x in
// quarters and y in eighths of the base units of PlatGetDialogBaseUnits.
struct PlatDialogItemTemplate {
  const char16_t* className;  // one of the PLAT_..._CLASS names
  const char16_t* text;       // none: empty
  int id;                     // -1: no number
  uint32_t style;             // PlatWs bits with the class's own bits
  uint32_t exStyle;
  int16_t x, y, width, height;
  int imageId;                // static picture: its bitmap resource; else 0
};
struct PlatDialogTemplate {
  const char16_t* title;
  uint32_t style;
  uint32_t exStyle;
  int16_t x, y, width, height;
  const char16_t* fontName;   // "System"
  int fontSize;               // points
  const PlatDialogItemTemplate* items;
  int itemCount;
};
// A dialog's handler returns non-zero when it handled the message; zero gives the
// platform's dialog handling. For PlatWmInitDialog, non-zero asks the platform to
// focus the first tab stop.
typedef PlatResult (*PlatDialogProc)(PlatWindow dialog, unsigned message, PlatWParam wParam,
                                     PlatLParam lParam);
// Runs the dialog modally over its owner (a nested message loop) and returns what
// PlatEndDialog was given; -1 when the dialog could not be made.
PlatResult PlatDialogBox(PlatModule module, const PlatDialogTemplate* dialogTemplate,
                         PlatWindow owner, PlatDialogProc proc, PlatLParam param);
bool PlatEndDialog(PlatWindow dialog, PlatResult result);
PlatWindow PlatGetDialogItem(PlatWindow dialog, int id);
PlatResult PlatSendDialogItemMessage(PlatWindow dialog, int id, unsigned message,
                                     PlatWParam wParam, PlatLParam lParam);
bool PlatSetDialogItemText(PlatWindow dialog, int id, const char16_t* text);
int PlatGetDialogItemText(PlatWindow dialog, int id, char16_t* buffer, int capacity);
// Horizontal base unit in the low 16 bits, vertical in the high 16 bits.
uint32_t PlatGetDialogBaseUnits();
// Dialog units to pixels, in place.
void PlatMapDialogRect(PlatWindow dialog, PlatRect* rect);

// What PlatWmDrawItem carries for an owner-drawn button (PlatBsOwnerDraw).
struct PlatDrawItem {
  int controlId;
  PlatWindow control;
  PlatSurface surface;  // the control's own surface
  PlatRect area;        // the control's client rectangle
  uint32_t state;       // PlatOdsSelected, PlatOdsFocus
};
enum PlatOwnerDrawState : uint32_t { PlatOdsSelected = 0x1, PlatOdsFocus = 0x10 };
