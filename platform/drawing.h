#pragma once
// Drawing: surfaces, bitmaps, fonts, text, pens and brushes.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstddef>
#include <cstdint>

#include "platform/handles.h"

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
// naming it by its canonical name (default height, weight 400) and its character
// set (177 when it holds the Hebrew letters; the other metrics are 0: listing
// opens no font), until `family` returns 0.
typedef int (*PlatFontFamilyProc)(const PlatFontRequest* request,
                                  const PlatTextMetrics* metrics, void* context);
void PlatEnumFontFamilies(PlatSurface surface, PlatFontFamilyProc family, void* context);
// The family a request with no face name and the Hebrew character set is drawn
// in: the reading face before one is chosen. False (and "") when there is none.
bool PlatDefaultHebrewFamily(char16_t* name, size_t capacity);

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
// The same, clipped to `clip` instead of `box`: a letter centred in its own box
// whose points (or dots) reach past that box.
void PlatDrawTextCentredClipped(PlatSurface surface, const char16_t* units, int32_t count,
                                const PlatRect* box, const PlatRect* clip);
// Where the selected font draws Hebrew vowel points (U+05B0..U+05BB) that follow
// their letter in one call: centred in the letter's box as above, or where the
// font's own anchors put them (the letter's advance is the same either way).
enum PlatPointPlacing : int { PlatPointsCentred = 0, PlatPointsByFont = 1 };
[[nodiscard]] PlatPointPlacing PlatGetPointPlacing(PlatSurface surface);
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
