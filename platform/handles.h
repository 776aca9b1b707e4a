#pragma once
// The platform's opaque handles, shared by the concept headers of platform/.
// One concept of the platform interface; platform/platform.h includes them all.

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
