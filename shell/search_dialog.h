#pragma once
// The search dialog (template 115): a pattern field, opened with the last
// pattern selected, over a picture of a Hebrew keyboard. A tap on a key types
// its letter in front of the caret, so that the field shows the pattern as the
// panes show their text; OK stores the field as the search pattern and
// searches, closing on a hit and keeping the dialog open, the whole text
// selected, on "Not Found!". Cancel closes it.
//
//   OpenSearchDialog(Reader.windows.main);   // the row of the Search command
//
// Characters typed on the desktop keyboard or pasted go through the field's own
// handler (shell/search_field.h): they build the same pattern as tapped keys
// (see search/search_keyboard.h).

#include <cstdint>

#include "platform/windows.h"

// Runs dialog 115 modally over the main window.
void OpenSearchDialog(PlatWindow window);

// Search Again from the main window (F3, Enter, the tool button): the next
// match of the stored pattern, or, with none stored, the search dialog to type
// one, so that the command is never silent.
void SearchAgainOrOpenSearch(PlatWindow window);

// The dialog's message handler.
PlatResult RunSearchDialog(PlatWindow dialog, unsigned message, PlatWParam wParam,
                           PlatLParam lParam);

// A pen down at (x, y) of the dialog's client area: types the key under it, if any.
void KeyboardHitTest(PlatWindow dialog, uint16_t x, uint16_t y);

// Types key `key` (0 the space bar, 1 to 27 the letters) into the pattern field.
// Does nothing without the field or for another number.
void InsertKeyCharacter(PlatWindow dialog, int key);
