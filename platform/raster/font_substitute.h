#pragma once
// Tells the person once per name when no installed font carries the face name
// the reader asked for, naming the face fontconfig gave instead, and what to
// run when fontconfig's cache leaves out font files that its folders hold.
//
//   FcPattern* font = FcFontMatch(...);
//   RasterReportSubstitute("Tahoma", font, false);   // reports when font's families lack "Tahoma"

#include <fontconfig/fontconfig.h>

#include <string>

// forHebrew: the font was chosen because the one matched first had no Hebrew letters.
void RasterReportSubstitute(const std::string& asked, FcPattern* font, bool forHebrew);
