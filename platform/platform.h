#pragma once
// What the reader takes from its platform: opaque handles, message and resource
// numbers, and the operations the reader's folders call. Nothing else of a platform
// (no toolkit, font engine or operating-system header) is visible to the reader.
//
// Texts handed across are UTF-16 (char16_t), zero-terminated unless a count is given.
// Every operation is called on the one user-interface thread.

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Handles. Each is an opaque pointer; a null handle means "none".

typedef struct PlatWindowRec* PlatWindow;
typedef struct PlatSurfaceRec* PlatSurface;
typedef struct PlatFontRec* PlatFont;
typedef struct PlatPenRec* PlatPen;
typedef struct PlatBrushRec* PlatBrush;
typedef struct PlatBitmapRec* PlatBitmap;
typedef struct PlatMenuRec* PlatMenu;
typedef const struct PlatResourceRec* PlatResource;
typedef struct PlatModuleRec* PlatModule;

// ---------------------------------------------------------------------------
// Resources, embedded into the executable at build time and found by type and
// number. The bytes are read-only and live for the whole run.

enum PlatResourceType : int {
  PlatResBitmap = 2,
  PlatResIcon = 3,
  PlatResMenu = 4,
  PlatResDialog = 5,
  PlatResString = 6,
  PlatResRawData = 10,
  PlatResMenuBar = 240,  // the shell's menu bar description
};

// The resource of that type and number, or none.
PlatResource PlatFindResource(int type, int id);
// Its size in bytes (0 for none).
uint32_t PlatResourceSize(PlatResource resource);
// Its bytes in place, or none when the resource cannot be loaded.
const void* PlatLoadResource(PlatResource resource);

// ---------------------------------------------------------------------------
// Heap. PlatAlloc returns none when memory is short; PlatFree takes none too.

void* PlatAlloc(size_t bytes);
void PlatFree(void* block);

// ---------------------------------------------------------------------------
// Message boxes.

enum PlatMessageBoxStyle : unsigned {
  PlatMbOk = 0x00,
  PlatMbOkCancel = 0x01,
  PlatMbYesNoCancel = 0x03,
  PlatMbYesNo = 0x04,
  PlatMbButtonsMask = 0x0F,
  PlatMbIconStop = 0x10,
  PlatMbIconQuestion = 0x20,
  PlatMbIconExclamation = 0x30,
  PlatMbIconInformation = 0x40,
  PlatMbIconMask = 0xF0,
};

enum PlatMessageBoxAnswer : int {
  PlatIdOk = 1,
  PlatIdCancel = 2,
  PlatIdYes = 6,
  PlatIdNo = 7,
};

// Shows a message box and returns the button chosen. A null caption gives the
// platform's default caption.
int PlatMessageBox(PlatWindow owner, const char16_t* text, const char16_t* caption,
                   unsigned style);

// ---------------------------------------------------------------------------
// Registry. Keys under HKEY_CURRENT_USER, named by their path below it
// (u"Software\\Brindlewood"); paths and value names compare case-insensitively.
// Values are typed: a 32-bit number, UTF-16 text (its terminator stored) or bytes.
// Results are 0 (PlatRegOk) or a failure code.
//
//   PlatRegKey key;
//   if (PlatRegOpenKey(u"Software\\Brindlewood", &key) == PlatRegOk) {
//     uint32_t type, size;                                   // type and size first,
//     PlatRegQueryValue(key, u"Flags", &type, nullptr, &size);
//     PlatRegQueryValue(key, u"Flags", &type, buffer, &size);  // then the data
//     PlatRegCloseKey(key);
//   }

typedef struct PlatRegKeyRec* PlatRegKey;

enum PlatRegType : uint32_t {
  PlatRegText = 1,   // UTF-16 text, little-endian, with its zero terminator
  PlatRegBytes = 3,  // raw bytes
  PlatRegDword = 4,  // 32-bit number, little-endian
};

enum PlatRegResult : int {
  PlatRegOk = 0,
  PlatRegNotFound = 2,       // no such key or value
  PlatRegAccessDenied = 5,   // a write through a key opened to read
  PlatRegWriteFailed = 29,   // the store could not be written; nothing changed
  PlatRegInvalid = 87,       // a name, path or size the store cannot keep
  PlatRegMoreData = 234,     // the buffer is smaller than the value; *size is its size
};

