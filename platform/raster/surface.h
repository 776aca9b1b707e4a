#pragma once
// Raster surfaces for the rest of the platform and for tests: make a surface of a
// given size, reach its pixels, write it (or a rectangle of it) to PNG, read PNG
// bytes into a surface.
//
//   PlatSurface s = RasterCreateSurface(240, 268);     // white
//   const uint32_t* row = RasterSurfacePixels(s) + y * RasterSurfaceStride(s);
//   uint32_t rgb = RasterPixel(s, x, y);                // 0x00RRGGBB
//   RasterWritePngFile(s, nullptr, "pane.png");
//   PlatDeleteSurface(s);
//
// Pixels are 32-bit words 0x00RRGGBB (the top byte is always 0), rows top to bottom,
// `stride` words apart (the same layout as QImage::Format_RGB32). Note that the
// reader's PlatColour is 0x00BBGGRR: RasterPixelFromColour converts.
//
// A surface for a screen of more device pixels than logical ones has a scale
// (the device pixel ratio): the reader draws in logical pixels, as always, and
// the surface holds device pixels, its text drawn with fonts at the device's
// pixel size. Sizes, rectangles and positions given to or taken from the
// Plat* calls and RasterTakeChanged are logical; the pixels, their stride,
// RasterPixel and PNG areas are device pixels.
//
//   RasterSetSurfaceScale(s, 2.0);    // 240 x 268 logical, 480 x 536 pixels
//
// A surface holds day colours, as the reader asks for them, or their images
// under the night palette (night_palette.h): a night surface maps every colour
// as it draws it (fills, ink, copies from day surfaces, its white paper), so
// its pixels are what the screen shows and nothing maps them afterwards.
//
//   RasterSetSurfaceColours(s, RasterColours::Night);

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// A surface of width x height pixels, all white, in day colours, with the default state (no font
// of its own, black one-pixel pen, white brush, black text on white, opaque).
// None when a size is negative or too large to allocate.
PlatSurface RasterCreateSurface(int32_t width, int32_t height);
// Gives the surface a new (logical) size, keeping its state, its scale and the pixels of the area both
// sizes share; new pixels are white. False (surface unchanged) when out of memory.
bool RasterResizeSurface(PlatSurface surface, int32_t width, int32_t height);

// The colours a surface's pixels hold.
enum class RasterColours { Day, Night };
// From now on the surface draws in those colours. Day to night maps the pixels
// it holds in place (the image they would have been drawn as); night to day
// cannot be undone, so the surface turns white and counts as drawn whole: its
// owner paints it again. A new surface holds day colours.
void RasterSetSurfaceColours(PlatSurface surface, RasterColours colours);
[[nodiscard]] RasterColours RasterSurfaceColours(PlatSurface surface);

// How many pixels of ink night surfaces have blended over a colour whose day
// colour was not known (in night colours, perhaps a step off the day's ink
// mapped): tests of pixel equality check that it stays put.
[[nodiscard]] size_t RasterNightInkGuesses();

// A front end that shows the surface from a 32-bit buffer of its own can lend
// that buffer, so that the pixels are kept once. The surface copies what it
// holds into `pixels` (at least its height rows, `stride` >= its width pixels
// apart), draws there from then on and frees its own. The lender must take the
// buffer back with RasterUseOwnPixels before it frees or moves it; resizing the
// surface gives it pixels of its own again too. RasterPixel leaves a borrowed
// pixel's top byte out. With LentTopByte::Opaque every pixel the surface
// writes there, the copy too, carries 0xFF in its top byte, as an opaque pixel
// of a 32-bit image with alpha holds it (Qt's backing store): the lender need
// not set it after each paint. With LentTopByte::Left the top byte is what the
// drawing leaves, mostly 0 (the lender may set it).
enum class LentTopByte { Left, Opaque };
void RasterBorrowPixels(PlatSurface surface, uint32_t* pixels, int32_t stride,
                        LentTopByte topByte = LentTopByte::Left);
// The lender wrote lent pixels itself (its own widgets over them): the surface
// stops assuming what the rectangle holds, so no later fill skips it.
void RasterLenderWrote(PlatSurface surface, const PlatRect& rect);
// Draws at `scale` device pixels a logical one from now on (1 to 8): the
// pixels are made again at the new device size, white, and count as drawn.
// False (surface unchanged) for a scale out of range or out of memory.
bool RasterSetSurfaceScale(PlatSurface surface, double scale);
double RasterSurfaceScale(PlatSurface surface);
// The size of the pixels: the logical size times the scale, rounded.
void RasterSurfaceDeviceSize(PlatSurface surface, int32_t* width, int32_t* height);

// Every surface alive now, and the bytes of pixels they hold of their own (a
// surface drawing into lent pixels holds none): what the windows' sizes keep.
[[nodiscard]] size_t RasterLiveSurfaces();
[[nodiscard]] size_t RasterOwnPixelBytes();

// Whether the surface draws into exactly this lent buffer.
bool RasterDrawsInto(PlatSurface surface, const uint32_t* pixels);
// Back to pixels of its own, copied from the borrowed ones (top bytes cleared);
// nothing for a surface that has its own. With `keep` false the borrowed pixels
// are not read (the lender lost them) and the new ones are white. Out of
// memory, the surface is left 0 x 0 and false returned: it never keeps a
// pointer into the lent buffer.
bool RasterUseOwnPixels(PlatSurface surface, bool keep = true);

// The bounds of every pixel drawn since the last call (a new or resized
// surface counts as drawn whole), as the logical rectangle that covers them,
// and forgets them: a front end shows just that rectangle. False, with *changed empty, when nothing was drawn.
bool RasterTakeChanged(PlatSurface surface, PlatRect* changed);

const uint32_t* RasterSurfacePixels(PlatSurface surface);
// The pixels, to write in place. The surface no longer knows which of its areas
// hold one colour, so its next fills write every pixel again.
uint32_t* RasterSurfacePixelsToWrite(PlatSurface surface);
int32_t RasterSurfaceStride(PlatSurface surface);  // in pixels
// The pixel at (x, y) as 0x00RRGGBB, as held (a night surface's night
// colours); 0 outside the surface.
uint32_t RasterPixel(PlatSurface surface, int32_t x, int32_t y);

constexpr uint32_t RasterPixelFromColour(PlatColour colour) {
  return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
constexpr PlatColour RasterColourFromPixel(uint32_t pixel) {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// PNG (8-bit RGB) of the whole surface, or of `rect` clipped to it when given.
// False when the area is empty or encoding fails.
bool RasterEncodePng(PlatSurface surface, const PlatRect* rect, std::vector<uint8_t>* png);
bool RasterWritePngFile(PlatSurface surface, const PlatRect* rect, const std::string& path);

// A new surface holding the image of PNG bytes (any PNG colour type and depth;
// transparency is composed over white). None when the bytes are not a PNG this
// reader accepts (damaged, truncated, or larger than 16384 pixels a side).
PlatSurface RasterDecodePng(const void* bytes, size_t size);
