#include "index/index_icons.h"

#include "platform/platform.h"
#include "state/app_state.h"

void LoadIndexIcons() {
  for (int i = 0; i < 3; ++i) AppState.IndexIcons[i] = PlatLoadBitmap(AppState.Instance, 201 + i);
}

void DeleteIndexIcons() {
  for (PlatBitmap& icon : AppState.IndexIcons) {
    PlatDeleteBitmap(icon);
    icon = nullptr;
  }
}
