#pragma once
// The index list's icons, bitmaps 201 to 203 of the module, loaded into an
// array the caller keeps (the shell: from start to end) and lends to each list.
//
//   LoadIndexIcons(instance, icons);   // a missing bitmap stays none
//   list->Icons = icons;
//   DeleteIndexIcons(icons);

#include "platform/drawing.h"

// Bitmaps 201, 202 and 203 sit in the array in this order.
constexpr int IndexIconFirstId = 201;
constexpr int IndexIconCount = 3;
enum IndexIconSlot : int {
  IconClosedGroup = 0,  // 201, a boxed plus
  IconOpenGroup = 1,    // 202, a boxed minus
  IconPage = 2,         // 203, a small page: an entry that is not a group
};

// Deletes what `icons` held, then loads the three bitmaps of `module`.
void LoadIndexIcons(PlatModule module, PlatBitmap (&icons)[IndexIconCount]);
void DeleteIndexIcons(PlatBitmap (&icons)[IndexIconCount]);