// Opens an existing key to read.
int PlatRegOpenKey(const char16_t* path, PlatRegKey* key);
// Opens a key with full access, creating it (and what lies above it) when missing.
int PlatRegCreateKey(const char16_t* path, PlatRegKey* key);
// With data none: the value's type and size in bytes. With data: also copies the
// value into data, whose capacity *size gives. type may be none.
int PlatRegQueryValue(PlatRegKey key, const char16_t* name, uint32_t* type, void* data,
                      uint32_t* size);
// Sets a value, replacing any value of that name whatever its type.
int PlatRegSetValue(PlatRegKey key, const char16_t* name, uint32_t type, const void* data,
                    uint32_t size);
// Closes a key; takes none too.
void PlatRegCloseKey(PlatRegKey key);

// A batch: the writes between the two calls reach the store together, in one
// change of its file, or not at all, so a run stopped at any instant leaves every
// old value or every new one. Keys are opened and closed inside as usual.
//
//   PlatRegBeginBatch();
//   ... PlatRegSetValue(...) ...
//   if (PlatRegEndBatch() != PlatRegOk) show PlatRegLastFailure();
void PlatRegBeginBatch();
// PlatRegOk, or PlatRegWriteFailed when nothing of the batch was kept.
int PlatRegEndBatch();
// The path and the reason of the last failed write or batch, "" after one that
// succeeded. Each failure is also said on standard error.
const char* PlatRegLastFailure();

// Where the store keeps its file: a folder in the system's path encoding, holding
// registry.reg. None goes back to the default, $XDG_CONFIG_HOME/Brindlewood
// (~/.config/Brindlewood when that is not set). Call before the first key is opened.
void PlatStoreSetLocation(const char* folder);
// The full path of the store's file, for messages to the user.
const char* PlatStoreFilePath();

// The module's full path: copies it, zero-terminated, into path and returns its
// length in units; 0 when it is unknown or does not fit in capacity units.
int PlatModuleFileName(PlatModule module, char16_t* path, int capacity);

// ---------------------------------------------------------------------------
// Drawing. Surfaces are 32-bit pixel buffers; the selected font, pen and brush,
// the text and background colours and the background mode are the surface's
// state. Rectangles include left/top and exclude right/bottom. Text is measured
// and drawn code unit by code unit from the glyph advances, left to right: no
// kerning, shaping or bidi. A zero-advance glyph (a vowel point) is drawn with its
// ink centred in the box it is given.

struct PlatRect {
  int32_t left, top, right, bottom;
};

// Colours are 0x00BBGGRR.
typedef uint32_t PlatColour;
constexpr PlatColour PlatRgb(uint8_t r, uint8_t g, uint8_t b) {
  return PlatColour(r) | (PlatColour(g) << 8) | (PlatColour(b) << 16);
}

enum PlatBackMode : int { PlatTransparent = 1, PlatOpaque = 2 };
enum PlatStockBrushKind : int { PlatWhiteBrush = 0, PlatBlackBrush = 4 };
enum PlatFontWeight : int32_t { PlatWeightNormal = 400, PlatWeightBold = 700, PlatWeightHeavy = 800 };
constexpr uint8_t PlatHebrewCharSet = 177;

// The face name that selects the built-in test face (fixed, documented widths;
// see platform/raster/test_face.h), so tests can check exact pixels.
#define PLAT_TEST_FACE_NAME u"@TestFace"

struct PlatFontRequest {
  int32_t height;  // cell height (ascent + descent) in pixels; 0 = the default
  int32_t weight;  // 400 normal, 700 bold, 800 heavy
  bool underline;
  uint8_t charSet;          // 177 with an empty face: any face that covers Hebrew
  char16_t faceName[32];    // zero-terminated; empty = no face named
};

struct PlatTextMetrics {
  int32_t height;  // ascent + descent
  int32_t ascent;
  int32_t descent;
  int32_t maxCharWidth;
  int32_t averageCharWidth;
  uint8_t charSet;  // 177 when the font has the Hebrew letters, else 0
};

// A memory surface of that size, white; `compatible` may be none.
PlatSurface PlatCreateMemorySurface(PlatSurface compatible, int32_t width, int32_t height);
void PlatDeleteSurface(PlatSurface surface);
void PlatSurfaceSize(PlatSurface surface, int32_t* width, int32_t* height);
// Copies a w x h block from (sx, sy) of `source` to (x, y) of `target`, clipped.
void PlatCopySurface(PlatSurface target, int32_t x, int32_t y, int32_t w, int32_t h,
                     PlatSurface source, int32_t sx, int32_t sy);

