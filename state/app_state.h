#pragma once
// The reader's whole working state: two global records, AppState and PaneState,
// and the process-wide options read once at start. All of it lives for the run
// on the one user-interface thread.

#include <cstdint>

#include "platform/drawing.h"

struct TextView;

// A font as the reader asks for it.
struct FontSpec {
  char16_t FaceName[32];  // zero-terminated
  int32_t Size;           // cell height in pixels; 0 = the platform's default
  int32_t CodeBase;       // where the font keeps the first Hebrew letter: 97, 224, 1488
};

struct AppStateRecord {
  PlatModule Instance;
  FontSpec ReadingFont;
  uint16_t LastPosition;  // top line at which the upper pane opens
  uint32_t Flags;         // the option word, see the Flag masks below
  uint16_t Lesson;        // current lesson 1..10, in the upper pane
  uint8_t SearchString[34];
  TextView* UpperView;
  int32_t UseMenuBar;
  int32_t BarHeight;
  int32_t Gutter;
  PlatWindow BarWindow;
  PlatWindow MainWindow;
  PlatBitmap IndexIcons[3];
  uint16_t BookmarkCount;
  uint16_t* BookmarkList;
  uint16_t SkipRemoveQuestion;
  int32_t TodayFlag;
};

struct PaneSize {
  int32_t width, height;
};

struct PaneStateRecord {
  PlatWindow LowerScrollBar;
  PlatWindow UpperScrollBar;
  PlatWindow ActiveScrollBar;
  TextView* LowerView;
  TextView* ActiveView;  // none: operations on the active pane use UpperView
  PlatRect LowerBand;
  int32_t BottomSection;  // lower-pane share code, see BottomSection below
  uint16_t BottomSectionLastPosition;
  PaneSize LastClientSize;
  PaneSize StoredWindowSize;  // the client size to open at and to store (0: none)
  PaneSize SizeBeforeFullScreen;  // while the full screen view is on: the client size to store
};

extern AppStateRecord AppState;
extern PaneStateRecord PaneState;

// Process-wide options from the shared key, fixed after start.
extern int32_t IgnoreActivate;
extern int32_t FullScreen;
extern int32_t AllowSipInHebrewSearch;
// Stored per book ("LatinTypesHebrew", default 1): in the search field, the
// letter keys of a Latin keyboard layout type the Hebrew letters of the
// standard Israeli layout.
extern int32_t LatinTypesHebrew;
// Stored per book, the reading comfort of the View menu: the vowel points and
// letter dots drawn ("ShowPoints", default 1); the night palette on the screen
// ("NightColours", default 0); the room kept between the text and the pane's
// sides, in pixels ("TextMargin"; TextMarginFromPlatform until one is chosen).
extern int32_t ShowPoints;
extern int32_t NightColours;
extern int32_t TextMargin;
constexpr int32_t TextMarginFromPlatform = -1;
constexpr int32_t NightColoursFromDesktop = -1;  // stored: none yet
extern PlatWindow TaskBarWindow;
// Whether the run stores the client size it ends at for the next start. A run
// without a screen has the device's size, which no person chose: it leaves
// what a desktop run stored as it found it. Chosen by the program before the
// reader runs, so ResetAppState leaves it.
enum class WindowSizeStoring { StoredAtEnd, LeftAsFound };
extern WindowSizeStoring WindowSizeStore;

// The end of the run: RunEnding is set when SaveStateAndQuit has run (the quit
// message is posted; nothing is saved or posted again). SettingsLoaded is set when
// LoadSettings has finished: only then does SaveStateAndQuit write the state, so
// that a stop before (memory running out while starting) leaves what is stored.
extern bool RunEnding;
extern bool SettingsLoaded;

// Option bits of AppState.Flags.
constexpr uint32_t FlagScrollBars = 0xC0;  // both clear: the scroll bars are left as they are
constexpr uint32_t FlagReverse = 0x800;  // display order reversed
constexpr uint32_t FlagKeyPageStep = 0x700000;  // page step of the page keys (field)
constexpr uint32_t FlagTapPageStep = 0x7000000;  // page step of a tap (field)
constexpr uint32_t FlagTapVertical = 0x10000000;
constexpr uint32_t FlagTapPaging = 0x80000000;
constexpr uint32_t DefaultFlags = 0xD1140040;

// The page-step fields as numbers 0..7.
inline uint32_t KeyPageStepField(uint32_t flags) { return (flags & FlagKeyPageStep) >> 20; }
inline uint32_t TapPageStepField(uint32_t flags) { return (flags & FlagTapPageStep) >> 24; }

// The lower pane's share of the height: tens digit over units digit.
enum BottomSection : int32_t {
  BottomNone = 1,
  BottomHalf = 12,
  BottomThird = 13,
  BottomQuarter = 14,
  BottomTwoThirds = 23,
  BottomThreeQuarters = 34,
};
constexpr int32_t DefaultBottomSection = BottomHalf;

// Clears both records and the process-wide options to their start values.
void ResetAppState();

// Makes lesson n current; 0 opens lesson 1 when none is current yet.
void SetLesson(uint16_t n);

// The active pane: ActiveView, or UpperView when none.
TextView* ActivePane();
