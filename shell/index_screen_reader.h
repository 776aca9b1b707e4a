#pragma once
// What a screen reader is told of the index list: each shown entry a row named
// by its title (Unicode letters and marks in reading order), whether it is a
// group shown open or closed, and the row the keyboard's highlight is on. Only
// while a screen reader listens.
//
//   TellIndexToScreenReader(dialog, list, listRect);   // after a paint or a move

#include "platform/drawing.h"
#include "platform/handles.h"

struct IndexList;

void TellIndexToScreenReader(PlatWindow dialog, const IndexList* list, const PlatRect& area);
