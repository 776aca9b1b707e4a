// Installed fonts: a request is matched with fontconfig, the file it names is
// opened with FreeType at a whole pixel size, and glyphs are rendered in grey
// levels with light hinting.
//
// Size: a positive request is a cell height (ascent + descent). The ascent and the
// descent come from the font's OS/2 Windows metrics (else its horizontal header),
// each scaled to the pixel size and rounded; the pixel size chosen is the largest
// whose cell comes closest to the request, a cell below the request winning a tie
// with one above. A negative request is the pixel size (em height) itself; 0 asks
// for the default cell height of 16 pixels.

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/raster/advance_cache.h"
#include "platform/raster/font.h"
#include "platform/raster/font_list.h"
#include "platform/raster/font_substitute.h"
#include "platform/raster/mark_shaping.h"
#include "platform/raster/utf.h"

namespace {

constexpr int32_t kDefaultCellHeight = 16;
constexpr int32_t kMaxPixelSize = 1000;

struct Match {
  std::string file;
  int index = 0;
  bool embolden = false;
  bool found = false;
};

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

}  // namespace

// Fontconfig, loaded once. Its configuration is released at exit, so that a leak
// checker sees nothing of it left behind.
bool RasterFontconfigReady() {
  static bool ready = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);
    return true;
  }();
  return ready;
}

namespace {

bool Covers(FcPattern* font, FcChar32 c) {
  FcCharSet* set = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &set) == FcResultMatch && FcCharSetHasChar(set, c);
}

Match FromPattern(FcPattern* font) {
  Match m;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return m;
  m.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) m.index = index;
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) m.embolden = embolden;
  m.found = true;
  return m;
}

// Asks fontconfig. With Hebrew asked for, a match that lacks alef gives way to the
// first font in fontconfig's order that has it.
Match AskFontconfig(const std::string& family, int weight, bool hebrew) {
  if (!RasterFontconfigReady()) return {};
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (hebrew) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("he"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  Match m;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  if (font && (!hebrew || Covers(font, 0x05D0))) {
    m = FromPattern(font);
    RasterReportSubstitute(family, font, false);
  }
  if (font) FcPatternDestroy(font);
  if (!m.found && hebrew) {
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    for (int i = 0; set && i < set->nfont && !m.found; ++i) {
      if (!Covers(set->fonts[i], 0x05D0)) continue;
      FcPattern* prepared = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
      if (prepared) {
        m = FromPattern(prepared);
        RasterReportSubstitute(family, prepared, true);
        FcPatternDestroy(prepared);
      }
    }
    if (set) FcFontSetDestroy(set);
  }
  FcPatternDestroy(pattern);
  return m;
}

// Matching is slow next to everything else; the reader remakes the same fonts often.
Match MatchCached(const PlatFontRequest& request) {
  static auto* cache = new std::map<std::string, Match>;
  std::string family = RasterUtf8(request.faceName);
  int weight = request.weight > 0 ? request.weight : 400;
  bool hebrew = request.charSet == PlatHebrewCharSet;
  std::string key = family + '\n' + std::to_string(weight) + '\n' + (hebrew ? "he" : "");
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  Match m = AskFontconfig(family, weight, hebrew);
  (*cache)[key] = m;
  return m;
}

struct VerticalUnits {
  int32_t ascent, descent;  // font units, descent positive
};

VerticalUnits VerticalMetrics(FT_Face face) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && int32_t(os2->usWinAscent) + os2->usWinDescent > 0) {
    return {int32_t(os2->usWinAscent), int32_t(os2->usWinDescent)};
  }
  if (face->ascender - face->descender > 0) return {face->ascender, -face->descender};
  return {int32_t(face->bbox.yMax), int32_t(-face->bbox.yMin)};
}

struct FileUnits {
  bool usable = false;  // scalable, with a size of its em
  int32_t unitsPerEm = 0;
  VerticalUnits vertical{};
};

int32_t Scale(int64_t units, int32_t px, int32_t unitsPerEm) {
  return int32_t(std::lround(double(units) * px / unitsPerEm));
}

int32_t PixelSizeFor(int32_t request, const VerticalUnits& v, int32_t upem) {
  if (request < 0) return std::min(-request, kMaxPixelSize);
  int32_t target = request == 0 ? kDefaultCellHeight : request;
  int32_t best = 1, bestError = INT32_MAX;
  for (int32_t px = 1; px <= kMaxPixelSize; ++px) {
    int32_t cell = Scale(v.ascent, px, upem) + Scale(v.descent, px, upem);
    // Errors above the request count a half more, so a tie goes to the smaller cell.
    int32_t error = cell <= target ? 2 * (target - cell) : 2 * (cell - target) + 1;
    if (error <= bestError) {
      best = px;
      bestError = error;
    }
    if (cell > target + 2) break;
  }
  return best;
}

