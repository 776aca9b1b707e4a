#pragma once
// What the settings need of the panes and of the index icons, kept apart so that
// the settings do not depend on how a pane is built.
//
//   if (AppState.UpperView) WriteSettingDword(u"LastPosition", PaneTopLine(AppState.UpperView));

#include <cstdint>

#include "settings/app_state.h"

// The pane's top line, in line units.
uint16_t PaneTopLine(const TextView* view);
// Destroys a pane with everything it owns.
void DestroyPane(TextView* view);

// Bitmaps 201 to 203 of the module into AppState.IndexIcons, and their deletion.
void LoadIndexIcons();
void DeleteIndexIcons();
