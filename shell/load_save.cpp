#include "shell/load_save.h"

#include "index/index_icons.h"
#include "platform/windows.h"
#include "settings/stored_bookmarks.h"
#include "settings/stored_settings.h"
#include "state/alloc_or_abort.h"
#include "state/app_state.h"
#include "view/text_view.h"

namespace {

// The panes' top lines are what the next start opens them at.
void KeepPanePositions() {
  if (AppState.UpperView) AppState.LastPosition = AppState.UpperView->TopLine;
  if (PaneState.LowerView) PaneState.BottomSectionLastPosition = PaneState.LowerView->TopLine;
}

// The client size the window was left at, unless it never had one.
void KeepWindowSize() {
  PaneSize last = PaneState.LastClientSize;
  if (last.width > 0 && last.height > 0) PaneState.StoredWindowSize = last;
}

void DestroyPane(TextView*& pane) {
  if (!pane) return;
  DestroyTextView(pane, true);
  if (PaneState.ActiveView == pane) PaneState.ActiveView = nullptr;
  pane = nullptr;
}

}  // namespace

void LoadSettings() {
  SetRunEnd([] { SaveStateAndQuit(); });
  LoadStoredSettings();
  LoadIndexIcons();
  SettingsLoaded = !RunEnding;
}

bool SaveStateAndQuit() {
  if (RunEnding) return true;
  RunEnding = true;
  DeleteIndexIcons();
  // Stopped before the settings were loaded (memory ran out while starting, or in
  // a second copy that only reads the shared key): what is in memory is not what
  // the user had, so nothing is written over the stored values.
  bool saved = true;
  if (SettingsLoaded) {
    KeepPanePositions();
    KeepWindowSize();
    saved = SaveStoredSettings();
  }
  ReleaseRunState();
  PlatPostQuitMessage(0);
  return saved;
}

void ReleaseRunState() {
  DeleteIndexIcons();
  DestroyPane(AppState.UpperView);
  DestroyPane(PaneState.LowerView);
  FreeBookmarks();
}
