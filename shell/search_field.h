#pragma once
// The search dialog's pattern field as the user edits it. Its code units are
// drawn left to right in stored order, as the panes draw their text, so a
// pattern reads right to left on screen: a new character goes in front of the
// caret and the caret stays before it, and Backspace takes the character right
// of the caret (the one typed last). With the display order reversed
// (MapToDisplayReverses) the field runs left to right like the panes, and
// characters go after the caret as usual. Ctrl+A selects the whole text;
// Ctrl+V types the clipboard's text, read in reading order, as if letter by
// letter. A character the pattern cannot hold (a vowel point, another script)
// is left out, typed or pasted; a letter and its point in one character (a
// presentation form) goes in as the letter.
//
//   TakeOverPatternField(field);          // at the dialog's set-up
//   TypeIntoPatternField(field, unit);    // a tapped key

#include "platform/handles.h"

// Makes the field's typed characters and editing keys follow the rules above.
void TakeOverPatternField(PlatWindow field);

// Puts `unit` into the field in place of its selection, as an undoable edit,
// with the caret as above. A character the field's limit refuses changes nothing.
void TypeIntoPatternField(PlatWindow field, char16_t unit);
