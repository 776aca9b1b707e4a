// Text extents and text drawing: code unit by code unit along the advances, left to
// right, grey-scale ink blended in the text colour.
//
// Zero-advance glyphs (vowel points, combining marks) are drawn with their ink box
// centred horizontally in a box, at their own height against the baseline:
// - after a glyph with an advance, in that glyph's advance box (the letter the mark
//   belongs to, which in logical order comes just before it);
// - with no such glyph before it in the call, in the box the call was given: the
//   whole rectangle for PlatDrawTextCentred, the zero-width box at x for
//   PlatDrawTextAt. Drawing a single point alone in a rectangle therefore centres
//   it in that rectangle, which is how the reader places points over letters.
// Centring drops a half pixel toward the left (floor), as does the centring of
// the whole line in PlatDrawTextCentred (toward the left and the top).
//
// Positions are worked out in logical pixels from the font's logical advances,
// so a line takes the same room at every scale; on a surface of more device
// pixels each glyph is drawn from the font at the device's pixel size, at its
// logical pen position scaled, and marks centre in their box's device pixels.
//
// In a face with mark anchors for Hebrew (mark_table.h), the vowel points that
// follow a Hebrew letter are drawn where the font's anchors put them instead
// (the table of the face drawn with, in its device pixels), some letter and
// point pairs as the one glyph the font joins them into; the advances, and so
// every width and position measured, stay as they are.

#include <algorithm>

#include "platform/raster/font.h"
#include "platform/raster/ink_blend.h"
#include "platform/raster/mark_table.h"
#include "platform/raster/night_ink.h"
#include "platform/raster/records.h"
#include "platform/raster/surface.h"

namespace {

int64_t FloorHalf(int64_t n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); }

const PlatFontRec* FontOf(PlatSurface surface) { return RasterFontInUse(surface); }

int64_t RunExtent(RasterFace* face, const char16_t* units, int32_t count) {
  int64_t width = 0;
  for (int32_t i = 0; i < count; ++i) width += RasterFaceAdvance(face, units[i]);
  return width;
}

// RasterInkOver for every coverage over one background pixel, as the surface
// holds the result. Text mostly lands on the colour of the surface's last fill
// thicker than a rule (lastFill): there a look-up takes the place of the
// multiplications and of the branches on the coverage, which real glyphs
// mispredict often. On a night surface each entry is the night image of the
// day blend, so the ink there is exactly the day's ink mapped.
//
// A few tables, as a page's text changes colour (titles, notes) and paper.
constexpr int kInkTables = 6;

const RasterInkTable& InkTableFor(const PlatSurfaceRec* s, uint32_t colour, uint32_t base) {
  thread_local RasterInkTable tables[kInkTables];
  thread_local int next = 0;
  for (const RasterInkTable& t : tables) {
    if (t.made && t.dayColour == colour && t.dayBase == base && t.colours == s->colours) return t;
  }
  RasterInkTable& table = tables[next];
  next = (next + 1) % kInkTables;
  for (uint32_t a = 0; a < 256; ++a) {
    table.dayPixel[a] = RasterInkOver(base, colour, a);
    table.pixel[a] = RasterHeld(s, table.dayPixel[a]);
  }
  table.dayColour = colour;
  table.dayBase = base;
  table.colours = s->colours;
  table.colour = RasterHeld(s, colour);
  table.base = RasterHeld(s, base);
  table.made = true;
  return table;
}

// The glyph's coverage over the area's rows: the table over its paper, else
// `offPaper(d, a, x, y)` for the pixel d at device (x, y).
template <typename OffPaper>
void BlendRows(PlatSurface surface, const uint8_t* src, size_t srcStep, const PlatRect& area,
               const RasterInkTable& ink, OffPaper offPaper) {
  // Held in locals: the pixel stores could otherwise alias the table, the
  // glyph and the surface's fields, which would then be read again each pixel.
  const uint32_t base = ink.base, top = surface->topByte;
  const uint32_t* const table = ink.pixel;
  const size_t dstStep = size_t(surface->stride);
  const int32_t w = area.right - area.left;
  uint32_t* dst = surface->pixels + size_t(area.top) * dstStep + size_t(area.left);
  for (int32_t y = area.top; y < area.bottom; ++y, src += srcStep, dst += dstStep) {
    for (int32_t i = 0; i < w; ++i) {
      const uint32_t d = dst[i];
      // The top byte is left out: a front end that lent the surface its
      // pixels may want it set.
      dst[i] = ((d & 0x00FFFFFFu) == base ? table[src[i]] : offPaper(d, uint32_t(src[i]), area.left + i, y)) | top;
    }
  }
}

