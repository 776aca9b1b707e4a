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

// Where the store keeps its file: a folder in the system's path encoding, holding
// registry.reg. None goes back to the default, $XDG_CONFIG_HOME/Brindlewood
// (~/.config/Brindlewood when that is not set). Call before the first key is opened.
void PlatStoreSetLocation(const char* folder);
// The full path of the store's file, for messages to the user.
const char* PlatStoreFilePath();

// The module's full path: copies it, zero-terminated, into path and returns its
// length in units; 0 when it is unknown or does not fit in capacity units.
int PlatModuleFileName(PlatModule module, char16_t* path, int capacity);

// Posts the quit message with an exit code: the main loop ends when it takes it.
// (Kept here until the windows section brings its message queue.)
void PlatPostQuitMessage(int exitCode);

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
// The width of the first `count` units in the selected font. With `fitCount`
// given, also how many leading units fit within `maxWidth`.
bool PlatTextExtent(PlatSurface surface, const char16_t* units, int32_t count,
                    int32_t maxWidth, int32_t* fitCount, int32_t* width);

// Returns the previous colour or mode.
PlatColour PlatSetTextColour(PlatSurface surface, PlatColour colour);
PlatColour PlatSetBackColour(PlatSurface surface, PlatColour colour);
int PlatSetBackMode(PlatSurface surface, int mode);

// One line centred both ways in `box`, clipped to it, no prefix characters.
void PlatDrawTextCentred(PlatSurface surface, const char16_t* units, int32_t count,
                         const PlatRect* box);
// Text with its cell's top-left at (x, y), clipped to `clip` (none: no clip). In
// opaque mode the text's box is filled with the background colour first.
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
// Windows, messages and modal dialogs.

// ---------------------------------------------------------------------------
// Menus, scroll bars and controls.

// ---------------------------------------------------------------------------
// Clipboard.

// ---------------------------------------------------------------------------
// Shell: bars, full-screen requests, URLs, platform version.