// One FT_Face per font file, shared by every size and style made from it: a
// face holds the file's tables and the hinter's data for all its sizes, each of
// which is an FT_Size of its own.
// The file's HarfBuzz face, made when a mark table is first needed, is kept
// beside it for the same reason.
struct SharedFile {
  FT_Face face = nullptr;
  hb_face_t* shaping = nullptr;
  int users = 0;
};

std::map<std::string, SharedFile>& OpenFiles() {
  static auto* files = new std::map<std::string, SharedFile>;
  return *files;
}

FT_Face OpenShared(FT_Library library, const Match& m, const std::string& fileKey) {
  SharedFile& file = OpenFiles()[fileKey];
  if (!file.face && FT_New_Face(library, m.file.c_str(), m.index, &file.face) != 0) {
    OpenFiles().erase(fileKey);
    return nullptr;
  }
  return file.face;
}

void ReleaseShared(FT_Face face) {
  auto& files = OpenFiles();
  for (auto it = files.begin(); it != files.end(); ++it) {
    if (it->second.face != face) continue;
    if (it->second.users == 0) {
      hb_face_destroy(it->second.shaping);
      FT_Done_Face(face);
      files.erase(it);
    }
    return;
  }
}

// A new size on the shared face, at `px` pixels; none when FreeType refuses.
FT_Size NewSize(FT_Face face, int32_t px) {
  FT_Size size = nullptr;
  if (FT_New_Size(face, &size) != 0) return nullptr;
  if (FT_Activate_Size(size) != 0 || FT_Set_Pixel_Sizes(face, 0, FT_UInt(px)) != 0) {
    FT_Done_Size(size);
    return nullptr;
  }
  return size;
}

// The face's file, set to the face's size: glyphs are loaded at the active size.
FT_Face Ft(RasterFace* face) {
  FT_Face ft = static_cast<FT_Face>(face->ftFace);
  FT_Size size = static_cast<FT_Size>(face->ftSize);
  if (ft->size != size) FT_Activate_Size(size);
  return ft;
}

}  // namespace

std::string RasterFreeTypeFaceKey(const std::string& file, int32_t index, int32_t pixelSize,
                                  bool embolden) {
  return file + '#' + std::to_string(index) + '/' + std::to_string(pixelSize) + '/' +
         (embolden ? "b" : "");
}

std::string RasterFreeTypeVersion() {
  FT_Library library = Library();
  if (!library) return std::string();
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(library, &major, &minor, &patch);
  return std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
}

RasterFace* RasterMatchFreeTypeFace(const PlatFontRequest& request) {
  FT_Library library = Library();
  if (!library) return nullptr;
  Match m = MatchCached(request);
  if (!m.found) return nullptr;
  // What sizing needs of a file is kept, so that a font whose face and size are
  // already open is made without opening the file again.
  static auto* files = new std::map<std::string, FileUnits>;
  std::string fileKey = m.file + '#' + std::to_string(m.index);
  auto known = files->find(fileKey);
  FT_Face opened = nullptr;  // opened here for its units; closed again unless a face takes it
  if (known == files->end()) {
    opened = OpenShared(library, m, fileKey);
    if (!opened) return nullptr;
    FileUnits units;
    units.usable = FT_IS_SCALABLE(opened) && opened->units_per_EM != 0;
    units.unitsPerEm = opened->units_per_EM;
    if (units.usable) units.vertical = VerticalMetrics(opened);
    known = files->emplace(fileKey, units).first;
  }
  const FileUnits& units = known->second;
  if (!units.usable) {
    if (opened) ReleaseShared(opened);
    return nullptr;
  }
  int32_t upem = units.unitsPerEm;
  VerticalUnits v = units.vertical;
  int32_t px = PixelSizeFor(request.height, v, upem);
  std::string key = RasterFreeTypeFaceKey(m.file, m.index, px, m.embolden);
  if (RasterFace* shared = RasterFindFace(key)) {
    if (opened) ReleaseShared(opened);
    return shared;
  }
  FT_Face ft = OpenShared(library, m, fileKey);
  if (!ft) return nullptr;
  FT_Size size = NewSize(ft, px);
  if (!size) {
    ReleaseShared(ft);
    return nullptr;
  }
  ++OpenFiles()[fileKey].users;
  RasterFace* face = new RasterFace{};
  face->key = key;
  face->ftFace = ft;
  face->ftSize = size;
  face->embolden = m.embolden;
  face->fontFile = m.file;
  face->fontIndex = m.index;
  face->pixelSize = px;
  face->ascent = Scale(v.ascent, px, upem);
  face->descent = Scale(v.descent, px, upem);
  face->maxCharWidth = std::max(1, Scale(ft->max_advance_width, px, upem));
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  face->averageCharWidth = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                               ? Scale(os2->xAvgCharWidth, px, upem)
                               : face->maxCharWidth / 2;
  face->underlineOffset = std::max(1, Scale(-int64_t(ft->underline_position), px, upem));
  face->underlineThickness = std::max(1, Scale(ft->underline_thickness, px, upem));
  face->charSet = FT_Get_Char_Index(ft, 0x05D0) ? PlatHebrewCharSet : 0;
  RasterAdvancesForNewFace(face, m.file, m.index, px, m.embolden);
  RasterAddFace(face);
  return face;
}

