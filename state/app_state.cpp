#include "state/app_state.h"

#include <cstring>

AppStateRecord AppState;
PaneStateRecord PaneState{.BottomSection = DefaultBottomSection};

int32_t IgnoreActivate = 0;
int32_t FullScreen = 0;
int32_t AllowSipInHebrewSearch = 1;
int32_t LatinTypesHebrew = 1;
int32_t ShowPoints = 1;
int32_t NightColours = 0;
int32_t TextMargin = TextMarginFromPlatform;
PlatWindow TaskBarWindow = nullptr;
WindowSizeStoring WindowSizeStore = WindowSizeStoring::StoredAtEnd;
bool RunEnding = false;
bool SettingsLoaded = false;

void ResetAppState() {
  std::memset(&AppState, 0, sizeof AppState);
  std::memset(&PaneState, 0, sizeof PaneState);
  PaneState.BottomSection = DefaultBottomSection;
  IgnoreActivate = 0;
  FullScreen = 0;
  AllowSipInHebrewSearch = 1;
  LatinTypesHebrew = 1;
  ShowPoints = 1;
  NightColours = 0;
  TextMargin = TextMarginFromPlatform;
  TaskBarWindow = nullptr;
  RunEnding = false;
  SettingsLoaded = false;
}

// With Lesson at 4, SetLesson(4) and SetLesson(0) change nothing and LastPosition stays;
// SetLesson(5) resets it to 0.
void SetLesson(uint16_t n) {
  if (n != 0 && n != AppState.Lesson) {
    AppState.Lesson = n;
    AppState.LastPosition = 0;
  } else if (n == 0 && AppState.Lesson == 0) {
    AppState.Lesson = 1;
    AppState.LastPosition = 0;
  }
}

TextView* ActivePane() { return PaneState.ActiveView ? PaneState.ActiveView : AppState.UpperView; }
