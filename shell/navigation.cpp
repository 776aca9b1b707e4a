#include "shell/navigation.h"

#include "content/content_resource.h"
#include "platform/heap.h"
#include "settings/stored_bookmarks.h"
#include "shell/bars.h"
#include "shell/lesson_loading.h"
#include "shell/panes.h"
#include "shell/reading_settings.h"
#include "shell/shell_ids.h"
#include "state/app_state.h"
#include "view/line_layout.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {
constexpr int FirstLesson = 1;
constexpr int LastLesson = 10;
constexpr int LastUpperLesson = 9;
}  // namespace

int ShowLesson(PlatWindow window, uint32_t lesson) {
  const uint16_t oldLesson = AppState.Lesson;
  const uint16_t oldPosition = AppState.LastPosition;
  const uint32_t oldFlags = AppState.Flags;
  if (lesson != KeepLesson) SetLesson(uint16_t(lesson));
  LessonText* text = LoadLessonShowingErrors(AppState.Lesson);
  if (!text) {
    AppState.Lesson = oldLesson;
    AppState.LastPosition = oldPosition;
    AppState.Flags = oldFlags;
    return 1;
  }
  if (AppState.UpperView) {
    LayoutLesson(AppState.UpperView, text, TakeText::Yes);
    AppState.UpperView->TopLine = 0;
  } else {
    PlatFree(text);
  }
  if (lesson != KeepLesson) LoadLowerPane(window);
  RepaintPanes(window, RepaintBothErased);
  UpdateBookmarkCheck(window, CheckMode::Set);
  return 0;
}

int StepLesson(PlatWindow window, int step) {
  int n = AppState.Lesson + step;
  if (n > LastLesson) {
    n = FirstLesson;
  } else if (n < FirstLesson) {
    n = LastUpperLesson;
  }
  return ShowLesson(window, uint32_t(n));
}

int NextLesson(PlatWindow window) { return StepLesson(window, 2); }
int PreviousLesson(PlatWindow window) { return StepLesson(window, -2); }

int UpdateBookmarkCheck(PlatWindow, CheckMode mode) {
  return SetMenuCheck(GoMenu(), mode, CmdBookmark,
                      IsBookmarked({AppState.BookmarkList, AppState.BookmarkCount}, AppState.Lesson));
}

void UpdateReverseCheck(PlatWindow, CheckMode mode) {
  int reversed = SetMenuCheck(GoMenu(), mode, CmdReverse, (AppState.Flags & FlagReverse) != 0);
  if (reversed) {
    AppState.Flags |= FlagReverse;
  } else {
    AppState.Flags &= ~FlagReverse;
  }
  // Only the order changes: the lines stay, the caller repaints.
  const Reading reading = ReadingFromSettings();
  SetViewReading(AppState.UpperView, reading);
  SetViewReading(PaneState.LowerView, reading);
}

void ChooseBottomSection(PlatWindow window, uint16_t command) {
  int32_t share = int32_t(command) - BottomItemBase;
  if (share == PaneState.BottomSection) return;
  PaneState.BottomSection = share;
  ResizePanes(window, ReuseLastSize);
  // The pane's own erase covers the panes only, not the gutters and the
  // scroll bar column, where the old band's red line would stay.
  ErasePaneRoom(window);
  RepaintPanes(window, RepaintBothErased);
  MarkBottomSection();
}

void SetCreationMarks(PlatWindow window) {
  UpdateReverseCheck(window, CheckMode::Set);
  UpdateBookmarkCheck(window, CheckMode::Set);
}
