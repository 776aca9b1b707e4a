#pragma once
// The Qt palette of the whole program: the desktop's own by day, and at night
// a dark one that matches the panes' night paper, so that the menu bar, the
// tool bar, menus, scroll bars, dialogs and message boxes darken with them.
//
//   ApplyScreenPalette(PlatPaletteNight);   // when the main window's changes
//   for (const ScreenPalettePair& pair : kNightTextPairs) ...   // tests
//   bool dark = DesktopPrefersDark();       // a first run's choice

#include <QPalette>
#include <QRgb>
#include <cstddef>

// One colour of the night palette: for a role, in one group of states.
struct ScreenPaletteRow {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  QRgb colour;
};
extern const ScreenPaletteRow kNightPaletteRows[];
extern const size_t kNightPaletteRowCount;

// A text role and the role of what it stands on, in one group.
struct ScreenPalettePair {
  const char* what;
  QPalette::ColorGroup group;
  QPalette::ColorRole text, background;
};
extern const ScreenPalettePair kTextPairs[];
extern const size_t kTextPairCount;

// The night palette, made from the rows over Qt's own for the roles they leave.
QPalette NightPalette();
// Every widget shows in that palette from now on: PlatPaletteNight the night
// one, else the palette the desktop gave at start.
void ApplyScreenPalette(int palette);
// Whether the desktop asks for dark colours: the freedesktop appearance
// setting (color-scheme 1, over D-Bus) or, without one, a dark palette at start.
bool DesktopPrefersDark();
