#include "shell/navigation.h"

#include "content/content_resource.h"
#include "platform/controls.h"
#include "platform/heap.h"
#include "settings/stored_bookmarks.h"
#include "shell/active_pane.h"
#include "shell/bars.h"
#include "shell/lesson_loading.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/reading_settings.h"
#include "shell/shell_ids.h"
#include "view/line_layout.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {
constexpr int FirstLesson = 1;
constexpr int LastLesson = 10;
constexpr int LastUpperLesson = 9;
// Which panes a new lesson loads.
enum class LoadedPanes { Both, UpperOnly };

// Shows Lesson, made current by the caller, or goes back to `old...` when it
// cannot be loaded.
int ShowLessonMadeCurrent(PlatWindow window, LoadedPanes panes, uint16_t oldLesson,
                          uint16_t oldPosition, uint32_t oldFlags) {
  LessonText* text = LoadLessonShowingErrors(Reader.stored.lesson);
  if (!text) {
    Reader.stored.lesson = oldLesson;
    Reader.stored.lastPosition = oldPosition;
    Reader.stored.flags = oldFlags;
    return 1;
  }
  if (Reader.panes.upper) {
    LayoutLesson(Reader.panes.upper, text, TakeText::Yes);
    Reader.panes.upper->TopLine = 0;
  } else {
    PlatFree(text);
  }
  if (panes == LoadedPanes::Both) LoadLowerPane(window);
  RepaintPanes(window, RepaintBothErased);
  UpdateBookmarkCheck(window, CheckMode::Set);
  return 0;
}

}  // namespace

int ShowLesson(PlatWindow window, uint16_t lesson) {
  const uint16_t oldLesson = Reader.stored.lesson;
  const uint16_t oldPosition = Reader.stored.lastPosition;
  const uint32_t oldFlags = Reader.stored.flags;
  SetLesson(lesson);
  return ShowLessonMadeCurrent(window, LoadedPanes::Both, oldLesson, oldPosition, oldFlags);
}

int ShowCurrentLesson(PlatWindow window) {
  return ShowLessonMadeCurrent(window, LoadedPanes::UpperOnly, Reader.stored.lesson,
                               Reader.stored.lastPosition, Reader.stored.flags);
}

int StepLesson(PlatWindow window, int step) {
  int n = Reader.stored.lesson + step;
  if (n > LastLesson) {
    n = FirstLesson;
  } else if (n < FirstLesson) {
    n = LastUpperLesson;
  }
  return ShowLesson(window, uint16_t(n));
}

int NextLesson(PlatWindow window) { return StepLesson(window, 2); }
int PreviousLesson(PlatWindow window) { return StepLesson(window, -2); }

int UpdateBookmarkCheck(PlatWindow, CheckMode mode) {
  return SetMenuCheck(GoMenu(), mode, CmdBookmark,
                      IsBookmarked(Reader.stored.bookmarks, Reader.stored.lesson));
}

void UpdateReverseCheck(PlatWindow, CheckMode mode) {
  const bool acts = ReverseActs(Reader.stored.readingFont.CodeBase);
  PlatEnableMenuItem(GoMenu(), CmdReverse, PlatMfByCommand | (acts ? PlatMfEnabled : PlatMfGrayed));
  // Where it cannot act, the stored option is shown as it is and kept.
  if (!acts) mode = CheckMode::Set;
  int reversed = SetMenuCheck(GoMenu(), mode, CmdReverse, (Reader.stored.flags & FlagReverse) != 0);
  if (reversed) {
    Reader.stored.flags |= FlagReverse;
  } else {
    Reader.stored.flags &= ~FlagReverse;
  }
  // Only the order changes: the lines stay, the caller repaints.
  const Reading reading = ReadingFromSettings();
  SetViewReading(Reader.panes.upper, reading);
  SetViewReading(Reader.panes.lower, reading);
}

void ChooseBottomSection(PlatWindow window, uint16_t command) {
  int32_t share = int32_t(command) - BottomItemBase;
  if (share == Reader.stored.bottomSection) return;
  Reader.stored.bottomSection = share;
  ResizePanesAgain(window);
  // A hidden lower pane cannot stay the one the keys act on.
  (void)MakePaneActive(LowerPaneHidden() ? Reader.panes.upper : ActivePane());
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
