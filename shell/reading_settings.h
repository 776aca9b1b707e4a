#pragma once
// The one place where the stored settings become the way the letters are shown:
// the reading font's code base, the Reverse option of the Go menu (where it
// acts, see ReverseActs) and Show Points of the View menu. Whatever changes one of them gives the panes the new
// reading (SetViewReading, or SetViewFont with a new font).
//
//   Reader.stored.showPoints = 0;
//   SetViewReading(Reader.panes.upper, ReadingFromSettings());
//   MapToDisplay(ReadingFromSettings(), text, nullptr, count, nullptr);

#include "text/reading.h"

Reading ReadingFromSettings();

// Whether the Reverse option acts under this code base. A Unicode reading
// font's letters are placed one by one in the order the book stores them, so
// reversing the units would change nothing on the screen: the option is kept
// as stored but neither drawn, typed nor copied by, and its menu item is greyed.
bool ReverseActs(int32_t codeBase);
