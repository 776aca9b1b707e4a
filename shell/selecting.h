#pragma once
// Selecting in the panes with the pointer and the keys: press and drag, Shift
// with a press, a double click (a word), a triple click (a paragraph), Shift with the arrows, Home, End and
// the page keys, Select All, and Escape or a click to end it. A press that is
// not dragged is a tap as before (OnTap), on its release.
//
//   OnPointerDown(window, x, y);  OnPointerMove(window, x, y);  OnPointerUp(window, x, y);
//   if (OnSelectionKey(window, key)) return;   // before the other keys

#include <cstdint>

#include "platform/handles.h"

struct TextView;

void OnPointerDown(PlatWindow window, int32_t x, int32_t y);
void OnPointerMove(PlatWindow window, int32_t x, int32_t y);
void OnPointerUp(PlatWindow window, int32_t x, int32_t y);
// A double click selects the word under the pointer, a triple click its
// paragraph (the record).
enum class ClickCount { Two, Three };
void OnDoubleClick(PlatWindow window, int32_t x, int32_t y, ClickCount clicks);

// Handles Shift with a caret key and Escape while there is a selection;
// false for every other key.
bool OnSelectionKey(PlatWindow window, uint32_t key);

// The active pane's whole lesson selected.
void SelectAllInActivePane(PlatWindow window);

// The pane's selection ended and the pane repainted, when it had one.
void EndSelection(PlatWindow window, TextView* pane);
