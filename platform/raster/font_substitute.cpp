#include "platform/raster/font_substitute.h"

#include <set>

#include "platform/common/problem_report.h"
#include "platform/raster/fontconfig_misses.h"

namespace {

bool SameName(const char* a, const std::string& b) {
  return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a), reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

}  // namespace

void RasterReportSubstitute(const std::string& asked, FcPattern* font, bool forHebrew) {
  if (asked.empty() || !font) return;
  static auto* reported = new std::set<std::string>;
  if (reported->count(asked)) return;
  // A font may carry its family under several names (one per language).
  FcChar8* family = nullptr;
  std::string first;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (SameName(reinterpret_cast<const char*>(family), asked)) return;
    if (i == 0) first = reinterpret_cast<const char*>(family);
  }
  reported->insert(asked);
  std::string what = forHebrew ? "no installed font named \"" + asked + "\" has Hebrew letters"
                               : "no installed font is named \"" + asked + "\"";
  what += "; the reader uses \"" + first + "\" instead.";
  // The font may be installed and left out of fontconfig's cache.
  const FontFilesMissed missed = FontFilesFontconfigMisses(nullptr);
  if (missed.count > 0) {
    what += missed.count == 1 ? " Fontconfig's font cache leaves out the font file " + missed.example
                              : " Fontconfig's font cache leaves out " + std::to_string(missed.count) +
                                    " font files of its folders, such as " + missed.example;
    what += ", as a program short of memory can leave it; \"fc-cache -f\" reads the font folders again.";
  }
  PlatReportProblem(what);
}
