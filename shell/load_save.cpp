#include "shell/load_save.h"

#include "index/index_icons.h"
#include "platform/desktop.h"
#include "platform/windows.h"
#include "settings/stored_bookmarks.h"
#include "settings/stored_settings.h"
#include "shell/reader_state.h"
#include "state/alloc_or_abort.h"
#include "view/text_view.h"

namespace {

// The panes' top lines are what the next start opens them at.
void KeepPanePositions() {
  if (Reader.panes.upper) Reader.stored.lastPosition = Reader.panes.upper->TopLine;
  if (Reader.panes.lower) Reader.stored.bottomSectionLastPosition = Reader.panes.lower->TopLine;
}

// The client size the window was left at, unless it never had one or the run
// leaves the stored size as it found it.
void KeepWindowSize() {
  if (WindowSizeStore == WindowSizeStoring::LeftAsFound) return;
  // The full screen's size is the screen's, not one a person chose.
  const PaneSize before = Reader.panes.sizeBeforeFullScreen;
  PaneSize last = before.width > 0 ? before : Reader.panes.lastClientSize;
  if (last.width > 0 && last.height > 0) Reader.stored.windowSize = last;
}

OpenPanes PanesOfTheRun() {
  if (Reader.panes.upper && Reader.panes.lower) return OpenPanes::Both;
  if (Reader.panes.upper) return OpenPanes::Upper;
  return Reader.panes.lower ? OpenPanes::Lower : OpenPanes::None;
}

void DestroyPane(TextView*& pane) {
  if (!pane) return;
  DestroyTextView(pane, FreeRecord::Yes);
  if (Reader.panes.active == pane) Reader.panes.active = nullptr;
  pane = nullptr;
}

}  // namespace

void LoadSettings() {
  SetRunEnd([] { SaveStateAndQuit(); });
  LoadStoredSettings(Reader.stored, Reader.windows.instance);
  // A first run takes the desktop's preference for dark colours.
  if (Reader.stored.nightColours == NightColoursFromDesktop)
    Reader.stored.nightColours = PlatDesktopPrefersDark() ? 1 : 0;
  LoadIndexIcons(Reader.windows.instance, Reader.windows.indexIcons);
  Reader.run.settingsLoaded = !RunIsEnding();
}

bool SaveStateAndQuit() {
  if (RunIsEnding()) return true;
  MarkRunEnding();
  DeleteIndexIcons(Reader.windows.indexIcons);
  // Stopped before the settings were loaded (memory ran out while starting, or in
  // a second copy that only reads the shared key): what is in memory is not what
  // the user had, so nothing is written over the stored values.
  bool saved = true;
  if (Reader.run.settingsLoaded) {
    KeepPanePositions();
    KeepWindowSize();
    saved = SaveStoredSettings(Reader.stored, PanesOfTheRun());
  }
  ReleaseRunState();
  PlatPostQuitMessage(0);
  return saved;
}

void ReleaseRunState() {
  DeleteIndexIcons(Reader.windows.indexIcons);
  DestroyPane(Reader.panes.upper);
  DestroyPane(Reader.panes.lower);
  FreeBookmarks(Reader.stored.bookmarks);
}
