#pragma once
// The one place where the stored settings become the way the letters are shown:
// the reading font's code base, the Reverse option of the Go menu and Show
// Points of the View menu. Whatever changes one of them gives the panes the new
// reading (SetViewReading, or SetViewFont with a new font).
//
//   Reader.stored.showPoints = 0;
//   SetViewReading(Reader.panes.upper, ReadingFromSettings());
//   MapToDisplay(ReadingFromSettings(), text, nullptr, count, nullptr);

#include "text/reading.h"

Reading ReadingFromSettings();
