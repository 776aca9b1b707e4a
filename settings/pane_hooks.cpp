// The panes' side of the settings. Panes are built by the text view; until it is
// part of the reader no pane exists (AppState.UpperView and PaneState.LowerView
// stay none), so the two pane hooks are never reached with a pane.

#include "settings/pane_hooks.h"

uint16_t PaneTopLine(const TextView*) { return 0; }

void DestroyPane(TextView*) {}

void LoadIndexIcons() {
  for (int i = 0; i < 3; ++i) AppState.IndexIcons[i] = PlatLoadBitmap(AppState.Instance, 201 + i);
}

void DeleteIndexIcons() {
  for (PlatBitmap& icon : AppState.IndexIcons) {
    PlatDeleteBitmap(icon);
    icon = nullptr;
  }
}
