#pragma once
// The About box (template 103): the logo, the version, the maker's notice and a
// link to the maker's site, drawn in blue, bold and underlined and sized to its
// text; a click on it opens the site in the desktop's browser.
//
//   RunAboutBox(Reader.windows.main);   // the About command and the help message

#include "platform/windows.h"

constexpr int LinkButtonId = 1025;

// The link's font while an About box is open; none otherwise.
extern PlatFont LinkFont;

void RunAboutBox(PlatWindow owner);
PlatResult AboutDialogProc(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam lParam);
// Underlined, heavy, in the link's face (Tahoma when it has none), 10 points when
// it has no height; gives it to the link and sizes the link to its text. None
// when the font cannot be made.
PlatFont MakeLinkFont(PlatWindow dialog);
// The link's text in blue on its owner-draw surface.
void DrawLinkButton(PlatWindow dialog, int id, const PlatDrawItem* item);
