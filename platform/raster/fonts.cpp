// Fonts: creation from a request, the shared faces behind them, the glyph cache,
// and the metrics of the selected font.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <new>
#include <string>
#include <vector>

#include "platform/raster/advance_cache.h"
#include "platform/raster/font.h"
#include "platform/raster/night_ink.h"
#include "platform/raster/records.h"
#include "platform/raster/test_face_internal.h"

namespace {

// Faces no font uses any more are kept for a while: the reader deletes and remakes
// its fonts when the reading font changes, often with the same faces and sizes.
constexpr size_t kIdleFacesKept = 16;

// Both lists live for the whole run (never destroyed at exit, so the faces they
// hold stay reachable to the leak checker).
std::vector<RasterFace*>& LiveFaces() {
  static auto* faces = new std::vector<RasterFace*>;
  return *faces;
}

std::list<RasterFace*>& IdleFaces() {  // oldest first
  static auto* faces = new std::list<RasterFace*>;
  return *faces;
}

void CloseFace(RasterFace* face) {
  // Night surfaces refer to the coverage of their last glyphs.
  RasterForgetInkEverywhere();
  auto& live = LiveFaces();
  live.erase(std::remove(live.begin(), live.end(), face), live.end());
  if (!face->test) {
    RasterKeepFaceAdvances(face);
    RasterCloseFreeTypeFace(face);
  }
  delete face;
}

bool IsTestFaceName(const char16_t* name) {
  return std::u16string_view(name) == std::u16string_view(PLAT_TEST_FACE_NAME);
}

}  // namespace

RasterFace* RasterFindFace(const std::string& key) {
  for (RasterFace* face : LiveFaces()) {
    if (face->key != key) continue;
    if (face->refs++ == 0) IdleFaces().remove(face);
    return face;
  }
  return nullptr;
}

void RasterAddFace(RasterFace* face) {
  face->refs = 1;
  LiveFaces().push_back(face);
}

void RasterReleaseFace(RasterFace* face) {
  if (!face || --face->refs > 0) return;
  IdleFaces().push_back(face);
  if (IdleFaces().size() > kIdleFacesKept) {
    RasterFace* oldest = IdleFaces().front();
    IdleFaces().pop_front();
    CloseFace(oldest);
  }
}

const std::vector<RasterFace*>& RasterLiveFaces() { return LiveFaces(); }

void RasterCloseIdleFaces() {
  while (!IdleFaces().empty()) {
    RasterFace* face = IdleFaces().front();
    IdleFaces().pop_front();
    CloseFace(face);
  }
}

