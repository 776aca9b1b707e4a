// The panes' side of the settings. Panes are built by the text view; until it is
// part of the reader, no pane exists (AppState.UpperView and PaneState.LowerView
// stay none), so these are never reached with a pane.
// The index icons come with the platform's bitmaps; until then none is loaded.

#include "settings/pane_hooks.h"

uint16_t PaneTopLine(const TextView*) { return 0; }

void DestroyPane(TextView*) {}

void LoadIndexIcons() {}

void DeleteIndexIcons() {
  for (PlatBitmap& icon : AppState.IndexIcons) icon = nullptr;
}
