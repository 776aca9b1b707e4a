#pragma once
// Dialog 118, "Choose Section": a captioned pop-up with an OK button in its
// caption and no controls; the index dialog draws the list on it itself.

#include "platform/platform.h"

extern const PlatDialogTemplate kIndexDialogTemplate;
