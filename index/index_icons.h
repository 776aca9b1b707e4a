#pragma once
// The index list's icons, bitmaps 201 to 203 of the module, held in
// AppState.IndexIcons from start to end.
//
//   LoadIndexIcons();     // in LoadSettings; a missing bitmap stays none
//   DeleteIndexIcons();   // in SaveStateAndQuit

// Bitmaps 201, 202 and 203 sit in IndexIcons in this order.
constexpr int IndexIconFirstId = 201;
enum IndexIconSlot : int {
  IconClosedGroup = 0,  // 201, a boxed plus
  IconOpenGroup = 1,    // 202, a boxed minus
  IconPage = 2,         // 203, a small page: an entry that is not a group
};

void LoadIndexIcons();
void DeleteIndexIcons();