void BlendInk(PlatSurface surface, const RasterFace* face, const RasterGlyph& glyph,
              int32_t x, int32_t y, const PlatRect& clip, const RasterInkTable& ink) {
  PlatRect box{x, y, x + glyph.inkWidth, y + glyph.inkHeight};
  PlatRect area = RasterIntersect(box, clip);
  if (RasterEmpty(area)) return;
  RasterMarkChanged(surface, area);
  const size_t srcStep = size_t(glyph.inkWidth);
  const uint8_t* src = RasterGlyphCoverage(face, glyph) + size_t(area.top - y) * srcStep +
                       size_t(area.left - x);
  if (surface->colours == RasterColours::Day) {
    const uint32_t colour = ink.colour;
    BlendRows(surface, src, srcStep, area, ink,
              [colour](uint32_t d, uint32_t a, int32_t, int32_t) { return RasterInkOver(d, colour, a); });
  } else {
    const RasterNightGlyph kept = RasterKeepNightGlyph(surface->ink ? surface->ink : RasterMakeInkMemory(surface),
                                                       face, glyph, x, y, area, ink);
    BlendRows(surface, src, srcStep, area, ink, [surface, &ink](uint32_t d, uint32_t a, int32_t px, int32_t py) {
      return RasterNightInkOffPaper(surface, px, py, d, a, ink);
    });
    if (kept == RasterNightGlyph::TooLarge) RasterForgetInk(surface, area);
  }
}

// Positions are worked out in 64 bits and brought into 32 bits here. Clipped
// areas lie within a surface (below 2^26 pixels a side), so a position held at
// +-2^28 stays out of sight and leaves room for any glyph offset without overflow.
int32_t Safe(int64_t v) {
  constexpr int64_t kLimit = int64_t(1) << 28;
  return int32_t(std::clamp(v, -kLimit, kLimit));
}

// A logical position in device pixels, in 32 bits.
int32_t Device(PlatSurface surface, int64_t v) { return Safe(RasterToDevice(surface, Safe(v))); }

// How many of the units from `from` on are points the face's table places.
int32_t TablePointsAt(const char16_t* units, int32_t from, int32_t count) {
  int32_t n = 0;
  while (from + n < count && n < kRasterMostPointsOnALetter && RasterPointSlot(units[from + n]) >= 0) {
    ++n;
  }
  return n;
}

// Ink of the face drawn with, at device pixel positions.
struct Pen {
  PlatSurface surface;
  RasterFace* drawn;
  const PlatRect& clip;
  const RasterInkTable& ink;
  int32_t baseline;

  void Ink(const RasterGlyph& g, int64_t x, int32_t dy) const {
    if (g.inkWidth) BlendInk(surface, drawn, g, Safe(x + g.inkLeft), baseline + dy + g.inkTop, clip, ink);
  }
  // A zero-advance glyph with its ink centred in [left, right).
  void Centred(const RasterGlyph& g, int64_t left, int64_t right) const {
    if (g.inkWidth) {
      int64_t inkX = left + FloorHalf(right - left - g.inkWidth);
      BlendInk(surface, drawn, g, Safe(inkX), baseline + g.inkTop, clip, ink);
    }
  }
};

// A letter with its pen at device x and the `points` after it, each point
// where the face's anchors put it; a point the table does not place is centred
// in the letter's box [x, right).
void DrawLetterWithPoints(const Pen& pen, const RasterMarkTable& marks, const char16_t* units,
                          int32_t points, const RasterGlyph& letter, int64_t x, int64_t right) {
  RasterClusterPlaces places;
  RasterPlaceCluster(marks, units[0], units + 1, points, &places);
  pen.Ink(places.letterGlyph ? RasterFaceGlyphAt(pen.drawn, places.letterGlyph) : letter, x, 0);
  for (int32_t k = 0; k < points; ++k) {
    const RasterPlacedPoint& p = places.points[k];
    const char16_t unit = units[1 + k];
    if (!p.placed) {
      pen.Centred(RasterFaceGlyph(pen.drawn, unit), x, right);
    } else if (p.drawn) {
      const RasterGlyph& g =
          p.nominal ? RasterFaceGlyph(pen.drawn, unit) : RasterFaceGlyphAt(pen.drawn, p.glyph);
      pen.Ink(g, x + p.dx, p.dy);
    }
  }
}

