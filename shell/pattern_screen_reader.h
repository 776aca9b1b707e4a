#pragma once
// What a screen reader is told of the search dialog's pattern field: the
// pattern as Unicode letters in reading order, whatever code base and order
// the field holds them in, with its caret and selection, so that the letters
// typed are spoken rather than the keys pressed. Only while a screen reader
// listens.
//
//   TellPatternToScreenReader(field);   // after every edit or caret move

#include "platform/handles.h"

void TellPatternToScreenReader(PlatWindow field);
