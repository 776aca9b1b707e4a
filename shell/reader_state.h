#pragma once
// The reader's one working state, owned by the shell: what is stored (read at
// start, written at the end), the maker's shared options, the live windows,
// the panes and the few facts about the run itself. It lives for the run on
// the one user-interface thread; the folders below the shell never see it and
// are handed what they read as values.
//
//   Reader.stored.lesson = 3;
//   TextView* pane = ActivePane();
//   PaintTextView(Reader.panes.upper, ...);

#include <cstdint>

#include "content/note_links.h"
#include "platform/drawing.h"
#include "platform/handles.h"
#include "settings/shared_options.h"
#include "settings/stored_values.h"

struct TextView;

// The windows the run has made or found.
struct ReaderWindows {
  PlatModule instance = nullptr;
  PlatWindow main = nullptr;
  PlatWindow bar = nullptr;  // the command bar, or the menu bar
  // A menu bar in place of the command bar: the shared option, or the platform's
  // preference.
  int32_t useMenuBar = 0;
  int32_t barHeight = 0;
  PlatBitmap indexIcons[3] = {};
  PlatWindow taskBar = nullptr;  // the platform's task bar when full screen; none: not found
};

// The two text panes, their scroll bars and the client area they share.
struct ReaderPanes {
  TextView* upper = nullptr;
  TextView* lower = nullptr;
  TextView* active = nullptr;  // none: operations on the active pane use the upper one
  PlatWindow upperScrollBar = nullptr;
  PlatWindow lowerScrollBar = nullptr;
  PlatWindow activeScrollBar = nullptr;
  PlatRect lowerBand = {};
  PaneSize lastClientSize = {0, 0};
  PaneSize sizeBeforeFullScreen = {0, 0};  // while the full screen view is on: the client size to store
};

// A press of the pointer in a pane, from its down to its up: a tap when it
// stays where it was, a selection when it is dragged.
enum class PressState : uint8_t { None, Pressed, Dragging, Extended };
struct PointerPress {
  PressState state = PressState::None;
  TextView* pane = nullptr;
  int32_t x = 0, y = 0;
  uint32_t offset = 0;  // the reading offset under the press
};
// The last tap, which a double click takes back: the pane and where it was.
struct LastTap {
  TextView* pane = nullptr;
  uint16_t topLineBefore = 0;
};

// What the run itself has come to.
struct ReaderRun {
  // The user asked not to be asked again before a bookmark is removed.
  uint16_t skipRemoveQuestion = 0;
  int32_t todayFlag = 0;  // started with "/today"
  // LoadSettings has finished: only then does SaveStateAndQuit write the stored
  // values, so that a stop before (memory running out while starting) leaves
  // what is stored.
  bool settingsLoaded = false;
};

// Where a pane's top stands: the lesson, the top line (in line units, so that
// a step onto the blank line after a line counts) and the text offset there.
struct PanePlace {
  uint16_t lesson = 0;
  uint16_t topLine = 0xFFFF;
  uint16_t offset = 0xFFFF;
  bool operator==(const PanePlace&) const = default;
};

// Follow Text: the book's links, read at start, and the upper pane's place the
// lower pane last followed.
struct ReaderFollow {
  BookLinks links;
  PanePlace upper;
};

struct ReaderState {
  StoredValues stored;
  SharedOptions shared;
  ReaderWindows windows;
  ReaderPanes panes;
  PointerPress press;
  LastTap lastTap;
  ReaderRun run;
  ReaderFollow follow;
};

extern ReaderState Reader;

// Whether the run stores the client size it ends at for the next start. A run
// without a screen has the device's size, which no person chose: it leaves
// what a desktop run stored as it found it. Chosen by the program before the
// reader runs, so ResetReaderState leaves it.
enum class WindowSizeStoring { StoredAtEnd, LeftAsFound };
extern WindowSizeStoring WindowSizeStore;

// Back to the start of a run: the start values, and a run that is not ending
// (ResetRunEnd). Frees nothing: what the state held is let go of by
// ReleaseRunState (shell/load_save.h) first.
void ResetReaderState();

// Makes lesson n current; 0 opens lesson 1 when none is current yet.
void SetLesson(uint16_t n);

// The active pane: the one chosen, or the upper pane when none is.
TextView* ActivePane();
