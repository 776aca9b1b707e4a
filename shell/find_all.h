#pragma once
// Find All: every hit of the stored pattern in the book, in book order from the
// first lesson (a commentary's only while the lower pane is shown, as Search
// Again goes), listed in a window of its own beside the reader: the number of
// hits at the top, then a row per hit with its lesson's title and the hit
// marked in its words. Up and Down move in the list; Enter or a click shows
// the hit as Search Again shows one. While the list is open, Search Again (F3)
// steps through its hits in its order. With no hit, "Not Found!" as a search.
//
//   FindAllCommand(Reader.windows.main);     // Go > Find All, Ctrl+Shift+F
//   if (StepFindAll(Reader.windows.main)) return;   // F3 while the list is open

#include <cstdint>

#include "platform/handles.h"

// Lists every hit of the stored pattern, opening the list (or filling it anew).
void FindAllCommand(PlatWindow owner);

// Shows the list's next hit (after the one chosen last) and selects its row;
// false when no list is open.
bool StepFindAll(PlatWindow owner);

// The list window, or none when it is closed.
PlatWindow FindAllWindow();

// The hits listed: how many, and row `row`'s lesson and match.
struct FoundRow {
  uint16_t lesson;
  uint16_t last;
  int32_t length;
};
int32_t FindAllCount();
FoundRow FindAllRow(int32_t row);

// Shows the hit of row `row` and selects it.
void ShowFindAllRow(PlatWindow owner, int32_t row);
