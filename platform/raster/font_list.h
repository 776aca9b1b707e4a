#pragma once
// Which font families are installed, for the platform's font choices and for tests
// that need a particular font.
//
//   if (RasterFamilyInstalled(u"David CLM")) ...

#include <string>

// True when fontconfig knows a scalable family by exactly this name.
bool RasterFamilyInstalled(const std::u16string& family);