// Bitmaps from the module's bitmap resources (PNG).
PlatBitmap PlatLoadBitmap(PlatModule module, int id);
void PlatDeleteBitmap(PlatBitmap bitmap);
void PlatBitmapSize(PlatBitmap bitmap, int32_t* width, int32_t* height);
void PlatDrawBitmap(PlatSurface target, int32_t x, int32_t y, int32_t w, int32_t h,
                    PlatBitmap bitmap, int32_t sx, int32_t sy);

// Fonts. PlatCreateFont gives none when nothing matches.
PlatFont PlatCreateFont(const PlatFontRequest* request);
void PlatDeleteFont(PlatFont font);
// Each Select returns what was selected before. Selecting none changes nothing
// and returns none.
PlatFont PlatSelectFont(PlatSurface surface, PlatFont font);
PlatPen PlatSelectPen(PlatSurface surface, PlatPen pen);
PlatBrush PlatSelectBrush(PlatSurface surface, PlatBrush brush);

bool PlatGetTextMetrics(PlatSurface surface, PlatTextMetrics* metrics);

// Calls `family` once per installed font family, in name order, with a request
// naming it (default height, weight 400) and its metrics at that height, until
// `family` returns 0.
typedef int (*PlatFontFamilyProc)(const PlatFontRequest* request,
                                  const PlatTextMetrics* metrics, void* context);
void PlatEnumFontFamilies(PlatSurface surface, PlatFontFamilyProc family, void* context);

// The width of the first `count` units in the selected font. With `fitCount`
// given, also how many leading units fit within `maxWidth`.
bool PlatTextExtent(PlatSurface surface, const char16_t* units, int32_t count,
                    int32_t maxWidth, int32_t* fitCount, int32_t* width);

// Returns the previous colour or mode.
PlatColour PlatSetTextColour(PlatSurface surface, PlatColour colour);
PlatColour PlatSetBackColour(PlatSurface surface, PlatColour colour);
int PlatSetBackMode(PlatSurface surface, int mode);

// One line centred both ways in `box`, clipped to it, no prefix characters. A
// zero-advance unit centres its ink in the advance box of the unit before it, or
// in `box` when none comes before it (so a point drawn alone centres in `box`).
void PlatDrawTextCentred(PlatSurface surface, const char16_t* units, int32_t count,
                         const PlatRect* box);
// Text with its cell's top-left at (x, y), clipped to `clip` (none: no clip). In
// opaque mode the text's box is filled with the background colour first. A leading
// zero-advance unit centres its ink on x.
void PlatDrawTextAt(PlatSurface surface, int32_t x, int32_t y, const PlatRect* clip,
                    const char16_t* units, int32_t count);

PlatBrush PlatStockBrush(int kind);  // never deleted
PlatBrush PlatCreateSolidBrush(PlatColour colour);
void PlatDeleteBrush(PlatBrush brush);
PlatPen PlatCreatePen(PlatColour colour);  // solid, one pixel
void PlatDeletePen(PlatPen pen);

void PlatFillRect(PlatSurface surface, const PlatRect* rect, PlatBrush brush);
// Outline in the current pen, inside filled with the current brush.
void PlatRectangle(PlatSurface surface, int32_t left, int32_t top, int32_t right,
                   int32_t bottom);

int32_t PlatPixelsPerInch(PlatSurface surface);

// ---------------------------------------------------------------------------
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
  PlatWmKeyDown = 0x100,         // wParam: virtual key code
  PlatWmKeyUp = 0x101,
  PlatWmChar = 0x102,            // wParam: the UTF-16 unit typed
  PlatWmInitDialog = 0x110,      // wParam: the control to focus, lParam: the dialog's parameter
  PlatWmCommand = 0x111,         // wParam: id (low 16 bits), notification (high); lParam: control or none
  PlatWmHScroll = 0x114,
  PlatWmVScroll = 0x115,         // wParam: code (low 16 bits), position (high); lParam: the scroll bar control or none
  PlatWmMouseMove = 0x200,
  PlatWmLButtonDown = 0x201,     // lParam: x (low 16 bits), y (high 16 bits), client coordinates
  PlatWmLButtonUp = 0x202,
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
  PlatVkDelete = 0x2E, PlatVkF1 = 0x70, PlatVkF3 = 0x72,
  // A key known only by the character it types (a Hebrew letter, punctuation):
  // the character is in the key-down message's lParam, high 16 bits.
  PlatVkCharacter = 0xE7,
};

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
};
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

