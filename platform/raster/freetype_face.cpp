// Installed fonts through fontconfig and FreeType (not yet: no installed font is
// matched, so requests other than the test face give none).

#include "platform/raster/font.h"

RasterFace* RasterMatchFreeTypeFace(const PlatFontRequest&) { return nullptr; }
void RasterLoadFreeTypeGlyph(RasterFace*, char16_t, RasterGlyph*) {}
void RasterCloseFreeTypeFace(RasterFace*) {}