// Draws the units with the pen starting at x and the cell's top at `top`; marks
// before any glyph with an advance centre in [leadLeft, leadRight).
void DrawRun(PlatSurface surface, const PlatFontRec* font, const char16_t* units,
             int32_t count, int64_t x, int64_t top, const PlatRect& clip, int64_t leadLeft,
             int64_t leadRight) {
  RasterFace* face = font->face;
  RasterFace* drawn = RasterDrawingFace(font, surface);
  uint32_t colour = RasterPixelFromColour(surface->textColour);
  const Pen pen{surface, drawn, clip, InkTableFor(surface, colour, surface->lastFillDay),
                Device(surface, top + face->ascent)};
  const RasterMarkTable* marks = RasterFaceMarks(drawn);
  int64_t at = x;
  int64_t boxLeft = leadLeft, boxRight = leadRight;
  for (int32_t i = 0; i < count; ++i) {
    const RasterGlyph& g = RasterFaceGlyph(drawn, units[i]);
    const int32_t advance = drawn == face ? g.advance : RasterFaceAdvance(face, units[i]);
    if (advance > 0) {
      const int32_t points =
          marks && RasterLetterSlot(units[i]) >= 0 ? TablePointsAt(units, i + 1, count) : 0;
      if (points > 0) {
        DrawLetterWithPoints(pen, *marks, units + i, points, g, Device(surface, at),
                             Device(surface, at + advance));
        i += points;
      } else {
        pen.Ink(g, Device(surface, at), 0);
      }
      boxLeft = at;
      boxRight = at + advance;
      at += advance;
      if (Device(surface, boxLeft) > clip.right) break;  // the rest is clipped away
    } else {
      pen.Centred(g, Device(surface, boxLeft), Device(surface, boxRight));
    }
  }
  if (font->underline) {
    int64_t end = x + RunExtent(face, units, count);
    int32_t y = pen.baseline + drawn->underlineOffset;
    PlatRect line{Device(surface, x), y, Device(surface, end), y + drawn->underlineThickness};
    RasterFillClipped(surface, RasterIntersect(line, clip), colour);
  }
}

void FillTextBox(PlatSurface surface, int64_t x, int64_t top, int64_t extent, int32_t height,
                 const PlatRect& clip) {
  if (surface->backMode != PlatOpaque) return;
  PlatRect box{Device(surface, x), Device(surface, top), Device(surface, x + extent), Device(surface, top + height)};
  RasterFillClipped(surface, RasterIntersect(box, clip), RasterPixelFromColour(surface->backColour));
}

bool UsableText(const char16_t* units, int32_t count) { return count > 0 && units; }

}  // namespace

bool PlatTextExtent(PlatSurface surface, const char16_t* units, int32_t count,
                    int32_t maxWidth, int32_t* fitCount, int32_t* width) {
  if (!surface || count < 0 || (count > 0 && !units)) return false;
  RasterFace* face = FontOf(surface)->face;
  int64_t total = 0;
  int32_t fit = 0;
  int32_t i = 0;
  if (fitCount) {
    for (; i < count; ++i) {
      int32_t advance = RasterFaceAdvance(face, units[i]);
      if (total + advance > maxWidth) break;
      total += advance;
    }
    fit = i;
  }
  for (; i < count; ++i) total += RasterFaceAdvance(face, units[i]);
  if (fitCount) *fitCount = fit;
  if (width) *width = int32_t(std::min<int64_t>(total, INT32_MAX));
  return true;
}

void PlatDrawTextCentred(PlatSurface surface, const char16_t* units, int32_t count,
                         const PlatRect* box) {
  if (box) PlatDrawTextCentredClipped(surface, units, count, box, box);
}

void PlatDrawTextCentredClipped(PlatSurface surface, const char16_t* units, int32_t count,
                                const PlatRect* box, const PlatRect* clipRect) {
  if (!surface || !box || !clipRect || !UsableText(units, count)) return;
  const PlatFontRec* font = FontOf(surface);
  int32_t height = font->face->ascent + font->face->descent;
  int64_t extent = RunExtent(font->face, units, count);
  int64_t x = box->left + FloorHalf(int64_t(box->right) - box->left - extent);
  int64_t top = box->top + FloorHalf(int64_t(box->bottom) - box->top - height);
  PlatRect clip = RasterClip(surface, RasterToDevice(surface, *clipRect));
  if (RasterEmpty(clip)) return;
  FillTextBox(surface, x, top, extent, height, clip);
  DrawRun(surface, font, units, count, x, top, clip, box->left, box->right);
}

void PlatDrawTextAt(PlatSurface surface, int32_t x, int32_t y, const PlatRect* clipRect,
                    const char16_t* units, int32_t count) {
  if (!surface || !UsableText(units, count)) return;
  const PlatFontRec* font = FontOf(surface);
  PlatRect clip = RasterClip(surface, clipRect ? RasterToDevice(surface, *clipRect)
                                               : PlatRect{0, 0, surface->width, surface->height});
  if (RasterEmpty(clip)) return;
  FillTextBox(surface, x, y, RunExtent(font->face, units, count),
              font->face->ascent + font->face->descent, clip);
  DrawRun(surface, font, units, count, x, y, clip, x, x);
}

PlatPointPlacing PlatGetPointPlacing(PlatSurface surface) {
  if (!surface) return PlatPointsCentred;
  return RasterFaceMarks(RasterDrawingFace(FontOf(surface), surface)) ? PlatPointsByFont
                                                                   : PlatPointsCentred;
}
