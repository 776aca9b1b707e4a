#pragma once
// Which font families are installed, for the platform's font choices and for tests
// that need a particular font.
//
//   if (RasterFamilyInstalled(u"David CLM")) ...

#include <string>
#include <vector>

// True when fontconfig knows a scalable family by exactly this name.
bool RasterFamilyInstalled(const std::u16string& family);

// Every scalable family name that fits a request's face name (31 units), sorted
// and without repeats.
std::vector<std::u16string> RasterInstalledFamilies();

// Fontconfig initialised (once per run); false when it cannot be.
bool RasterFontconfigReady();
