#pragma once
// Fontconfig reads its configuration (several ms of XML and cache files) the
// first time anyone asks it anything. The front end has it read on a thread of
// its own while Qt starts and the reader reads its settings, and waits for it
// before Qt measures its first text, so neither Qt nor the reader reads it
// again.
//
//   StartFontconfigLoad();    // once Qt is up
//   WaitForFontconfig();      // before the first widget that shows text; again at the stop

void StartFontconfigLoad();
void WaitForFontconfig();
