#include "index/index_icons.h"

#include "platform/drawing.h"
#include "state/app_state.h"

void LoadIndexIcons() {
  DeleteIndexIcons();  // a second load replaces the first
  for (int i = 0; i < 3; ++i) {
    AppState.IndexIcons[i] = PlatLoadBitmap(AppState.Instance, IndexIconFirstId + i);
  }
}

void DeleteIndexIcons() {
  for (PlatBitmap& icon : AppState.IndexIcons) {
    PlatDeleteBitmap(icon);
    icon = nullptr;
  }
}
