#pragma once
// The index list's icons, bitmaps 201 to 203 of the module, held in
// AppState.IndexIcons from start to end.
//
//   LoadIndexIcons();     // in LoadSettings; a missing bitmap stays none
//   DeleteIndexIcons();   // in SaveStateAndQuit

void LoadIndexIcons();
void DeleteIndexIcons();