// How a top-level window's client surface reaches the screen: as drawn, or
// through the night palette (dark background, light text; every colour moved
// by one fixed map, so that colours told apart by day stay apart). The
// surface itself keeps the colours drawn; screenshots show the palette.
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

// ---------------------------------------------------------------------------
// Menus, scroll bars and controls.
//
// Menu, menu bar and string resources are laid out as platform/common/menu_resource.h
// describes; menus made from them are found by command through every popup.

enum PlatMenuFlags : uint32_t {
  PlatMfByCommand = 0x0000,
  PlatMfUnchecked = 0x0000,
  PlatMfEnabled = 0x0000,
  PlatMfGrayed = 0x0001,
  PlatMfDisabled = 0x0002,
  PlatMfChecked = 0x0008,
  PlatMfPopup = 0x0010,
  PlatMfRadioCheck = 0x0200,   // in a state: the check is drawn as a radio mark
  PlatMfByPosition = 0x0400,
  PlatMfSeparator = 0x0800,
};
constexpr uint32_t PlatMenuItemMissing = 0xFFFFFFFF;

// A menu made from a menu resource; destroyed with PlatDestroyMenu unless a bar owns it.
PlatMenu PlatLoadMenu(PlatModule module, int id);
void PlatDestroyMenu(PlatMenu menu);
// The popup at that position, or none.
PlatMenu PlatGetSubMenu(PlatMenu menu, int position);
int PlatGetMenuItemCount(PlatMenu menu);
// Items are found by command (through all popups) or, with PlatMfByPosition, by
// position. These return the item's previous check or enable state, or -1 when
// there is no such item.
int PlatCheckMenuItem(PlatMenu menu, int item, uint32_t flags);
int PlatEnableMenuItem(PlatMenu menu, int item, uint32_t flags);
// Checks `check` with a radio mark and unchecks every other item from `first` to
// `last` (commands, or positions with PlatMfByPosition) in the popup holding `check`.
bool PlatCheckMenuRadioItem(PlatMenu menu, int first, int last, int check, uint32_t flags);
// PlatMf bits of the item, or PlatMenuItemMissing.
uint32_t PlatGetMenuState(PlatMenu menu, int item, uint32_t flags);
// The item's text (label, 0x08, key text); returns the units copied.
int PlatGetMenuString(PlatMenu menu, int item, char16_t* buffer, int capacity, uint32_t flags);

// Scroll bars: a control of class PLAT_SCROLLBAR_CLASS (bar PlatSbControl), or a
// window's own vertical bar (PlatSbVertical). Codes of PlatWmVScroll are PlatSb...
constexpr uint32_t PlatSbsHorizontal = 0x0;
constexpr uint32_t PlatSbsVertical = 0x1;
constexpr uint32_t PlatSbsLeftAlign = 0x2;
enum PlatScrollBarKind : int { PlatSbHorizontal = 0, PlatSbVertical = 1, PlatSbControl = 2 };
enum PlatScrollCode : unsigned {
  PlatSbLineUp = 0, PlatSbLineDown = 1, PlatSbPageUp = 2, PlatSbPageDown = 3,
  PlatSbThumbPosition = 4, PlatSbThumbTrack = 5, PlatSbTop = 6, PlatSbBottom = 7,
  PlatSbEndScroll = 8,
};
enum PlatScrollInfoMask : uint32_t {
  PlatSifRange = 0x1, PlatSifPage = 0x2, PlatSifPosition = 0x4, PlatSifTrackPosition = 0x10,
  PlatSifAll = 0x17,
};
struct PlatScrollInfo {
  uint32_t mask;   // which fields to set or read
  int32_t min, max;
  uint32_t page;
  int32_t position;
  int32_t trackPosition;
};
// Returns the position after the change (kept within min .. max).
int32_t PlatSetScrollInfo(PlatWindow window, int bar, const PlatScrollInfo* info, bool redraw);
bool PlatGetScrollInfo(PlatWindow window, int bar, PlatScrollInfo* info);

