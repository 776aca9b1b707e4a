#pragma once
// The search dialog's controls on a desktop, below the keyboard: two check
// boxes for the stored search options and a "Find All" button. A device's
// dialog keeps its size and shows none of them.
//
//   ShowSearchOptionControls(dialog);              // at set-up
//   if (SearchOptionCommand(dialog, id)) return 1;  // a check box clicked

#include "platform/windows.h"

// On a desktop: makes room below the keyboard and shows the controls, the
// check boxes as stored.
void ShowSearchOptionControls(PlatWindow dialog);

// A click on a check box stores its option; true when `id` was one of them.
bool SearchOptionCommand(PlatWindow dialog, int id);
