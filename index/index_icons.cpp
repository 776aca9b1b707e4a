#include "index/index_icons.h"

#include "platform/drawing.h"

void LoadIndexIcons(PlatModule module, PlatBitmap (&icons)[IndexIconCount]) {
  DeleteIndexIcons(icons);  // a second load replaces the first
  for (int i = 0; i < IndexIconCount; ++i) icons[i] = PlatLoadBitmap(module, IndexIconFirstId + i);
}

void DeleteIndexIcons(PlatBitmap (&icons)[IndexIconCount]) {
  for (PlatBitmap& icon : icons) {
    PlatDeleteBitmap(icon);
    icon = nullptr;
  }
}
