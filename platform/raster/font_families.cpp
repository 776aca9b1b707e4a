// The installed font families, listed through fontconfig without opening a
// font file: each under its canonical (English) name, with whether it holds the
// Hebrew letters.

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/raster/font.h"
#include "platform/raster/font_list.h"
#include "platform/raster/utf.h"

namespace {

// A face holds the Hebrew letters when its character map has alef to tav.
bool HoldsHebrewLetters(FcPattern* font) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) return false;
  for (FcChar32 letter = 0x05D0; letter <= 0x05EA; ++letter) {
    if (!FcCharSetHasChar(charset, letter)) return false;
  }
  return true;
}

// The family's English name where fontconfig has one, else its first name.
// Under a Hebrew locale fontconfig puts a family's Hebrew name first; stored
// settings name the family as other locales do.
std::string CanonicalFamily(FcPattern* font) {
  FcChar8* first = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &first) != FcResultMatch || !first) return {};
  FcChar8* name = nullptr;
  FcChar8* lang = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) != FcResultMatch || !lang) continue;
    if (std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0) return reinterpret_cast<const char*>(name);
  }
  return reinterpret_cast<const char*>(first);
}

}  // namespace

std::vector<RasterFamily> RasterListFamilies() {
  std::map<std::u16string, bool> hebrewByName;
  if (RasterFontconfigReady()) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
      std::u16string name = RasterUtf16(CanonicalFamily(set->fonts[i]));
      if (name.empty() || name.size() > 31) continue;
      // A family holds Hebrew when any of its styles does.
      bool& hebrew = hebrewByName[name];
      hebrew = hebrew || HoldsHebrewLetters(set->fonts[i]);
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
  std::vector<RasterFamily> families;
  families.reserve(hebrewByName.size());
  for (const auto& [name, hebrew] : hebrewByName) families.push_back({name, hebrew});
  return families;
}

std::vector<std::u16string> RasterInstalledFamilies() {
  std::vector<std::u16string> names;
  for (const RasterFamily& family : RasterListFamilies()) names.push_back(family.name);
  return names;
}

void PlatEnumFontFamilies(PlatSurface, PlatFontFamilyProc callback, void* context) {
  if (!callback) return;
  for (const RasterFamily& family : RasterListFamilies()) {
    PlatFontRequest request{};
    request.weight = PlatWeightNormal;
    family.name.copy(request.faceName, 31);
    PlatTextMetrics metrics{};
    metrics.charSet = family.hebrew ? PlatHebrewCharSet : 0;
    if (!callback(&request, &metrics, context)) return;
  }
}

bool PlatDefaultHebrewFamily(char16_t* name, size_t capacity) {
  if (!name || capacity == 0) return false;
  name[0] = 0;
  if (!RasterFontconfigReady()) return false;
  // As a request with no face and the Hebrew character set is matched: the first
  // face in fontconfig's order for Hebrew that has alef.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(PlatWeightNormal));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("he"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  std::u16string family;
  for (int i = 0; set && i < set->nfont && family.empty(); ++i) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    if (charset && FcCharSetHasChar(charset, 0x05D0)) family = RasterUtf16(CanonicalFamily(set->fonts[i]));
  }
  if (set) FcFontSetDestroy(set);
  FcPatternDestroy(pattern);
  if (family.empty() || family.size() >= capacity) return false;
  family.copy(name, family.size());
  name[family.size()] = 0;
  return true;
}