namespace {

// Loads and hints a glyph into the face's slot, thickened for a made-up bold,
// as rendering and measuring both need it; none when it cannot be loaded.
// The advances kept between runs come from here: a change to the loading that
// moves an advance needs a new version of the advance file (advance_file.cpp).
FT_GlyphSlot LoadHinted(RasterFace* face, FT_UInt index) {
  FT_Face ft = Ft(face);
  if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
    return nullptr;
  }
  if (face->embolden) FT_GlyphSlot_Embolden(ft->glyph);
  return ft->glyph;
}

int32_t AdvanceOf(FT_GlyphSlot slot) { return std::max<int32_t>(0, int32_t((slot->advance.x + 32) >> 6)); }

FT_UInt IndexOf(RasterFace* face, char16_t unit) { return FT_Get_Char_Index(Ft(face), unit); }

}  // namespace

int32_t RasterLoadFreeTypeAdvance(RasterFace* face, char16_t unit) {
  FT_GlyphSlot slot = LoadHinted(face, IndexOf(face, unit));
  return slot ? AdvanceOf(slot) : 0;
}

void RasterLoadFreeTypeGlyph(RasterFace* face, char16_t unit, RasterGlyph* glyph) {
  RasterLoadFreeTypeGlyphAt(face, IndexOf(face, unit), glyph);
}

void RasterLoadFreeTypeGlyphAt(RasterFace* face, uint32_t index, RasterGlyph* glyph) {
  FT_GlyphSlot slot = LoadHinted(face, FT_UInt(index));
  if (!slot) {
    RasterStoreInk(face, glyph, nullptr, 0, 0, 0, 0, 0);
    return;
  }
  glyph->advance = AdvanceOf(slot);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) {
    RasterStoreInk(face, glyph, nullptr, 0, 0, 0, 0, 0);
    return;
  }
  const FT_Bitmap& b = slot->bitmap;
  int32_t w = int32_t(b.width), h = int32_t(b.rows);
  std::vector<uint8_t> grey(size_t(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = b.buffer + (b.pitch >= 0 ? y * b.pitch : (y - h + 1) * b.pitch);
    for (int32_t x = 0; x < w; ++x) {
      grey[size_t(y) * w + x] = b.pixel_mode == FT_PIXEL_MODE_MONO
                                    ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                    : row[x];
    }
  }
  RasterStoreInk(face, glyph, grey.data(), w, h, w, slot->bitmap_left, -slot->bitmap_top);
}

std::unique_ptr<RasterMarkTable> RasterShapeFreeTypeMarks(RasterFace* face) {
  if (!face->ftFace) return nullptr;
  auto& files = OpenFiles();
  auto file = files.find(face->fontFile + '#' + std::to_string(face->fontIndex));
  if (file == files.end()) return nullptr;
  if (!file->second.shaping) {
    hb_blob_t* blob = hb_blob_create_from_file(face->fontFile.c_str());
    file->second.shaping = hb_face_create(blob, unsigned(face->fontIndex));
    hb_blob_destroy(blob);
  }
  return RasterShapeMarkTable(file->second.shaping, face->pixelSize);
}

void RasterCloseFreeTypeFace(RasterFace* face) {
  if (!face->ftFace) return;
  auto* ft = static_cast<FT_Face>(face->ftFace);
  FT_Done_Size(static_cast<FT_Size>(face->ftSize));
  for (auto& [key, file] : OpenFiles()) {
    if (file.face == ft) --file.users;
  }
  ReleaseShared(ft);
  face->ftFace = nullptr;
  face->ftSize = nullptr;
}

bool RasterFamilyInstalled(const std::u16string& family) {
  if (family.empty() || !RasterFontconfigReady()) return false;
  std::string name = RasterUtf8(family.c_str());
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  bool found = set && set->nfont > 0;
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}