void RasterStoreInk(RasterFace* face, RasterGlyph* glyph, const uint8_t* bitmap, int32_t w,
                    int32_t h, int32_t pitch, int32_t left, int32_t top) {
  // Trim rows and columns without coverage, so the ink box is the visible ink.
  int32_t x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = bitmap + size_t(y) * pitch;
    for (int32_t x = 0; x < w; ++x) {
      if (!row[x]) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  glyph->coverage = uint32_t(face->coverage.size());
  if (x1 < 0) {
    glyph->inkLeft = glyph->inkTop = glyph->inkWidth = glyph->inkHeight = 0;
    return;
  }
  glyph->inkLeft = left + x0;
  glyph->inkTop = top + y0;
  glyph->inkWidth = x1 - x0 + 1;
  glyph->inkHeight = y1 - y0 + 1;
  for (int32_t y = y0; y <= y1; ++y) {
    const uint8_t* row = bitmap + size_t(y) * pitch;
    face->coverage.insert(face->coverage.end(), row + x0, row + x1 + 1);
  }
}

const int16_t kRasterUnloadedAdvances[256] = {
#define RASTER_SIXTEEN -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN
    RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN
    RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN RASTER_SIXTEEN
#undef RASTER_SIXTEEN
};

namespace {

RasterGlyphPage& PageOf(RasterFace* face, char16_t unit) {
  std::unique_ptr<RasterGlyphPage>& page = face->pages[unit >> 8];
  if (!page) page = std::make_unique<RasterGlyphPage>();
  return *page;
}

}  // namespace

int16_t& RasterAdvanceSlot(RasterFace* face, char16_t unit) {
  const int16_t*& advances = face->advancePages[unit >> 8];
  if (advances == kRasterUnloadedAdvances) {
    face->advanceStore.push_back(std::make_unique<RasterAdvancePage>());
    RasterAdvancePage& page = *face->advanceStore.back();
    std::fill(std::begin(page.advances), std::end(page.advances), int16_t(-1));
    advances = page.advances;
  }
  // Every page but the unloaded one belongs to advanceStore: writable.
  return const_cast<int16_t&>(advances[unit & 0xFF]);
}

int32_t RasterLoadAdvance(RasterFace* face, char16_t unit) {
  // The test face makes its ink from its advance: nothing to save there.
  if (face->test) return RasterLoadGlyph(face, unit).advance;
  const int32_t advance = std::clamp(RasterLoadFreeTypeAdvance(face, unit), 0, 0x7FFF);
  RasterAdvanceSlot(face, unit) = int16_t(advance);
  return advance;
}

const RasterGlyph& RasterLoadGlyph(RasterFace* face, char16_t unit) {
  RasterGlyphPage* page = &PageOf(face, unit);
  RasterGlyph& glyph = page->glyphs[unit & 0xFF];
  glyph = RasterGlyph{};
  if (face->test) RasterLoadTestGlyph(face, unit, &glyph);
  else RasterLoadFreeTypeGlyph(face, unit, &glyph);
  glyph.advance = std::clamp(glyph.advance, 0, 0x7FFF);
  glyph.loaded = true;
  RasterAdvanceSlot(face, unit) = int16_t(glyph.advance);
  return glyph;
}

const RasterGlyph& RasterFaceGlyphAt(RasterFace* face, uint32_t index) {
  auto known = face->indexedGlyphs.find(index);
  if (known != face->indexedGlyphs.end()) return known->second;
  RasterGlyph glyph{};
  if (!face->test) RasterLoadFreeTypeGlyphAt(face, index, &glyph);
  glyph.advance = std::clamp(glyph.advance, 0, 0x7FFF);
  glyph.loaded = true;
  return face->indexedGlyphs.emplace(index, glyph).first->second;
}

PlatFont PlatCreateFont(const PlatFontRequest* request) {
  if (!request) return nullptr;
  PlatFontRequest r = *request;
  r.faceName[31] = 0;  // a name that fills the field is cut, never read past it
  RasterFace* face = IsTestFaceName(r.faceName) ? RasterMakeTestFace(r.height, r.weight)
                                                : RasterMatchFreeTypeFace(r);
  if (!face) return nullptr;
  PlatFont font = new (std::nothrow) PlatFontRec{face, r.underline, false};
  if (!font) RasterReleaseFace(face);
  else font->request = r;
  return font;
}

void PlatDeleteFont(PlatFont font) {
  if (!font || font->stock) return;
  RasterForgetFont(font);
  RasterReleaseFace(font->deviceFace);
  RasterReleaseFace(font->face);
  delete font;
}

RasterFace* RasterScaledFace(const RasterFace* face, const PlatFontRequest& request, double scale) {
  if (face->test) return RasterMakeTestFace(request.height, request.weight, scale);
  // The em at the device's size, as near as whole pixels come.
  PlatFontRequest r = request;
  r.height = -std::max<int32_t>(1, int32_t(std::lround(face->pixelSize * scale)));
  return RasterMatchFreeTypeFace(r);
}

RasterFace* RasterDrawingFace(const PlatFontRec* font, const PlatSurfaceRec* surface) {
  if (surface->scale == 1.0) return font->face;
  if (font->deviceFace && font->deviceScale == surface->scale) return font->deviceFace;
  RasterFace* made = RasterScaledFace(font->face, font->request, surface->scale);
  // Without one the logical glyphs are drawn at the scaled positions.
  if (!made) return font->face;
  // The record is the caller's handle; which face it draws with is a cache.
  auto* kept = const_cast<PlatFontRec*>(font);
  RasterReleaseFace(kept->deviceFace);
  kept->deviceFace = made;
  kept->deviceScale = surface->scale;
  return made;
}

namespace {

// The default font's record: handed out by PlatSelectFont as the font a
// surface had before its first selection. Its face is only made when text is
// measured or drawn with it, which a reader that selects its own fonts first
// never does: matching and opening the default face is a font file more to
// read on the way to the first frame.
PlatFontRec g_stockFont{nullptr, false, true, nullptr, 1.0, PlatFontRequest{0, PlatWeightNormal, false, 0, {}}};

}  // namespace

PlatFont RasterStockFont() { return &g_stockFont; }

// The platform's default face at its default height, or the test face when no
// font is installed at all.
PlatFont RasterDefaultFont() {
  static RasterFace* const face = [] {
    PlatFontRequest r{};
    r.weight = PlatWeightNormal;
    RasterFace* made = RasterMatchFreeTypeFace(r);
    return made ? made : RasterMakeTestFace(0, PlatWeightNormal);
  }();
  g_stockFont.face = face;
  return &g_stockFont;
}

const PlatFontRec* RasterFontInUse(PlatSurface surface) {
  return surface->font && surface->font->face ? surface->font : RasterDefaultFont();
}

bool PlatGetTextMetrics(PlatSurface surface, PlatTextMetrics* metrics) {
  if (!surface || !metrics) return false;
  const RasterFace* face = RasterFontInUse(surface)->face;
  metrics->height = face->ascent + face->descent;
  metrics->ascent = face->ascent;
  metrics->descent = face->descent;
  metrics->maxCharWidth = face->maxCharWidth;
  metrics->averageCharWidth = face->averageCharWidth;
  metrics->charSet = face->charSet;
  return true;
}
