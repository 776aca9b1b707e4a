#pragma once
// The records behind the drawing handles, shared by the files of platform/raster
// only. Nothing outside platform/raster includes this.

#include <cstdint>

#include "platform/platform.h"
#include "platform/raster/known_cells.h"
#include "platform/raster/night_palette.h"
#include "platform/raster/surface.h"

struct RasterFace;
struct RasterInkMemory;  // night_ink.cpp

struct PlatPenRec {
  PlatColour colour;
  bool stock;  // never freed
};

struct PlatBrushRec {
  PlatColour colour;
  bool stock;  // never freed
};

struct PlatFontRec {
  RasterFace* face;  // shared, counted; see font.h. Measures, in logical pixels
  bool underline;
  bool stock;  // the default font: never freed
  // The face that draws on a surface of more device pixels than logical ones:
  // the same font at the device's pixel size, made at the first such drawing
  // and kept for that scale (none, or `face` itself at scale 1).
  RasterFace* deviceFace = nullptr;
  double deviceScale = 1.0;
  PlatFontRequest request{};  // what the font was made from
};

// The last few colours a night surface was filled with, as held and by day:
// ink blended over one of them is worked out from its day colour, as it would
// have been drawn by day and then mapped.
constexpr int RasterPapersKept = 8;
struct RasterPapers {
  uint32_t held[RasterPapersKept];
  uint32_t day[RasterPapersKept];
  int count = 0;
  int next = 0;  // the entry the next new colour replaces
};

struct PlatSurfaceRec {
  uint32_t* pixels;  // 0x00RRGGBB, `stride` words per row
  bool borrowed;     // the pixels belong to a front end (its screen buffer): never freed here
  uint32_t topByte;  // set in every pixel written: 0xFF000000 in lent pixels kept opaque, else 0
  int32_t width, height, stride;  // device pixels: what `pixels` holds
  // Callers draw in logical pixels; a logical edge v lies at device pixel
  // RasterToDevice(surface, v) (v x scale, rounded). At scale 1 both are one.
  double scale;
  int32_t logicalWidth, logicalHeight;
  PlatFont font;  // none: the default font
  PlatPen pen;
  PlatBrush brush;
  PlatColour textColour;
  PlatColour backColour;
  int backMode;
  PlatRect changed;          // bounds of the pixels written since a front end last took them
  RasterColours colours;     // what the pixels hold: day colours or their night images
  uint32_t lastFill;         // the last fill thicker than a rule (white at first), as held: text's usual background
  uint32_t lastFillDay;      // the same fill's day colour
  RasterPapers papers;       // a night surface's recent fills
  RasterInkMemory* ink;      // a night surface's last glyphs (night_ink.h); none at first
  RasterKnownCells cells;    // which cells hold one colour: fills skip them
  PlatSurfaceRec* nextLive;  // every live surface, so deleting an object can
  PlatSurfaceRec* prevLive;  // unselect it wherever it is still selected
};

struct PlatBitmapRec {
  PlatSurface image;
};

// The first of every live surface, the others following by nextLive.
PlatSurface RasterFirstLiveSurface();

// The objects a fresh surface starts with.
PlatPen RasterDefaultPen();
PlatBrush RasterDefaultBrush();
// The font text uses when none is selected: the stock record, its face made
// at the first call (never none).
PlatFont RasterDefaultFont();
// The same stock record, its face perhaps not made yet: what PlatSelectFont
// returns for a surface that had no font selected.
PlatFont RasterStockFont();
// The font text on `surface` is measured and drawn with, its face made.
const PlatFontRec* RasterFontInUse(PlatSurface surface);

// Called when an object is deleted: every surface that still has it selected goes
// back to the default object, so no surface keeps a freed handle.
void RasterForgetPen(PlatPen pen);
void RasterForgetBrush(PlatBrush brush);
void RasterForgetFont(PlatFont font);

// The pixel a surface holds for a day colour's pixel.
inline uint32_t RasterHeld(const PlatSurfaceRec* s, uint32_t dayPixel) {
  return s->colours == RasterColours::Night ? RasterNightPixel(dayPixel) : dayPixel;
}
// The day colour of a held pixel when it is one of the night surface's recent
// fills; false when not known.
bool RasterPaperByDay(const PlatSurfaceRec* s, uint32_t held, uint32_t* day);
// Keeps a night surface's fill colour for RasterPaperByDay.
void RasterRememberPaper(PlatSurfaceRec* s, uint32_t held, uint32_t day);
// Whether a copy from `source` to `target` maps the pixels: day ones copied
// onto a night surface. Night pixels copied onto a day surface stay as they
// are (the palette cannot be undone).
inline bool RasterCopyMaps(const PlatSurfaceRec* source, const PlatSurfaceRec* target) {
  return source->colours == RasterColours::Day && target->colours == RasterColours::Night;
}

// A logical edge, or a logical rectangle, in the surface's device pixels.
inline int64_t RasterToDevice(const PlatSurfaceRec* s, int64_t v) {
  if (s->scale == 1.0) return v;
  const double d = double(v) * s->scale;
  return d >= 0 ? int64_t(d + 0.5) : -int64_t(-d + 0.5);
}
// Edges far outside any surface stay far outside it, within 32 bits.
inline PlatRect RasterToDevice(const PlatSurfaceRec* s, const PlatRect& r) {
  if (s->scale == 1.0) return r;
  auto edge = [s](int32_t v) {
    constexpr int64_t kFar = int64_t(1) << 30;
    const int64_t d = RasterToDevice(s, int64_t(v));
    return int32_t(d < -kFar ? -kFar : d > kFar ? kFar : d);
  };
  return {edge(r.left), edge(r.top), edge(r.right), edge(r.bottom)};
}
// The face that draws `font` on `surface` at its device pixel size.
RasterFace* RasterDrawingFace(const PlatFontRec* font, const PlatSurfaceRec* surface);

// The clipped intersection of a rectangle with the surface; empty when right <= left
// or bottom <= top.
PlatRect RasterClip(PlatSurface surface, const PlatRect& rect);
inline bool RasterEmpty(const PlatRect& r) { return r.right <= r.left || r.bottom <= r.top; }
inline PlatRect RasterIntersect(const PlatRect& a, const PlatRect& b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
          a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}
// Fills an already clipped rectangle with a day colour's pixel (as held).
void RasterFillClipped(PlatSurface surface, const PlatRect& clipped, uint32_t pixel);
// Adds an already clipped, written rectangle to the surface's changed bounds,
// and forgets its cells (see known_cells.h).
void RasterMarkChanged(PlatSurface surface, const PlatRect& clipped);
