#pragma once
// The main window's client size as last used, kept in the reader's key as
// "WindowWidth" and "WindowHeight" so that the next start opens at it.
//
//   PaneSize stored = ReadWindowSize();      // {0, 0}: none stored, the platform chooses
//   WriteWindowSize(PaneState.LastClientSize);

#include "settings/app_state.h"

// The stored size, or {0, 0} when either value is absent or outside 16..8192.
PaneSize ReadWindowSize();
// Stores a size of at least 16 x 16; a smaller one (a window never shown) is left out.
void WriteWindowSize(PaneSize size);
