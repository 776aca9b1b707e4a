#pragma once
// Fonts are made ready on a thread of their own while Qt connects to the display
// and the reader reads its settings: fontconfig reads its configuration (several
// ms of XML and cache files, the first time anyone asks it anything), then Qt
// lists the installed fonts (under its own lock, which Qt's first text waits
// on). Neither Qt nor the reader does either again.
//
//   StartFontconfigLoad();    // once Qt is up
//   WaitForFontconfig();      // before the first widget that shows text
//   StopFontconfigLoad();     // before Qt ends

void StartFontconfigLoad();
// Returns once fontconfig has read its configuration.
void WaitForFontconfig();
void StopFontconfigLoad();
