/*
 * Compares the asked name with the chosen font's family names and, when none agrees, sends one
 * message and remembers the name for the run.
 */
#include "platform/raster/font_substitute.h"

#include <set>

#include "platform/common/problem_report.h"

namespace {

bool SameName(const char* a, const std::string& b) {
  return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a), reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

}  // namespace

void RasterReportSubstitute(const std::string& asked, FcPattern* font, bool forHebrew) {
  if (asked.empty() || !font) return;
  static auto* reported = new std::set<std::string>;
  // The key is the name alone: once reported for lacking Hebrew letters, it is not reported again
  // as missing.
  if (reported->count(asked)) return;
  // A font may carry its family under several names (one per language).
  FcChar8* family = nullptr;
  std::string first;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    // Nothing is remembered here, so a later font for this name is checked afresh.
    if (SameName(reinterpret_cast<const char*>(family), asked)) return;
    if (i == 0) first = reinterpret_cast<const char*>(family);
  }
  reported->insert(asked);
  std::string what = forHebrew ? "no installed font named \"" + asked + "\" has Hebrew letters"
                               : "no installed font is named \"" + asked + "\"";
  PlatReportProblem(what + "; the reader uses \"" + first + "\" instead.");
}
