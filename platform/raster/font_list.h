#pragma once
// Which font families are installed, for the platform's font choices and for tests
// that need a particular font.
//
//   if (RasterFamilyInstalled(u"David CLM")) ...

#include <string>
#include <vector>

// True when fontconfig knows a scalable family by exactly this name.
bool RasterFamilyInstalled(const std::u16string& family);

// An installed family under its canonical (English) name, and whether it holds
// the 27 Hebrew letters. Listing opens no font file.
struct RasterFamily {
  std::u16string name;
  bool hebrew = false;
};
// Every scalable family whose name fits a request's face name (31 units),
// sorted by name and without repeats.
std::vector<RasterFamily> RasterListFamilies();
// Their names alone.
std::vector<std::u16string> RasterInstalledFamilies();

// Fontconfig initialised (once per run); false when it cannot be.
bool RasterFontconfigReady();
