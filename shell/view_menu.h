#pragma once
// The View menu: the reading size (zoom through the font dialog's sizes and
// back), the points shown or hidden, the night palette, the page margins and
// full screen. Each command changes both panes alike, keeps the text that was
// at the top of each pane at its top, and sets its menu mark.
//
//   ZoomReading(window, +1);           // Ctrl++ : one listed size larger
//   ToggleShowPoints(window);          // Ctrl+P
//   ApplyViewSettings(window);         // at creation: palette and marks as stored

#include <cstdint>

#include "platform/handles.h"

// One listed size larger (step > 0) or smaller (step < 0); 0 goes back to the
// size the reader had before the first step, unless the size was chosen since
// by other means (the font dialog).
void ZoomReading(PlatWindow window, int step);
// A turn of the wheel with Ctrl held: a step per notch (120), in the wheel's
// direction; smaller turns add up.
void ZoomByWheel(PlatWindow window, int16_t delta);

void ToggleShowPoints(PlatWindow window);
// What Copy takes: the bare letters, or the letters with their points (the
// panes are left as they are).
void ToggleCopyWithoutPoints();
void ToggleNightColours(PlatWindow window);
void ToggleTextMargin(PlatWindow window);
void ToggleFullScreenView(PlatWindow window);

// The margin in effect: Reader.stored.textMargin once chosen, else
// DesktopTextMargin on a desktop and 0 on the device.
int32_t ReadingMargin();
constexpr int32_t DesktopTextMargin = 6;

// The stored palette and the View menu's marks, once the window is made.
void ApplyViewSettings(PlatWindow window);
