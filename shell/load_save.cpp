#include "shell/load_save.h"

#include <cstring>

#include "index/index_icons.h"
#include "platform/desktop.h"
#include "platform/heap.h"
#include "platform/windows.h"
#include "settings/stored_settings.h"
#include "settings/stored_values.h"
#include "state/alloc_or_abort.h"
#include "state/app_state.h"
#include "view/text_view.h"

namespace {

// The panes' top lines are what the next start opens them at.
void KeepPanePositions() {
  if (AppState.UpperView) AppState.LastPosition = AppState.UpperView->TopLine;
  if (PaneState.LowerView) PaneState.BottomSectionLastPosition = PaneState.LowerView->TopLine;
}

// The client size the window was left at, unless it never had one or the run
// leaves the stored size as it found it.
void KeepWindowSize() {
  if (WindowSizeStore == WindowSizeStoring::LeftAsFound) return;
  // The full screen's size is the screen's, not one a person chose.
  PaneSize last = PaneState.SizeBeforeFullScreen.width > 0 ? PaneState.SizeBeforeFullScreen : PaneState.LastClientSize;
  if (last.width > 0 && last.height > 0) PaneState.StoredWindowSize = last;
}

// The stored values go where the run reads them.
void UseStoredValues(const StoredValues& stored) {
  std::memcpy(AppState.SearchString, stored.searchString, sizeof AppState.SearchString);
  AppState.ReadingFont = stored.readingFont;
  AppState.LastPosition = stored.lastPosition;
  AppState.Flags = stored.flags;
  AppState.Lesson = stored.lesson;
  PaneState.BottomSection = stored.bottomSection;
  PaneState.BottomSectionLastPosition = stored.bottomSectionLastPosition;
  LatinTypesHebrew = stored.latinTypesHebrew;
  ShowPoints = stored.showPoints;
  // A first run takes the desktop's preference for dark colours.
  NightColours = stored.nightColours == NightColoursFromDesktop ? (PlatDesktopPrefersDark() ? 1 : 0)
                                                                 : stored.nightColours;
  TextMargin = stored.textMargin;
  PlatFree(AppState.BookmarkList);
  AppState.BookmarkList = stored.bookmarks.numbers;
  AppState.BookmarkCount = stored.bookmarks.count;
  PaneState.StoredWindowSize = stored.windowSize;
}

// What the run holds now, as it is stored; the bookmark list stays the run's.
StoredValues StoredValuesOfTheRun() {
  StoredValues stored;
  std::memcpy(stored.searchString, AppState.SearchString, sizeof stored.searchString);
  stored.readingFont = AppState.ReadingFont;
  stored.lastPosition = AppState.LastPosition;
  stored.flags = AppState.Flags;
  stored.lesson = AppState.Lesson;
  stored.bottomSection = PaneState.BottomSection;
  stored.bottomSectionLastPosition = PaneState.BottomSectionLastPosition;
  stored.latinTypesHebrew = LatinTypesHebrew;
  stored.showPoints = ShowPoints;
  stored.nightColours = NightColours;
  stored.textMargin = TextMargin;
  stored.bookmarks = {AppState.BookmarkList, AppState.BookmarkCount};
  stored.windowSize = PaneState.StoredWindowSize;
  return stored;
}

OpenPanes PanesOfTheRun() {
  if (AppState.UpperView && PaneState.LowerView) return OpenPanes::Both;
  if (AppState.UpperView) return OpenPanes::Upper;
  return PaneState.LowerView ? OpenPanes::Lower : OpenPanes::None;
}

void DestroyPane(TextView*& pane) {
  if (!pane) return;
  DestroyTextView(pane, FreeRecord::Yes);
  if (PaneState.ActiveView == pane) PaneState.ActiveView = nullptr;
  pane = nullptr;
}

}  // namespace

void LoadSettings() {
  SetRunEnd([] { SaveStateAndQuit(); });
  StoredValues stored;
  LoadStoredSettings(stored, AppState.Instance);
  UseStoredValues(stored);
  LoadIndexIcons(AppState.Instance, AppState.IndexIcons);
  SettingsLoaded = !RunEnding;
}

bool SaveStateAndQuit() {
  if (RunEnding) return true;
  RunEnding = true;
  DeleteIndexIcons(AppState.IndexIcons);
  // Stopped before the settings were loaded (memory ran out while starting, or in
  // a second copy that only reads the shared key): what is in memory is not what
  // the user had, so nothing is written over the stored values.
  bool saved = true;
  if (SettingsLoaded) {
    KeepPanePositions();
    KeepWindowSize();
    saved = SaveStoredSettings(StoredValuesOfTheRun(), PanesOfTheRun());
  }
  ReleaseRunState();
  PlatPostQuitMessage(0);
  return saved;
}

void ReleaseRunState() {
  DeleteIndexIcons(AppState.IndexIcons);
  DestroyPane(AppState.UpperView);
  DestroyPane(PaneState.LowerView);
  PlatFree(AppState.BookmarkList);
  AppState.BookmarkList = nullptr;
}
