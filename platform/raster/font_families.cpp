// The installed font families, listed through fontconfig, and their enumeration
// with a request and metrics for each.

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/raster/font.h"
#include "platform/raster/font_list.h"
#include "platform/raster/utf.h"

// Collects family names from fontconfig into a sorted list, which the enumeration walks in order.
// Each name is matched to a face held just long enough to copy its metrics. The callback ends the
// walk by returning false.
std::vector<std::u16string> RasterInstalledFamilies() {
  std::vector<std::u16string> families;
  if (!RasterFontconfigReady()) return families;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
    std::u16string name = RasterUtf16(reinterpret_cast<const char*>(family));
    // A 31-unit name still leaves faceName its closing zero; a longer one is left out, as a cut
    // name could ask for another family.
    if (!name.empty() && name.size() <= 31) families.push_back(name);
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

void PlatEnumFontFamilies(PlatSurface, PlatFontFamilyProc callback, void* context) {
  if (!callback) return;
  for (const std::u16string& family : RasterInstalledFamilies()) {
    PlatFontRequest request{};
    request.weight = PlatWeightNormal;
    // copy adds no terminator; the zeroed request supplies it.
    family.copy(request.faceName, 31);
    RasterFace* face = RasterMatchFreeTypeFace(request);
    if (!face) continue;
    PlatTextMetrics metrics{};
    metrics.ascent = face->ascent;
    metrics.descent = face->descent;
    metrics.height = face->ascent + face->descent;
    metrics.maxCharWidth = face->maxCharWidth;
    metrics.averageCharWidth = face->averageCharWidth;
    metrics.charSet = face->charSet;
    // The metrics are copied by now, so the face is given back before the callback, which may end
    // the loop.
    RasterReleaseFace(face);
    if (!callback(&request, &metrics, context)) return;
  }
}