// Controls' own styles and messages.
constexpr uint32_t PlatBsPushButton = 0x0;
constexpr uint32_t PlatBsDefPushButton = 0x1;
constexpr uint32_t PlatBsCheckBox = 0x2;
constexpr uint32_t PlatBsAutoCheckBox = 0x3;
constexpr uint32_t PlatBsRadioButton = 0x4;
constexpr uint32_t PlatBsAutoRadioButton = 0x9;
constexpr uint32_t PlatBsOwnerDraw = 0xB;
constexpr uint32_t PlatBsTypeMask = 0xF;
constexpr uint32_t PlatLbsNotify = 0x1;
constexpr uint32_t PlatLbsSort = 0x2;
constexpr uint32_t PlatLbsOwnerDrawFixed = 0x10;
constexpr uint32_t PlatLbsHasStrings = 0x40;
constexpr uint32_t PlatEsLeft = 0x0;
constexpr uint32_t PlatEsCenter = 0x1;
constexpr uint32_t PlatEsRight = 0x2;
constexpr uint32_t PlatEsMultiLine = 0x4;
constexpr uint32_t PlatEsAutoVScroll = 0x40;
constexpr uint32_t PlatEsAutoHScroll = 0x80;
// The box draws its units as the reader draws text: in stored order, left to
// right, without bidi reordering, in the font it was given; its keys go to its
// handler, which keeps the text.
constexpr uint32_t PlatEsStoredOrder = 0x4000;
constexpr uint32_t PlatSsLeft = 0x0;
constexpr uint32_t PlatSsCenter = 0x1;
constexpr uint32_t PlatSsRight = 0x2;
constexpr uint32_t PlatSsBitmap = 0xE;
constexpr uint32_t PlatSsNoPrefix = 0x80;
enum PlatControlMessage : unsigned {
  PlatEmGetSel = 0xB0,         // wParam: uint32_t* start, lParam: uint32_t* end (either none)
  PlatEmSetSel = 0xB1,         // wParam: start, lParam: end (-1: the end of the text)
  PlatEmReplaceSel = 0xC2,     // wParam: undoable, lParam: const char16_t*
  PlatEmLimitText = 0xC5,      // wParam: most units (0: no limit)
  PlatBmGetCheck = 0xF0,
  PlatBmSetCheck = 0xF1,       // wParam: PlatBstChecked or PlatBstUnchecked
  PlatBmClick = 0xF5,
  PlatStmSetImage = 0x172,     // lParam: PlatBitmap
  PlatLbAddString = 0x180,     // lParam: const char16_t*; result: index
  PlatLbInsertString = 0x181,  // wParam: index (-1: at the end)
  PlatLbDeleteString = 0x182,
  PlatLbResetContent = 0x184,
  PlatLbSetCurSel = 0x186,     // wParam: index, -1 none
  PlatLbGetCurSel = 0x188,
  PlatLbGetText = 0x189,       // wParam: index, lParam: char16_t* large enough
  PlatLbGetTextLength = 0x18A,
  PlatLbGetCount = 0x18B,
  PlatLbSelectString = 0x18C,  // wParam: start after (-1: from the top), lParam: prefix
  PlatLbGetTopIndex = 0x18E,
  PlatLbFindString = 0x18F,    // as PlatLbSelectString without selecting
  PlatLbSetTopIndex = 0x197,
  PlatLbSetItemHeight = 0x1A0,
};
constexpr PlatResult PlatLbError = -1;
enum PlatButtonCheck : unsigned { PlatBstUnchecked = 0, PlatBstChecked = 1 };
// Notifications, in the high 16 bits of PlatWmCommand's wParam.
enum PlatNotification : unsigned {
  PlatBnClicked = 0, PlatLbnSelChange = 1, PlatLbnDoubleClick = 2, PlatEnChange = 0x300,
};
bool PlatCheckRadioButton(PlatWindow dialog, int first, int last, int check);
bool PlatCheckDialogButton(PlatWindow dialog, int id, unsigned check);
unsigned PlatIsDialogButtonChecked(PlatWindow dialog, int id);

// ---------------------------------------------------------------------------
// Clipboard. Data placed on it lives in clipboard memory: PlatClipboardAlloc gives
// a block, PlatSetClipboardData takes it over on success (the caller frees it with
// PlatClipboardFree on failure). The clipboard must be open for every operation.
//
//   void* block = PlatClipboardAlloc(bytes);   // fill it
//   if (PlatOpenClipboard(nullptr)) {
//     PlatEmptyClipboard();
//     if (!PlatSetClipboardData(PlatCfUnicodeText, block)) PlatClipboardFree(block);
//     PlatCloseClipboard();
//   }

enum PlatClipboardFormat : unsigned { PlatCfUnicodeText = 13 };

