#pragma once
// Faces inside platform/raster: a face is one font at one pixel size (the built-in
// test face, or a FreeType face found through fontconfig), with its metrics and a
// cache of rendered glyphs. Fonts (PlatFont) point at a face; fonts asking for the
// same face at the same size share it.
//
//   const RasterGlyph& g = RasterFaceGlyph(face, u'\u05D0');
//   const uint8_t* ink = RasterGlyphCoverage(face, g);  // inkWidth x inkHeight bytes

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/mark_table.h"

// One code unit's glyph. The ink box is tight around the glyph's non-zero coverage.
struct RasterGlyph {
  int32_t advance;            // whole pixels
  int32_t inkLeft;            // ink box left, from the pen position
  int32_t inkTop;             // ink box top, from the baseline (negative: above it)
  int32_t inkWidth, inkHeight;
  uint32_t coverage;          // offset of the ink's grey levels (0..255, row by row)
  bool loaded;
};

struct RasterGlyphPage {
  RasterGlyph glyphs[256];
};

// Kept apart from the glyphs: measuring (width tables, fitting) fills only
// these, a fourteenth of a glyph page, for faces that never draw.
struct RasterAdvancePage {
  int16_t advances[256];  // -1 while not loaded
};

// The advances of a page with nothing loaded yet: all -1.
extern const int16_t kRasterUnloadedAdvances[256];

struct RasterFace {
  std::string key;  // what makes two requests share this face
  int refs = 0;
  bool test = false;  // the built-in test face; else FreeType
  int32_t ascent = 0, descent = 0, maxCharWidth = 0, averageCharWidth = 0;
  int32_t underlineOffset = 0;  // top row of the underline, from the baseline, down
  int32_t underlineThickness = 0;
  uint8_t charSet = 0;          // 177 when the face has the Hebrew letters
  int32_t testWeight = 0;       // test face only
  double testScale = 1.0;       // test face only: device pixels a logical one
  int32_t testAscent = 0, testHeight = 0;  // test face only: its design's, logical
  int32_t pixelSize = 0;        // FreeType only: the em in pixels
  void* ftFace = nullptr;       // FreeType only: the FT_Face of the file, shared
  void* ftSize = nullptr;       // FreeType only: this face's FT_Size on it
  bool embolden = false;        // FreeType only: bold made by thickening
  std::string fontFile;         // FreeType only: the font file and its face index
  int32_t fontIndex = 0;
  // Where the face puts the vowel points (mark_table.h): made at first use;
  // none when the font has no anchors for them.
  bool marksMade = false;
  std::unique_ptr<RasterMarkTable> marks;
  // Glyphs drawn by their index in the font, not for a code unit: the letters
  // joined with a point and the points a font substitutes (FreeType only).
  std::unordered_map<uint32_t, RasterGlyph> indexedGlyphs;
  std::unique_ptr<RasterGlyphPage> pages[256];
  // The advances of each page, for measuring with two loads and no test for a
  // missing page: kRasterUnloadedAdvances until the page exists in
  // advanceStore, which owns the pages made (a face uses few).
  const int16_t* advancePages[256];
  std::vector<std::unique_ptr<RasterAdvancePage>> advanceStore;
  std::vector<uint8_t> coverage;

  RasterFace() {
    for (const int16_t*& page : advancePages) page = kRasterUnloadedAdvances;
  }
};

// Renders and stores a glyph that is not in the cache yet.
const RasterGlyph& RasterLoadGlyph(RasterFace* face, char16_t unit);
// The advance of a glyph not measured yet, stored without rendering the glyph:
// measuring (width tables, fitting) never needs the ink.
int32_t RasterLoadAdvance(RasterFace* face, char16_t unit);

inline const RasterGlyph& RasterFaceGlyph(RasterFace* face, char16_t unit) {
  RasterGlyphPage* page = face->pages[unit >> 8].get();
  if (page && page->glyphs[unit & 0xFF].loaded) return page->glyphs[unit & 0xFF];
  return RasterLoadGlyph(face, unit);
}

// The glyph of the font's glyph index `index`, rendered and kept at the first call.
const RasterGlyph& RasterFaceGlyphAt(RasterFace* face, uint32_t index);

// Where the advance of `unit` is stored (-1 while not measured), its page made
// when it is the first of the page.
int16_t& RasterAdvanceSlot(RasterFace* face, char16_t unit);

inline int32_t RasterFaceAdvance(RasterFace* face, char16_t unit) {
  int16_t advance = face->advancePages[unit >> 8][unit & 0xFF];
  return advance >= 0 ? advance : RasterLoadAdvance(face, unit);
}

inline const uint8_t* RasterGlyphCoverage(const RasterFace* face, const RasterGlyph& glyph) {
  return face->coverage.data() + glyph.coverage;
}

// Stores an ink bitmap of w x h grey levels (`pitch` bytes a row), trimmed to its
// non-zero coverage; fills the ink fields of `glyph`, given the bitmap's own left
// and top (from the pen position and the baseline).
void RasterStoreInk(RasterFace* face, RasterGlyph* glyph, const uint8_t* bitmap, int32_t w,
                    int32_t h, int32_t pitch, int32_t left, int32_t top);

// The shared faces, by key: Find adds a reference to a face already made; Add
// enters a new one with one reference; Release drops one, and closes the face
// some time after the last is gone.
RasterFace* RasterFindFace(const std::string& key);
void RasterAddFace(RasterFace* face);
void RasterReleaseFace(RasterFace* face);
// Every face made and not closed yet, in use or kept idle.
const std::vector<RasterFace*>& RasterLiveFaces();
// Closes the faces no font uses (tests: the next request makes a new face).
void RasterCloseIdleFaces();

// The same font as `face` at `scale` times its pixel size, with a reference
// added; none when it cannot be made.
RasterFace* RasterScaledFace(const RasterFace* face, const PlatFontRequest& request, double scale);

// The FreeType side: a face for a request (none when nothing usable matches), the
// glyph of a code unit, and closing.
RasterFace* RasterMatchFreeTypeFace(const PlatFontRequest& request);
void RasterLoadFreeTypeGlyph(RasterFace* face, char16_t unit, RasterGlyph* glyph);
void RasterLoadFreeTypeGlyphAt(RasterFace* face, uint32_t index, RasterGlyph* glyph);
// The face's mark table (mark_table.h) from its font file's anchors; none
// without them.
std::unique_ptr<RasterMarkTable> RasterShapeFreeTypeMarks(RasterFace* face);
// The advance alone: the glyph loaded and hinted as for rendering, not rendered.
int32_t RasterLoadFreeTypeAdvance(RasterFace* face, char16_t unit);
void RasterCloseFreeTypeFace(RasterFace* face);
// The key of the FreeType face of a font file's face `index` at `pixelSize`.
std::string RasterFreeTypeFaceKey(const std::string& file, int32_t index, int32_t pixelSize,
                                  bool embolden);
// FreeType's version, "major.minor.patch"; empty when FreeType cannot start.
std::string RasterFreeTypeVersion();
