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
// Registry.

// ---------------------------------------------------------------------------
// Drawing.

// ---------------------------------------------------------------------------
// Windows, messages and modal dialogs.

// ---------------------------------------------------------------------------
// Menus, scroll bars and controls.

// ---------------------------------------------------------------------------
// Clipboard.

// ---------------------------------------------------------------------------
// Shell: bars, full-screen requests, URLs, platform version.