void* PlatClipboardAlloc(size_t bytes);
void PlatClipboardFree(void* block);
bool PlatOpenClipboard(PlatWindow owner);
bool PlatCloseClipboard();
bool PlatEmptyClipboard();
bool PlatSetClipboardData(unsigned format, void* block);
// The data in that format while the clipboard is open, with its size in bytes;
// none when it holds none.
const void* PlatGetClipboardData(unsigned format, size_t* size);
// A number for a named format (0xC000 and up), the same for the same name.
unsigned PlatRegisterClipboardFormat(const char16_t* name);

// ---------------------------------------------------------------------------
// Shell: bars, full-screen requests, URLs, platform version.

// Platform version: from 4.21 on the shell's menu bar at the bottom is the norm.
void PlatGetVersion(int* major, int* minor);

void PlatInitCommonControls();

// The shell's menu bar, made from a PlatResMenuBar resource, at the bottom of the
// owner. Returns the bar's window, or none.
enum PlatMenuBarFlags : uint32_t { PlatShcmbfHideSipButton = 0x4 };
PlatWindow PlatShellCreateMenuBar(PlatWindow owner, PlatModule module, int resourceId,
                                  uint32_t flags);
// The popup that the menu bar's button of that command drops, or none.
PlatMenu PlatMenuBarSubMenu(PlatWindow bar, int buttonCommand);

// The command bar at the top of the owner. Its height in pixels is that of its
// window rectangle.
PlatWindow PlatCommandBarCreate(PlatModule module, PlatWindow owner, int id);
int32_t PlatCommandBarHeight(PlatWindow bar);
// Inserts a menu resource as the bar's menu.
bool PlatCommandBarInsertMenu(PlatWindow bar, PlatModule module, int menuId, int position);
// The bar's menu (index 0), in which items are found by command through all popups.
PlatMenu PlatCommandBarGetMenu(PlatWindow bar, int index);
bool PlatCommandBarAddAdornments(PlatWindow bar, uint32_t flags, int id);
bool PlatCommandBarShow(PlatWindow bar, bool show);

// Tool buttons, on either bar. Tooltips: the first entry is the bar's menu, then
// one per button in order.
struct PlatToolButton {
  int image;       // index into the images added
  int command;
  uint8_t state;   // PlatTbStateEnabled
  uint8_t style;   // PlatTbStyleButton
};
enum PlatToolButtonBits : uint8_t { PlatTbStateEnabled = 0x4, PlatTbStyleButton = 0x0 };
bool PlatBarAddToolTips(PlatWindow bar, int count, const char16_t* const* tips);
// Adds `count` images of width x height from a bitmap resource; returns the first
// image's index, or -1.
int PlatBarAddBitmap(PlatWindow bar, PlatModule module, int bitmapId, int count, int width,
                     int height);
bool PlatBarAddButtons(PlatWindow bar, int count, const PlatToolButton* buttons);

// Full-screen requests for a window.
enum PlatFullScreenFlags : uint32_t {
  PlatShfsShowTaskBar = 0x01, PlatShfsHideTaskBar = 0x02, PlatShfsShowSipButton = 0x04,
  PlatShfsHideSipButton = 0x08, PlatShfsShowStartIcon = 0x10, PlatShfsHideStartIcon = 0x20,
};
bool PlatShellFullScreen(PlatWindow window, uint32_t flags);

// Dialog set-up by the shell.
enum PlatInitDialogFlags : uint32_t {
  PlatShidifDoneButton = 0x01, PlatShidifSizeDialog = 0x02, PlatShidifSizeDialogFullScreen = 0x04,
  PlatShidifSipDown = 0x08, PlatShidifFullScreenNoMenuBar = 0x10,
};
bool PlatShellInitDialog(PlatWindow dialog, uint32_t flags);
// The shell's standard handling of PlatWmSettingChange.
void PlatShellHandleSettingChange(PlatWindow window, PlatWParam wParam, PlatLParam lParam);

// The input panel.
enum PlatSipPreference : int { PlatSipUp = 0, PlatSipDown = 1, PlatSipForceDown = 2 };
bool PlatShellSipPreference(PlatWindow window, int preference);
enum PlatSipShow : uint32_t { PlatSipfOff = 0x0, PlatSipfOn = 0x1 };
bool PlatSipShowInputPanel(uint32_t flags);

// Opens a URL in the platform's browser (the verb "Open"). False when it could not.
bool PlatOpenUrl(PlatWindow owner, const char16_t* url);

// String resources (type PlatResString): copies the text, zero-terminated, and
// returns its length; 0 when missing.
int PlatLoadString(PlatModule module, int id, char16_t* buffer, int capacity);
