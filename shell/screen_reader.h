#pragma once
// What a screen reader is told of the two panes: each pane's lesson as the
// plain text that Copy puts on the clipboard (in reading order, with the
// points), the lines of that text on the screen, and which pane is active.
// The text is converted once per lesson shown; the view is told after every
// move of a pane, and only while a screen reader listens (PlatSmScreenReader).
//
//   TellScreenReader();   // after the panes were laid out, moved or repainted

void TellScreenReader();
