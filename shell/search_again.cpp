#include "shell/search_again.h"

#include <cstring>

#include "content/content_resource.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "search/find_pattern.h"
#include "shell/active_pane.h"
#include "shell/hit_announcement.h"
#include "shell/lesson_loading.h"
#include "shell/navigation.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "view/heading_box.h"
#include "view/line_layout.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

constexpr uint16_t LessonCount = 10;


Match FindIn(const LessonText* text, uint16_t start, const SearchPattern& pattern) {
  Match match{0, 0};
  if (text) match.last = FindPattern(text, start, pattern, &match.length, StoredSearchOptions());
  return match;
}

// A match in the active pane's own text: that pane shows it, as it is.
void KeepActivePane() { (void)MakePaneActive(ActivePane()); }

uint16_t ActiveLesson() {
  return ActivePane() == Reader.panes.lower ? uint16_t(Reader.stored.lesson + 1) : Reader.stored.lesson;
}

// Scrolls the match of the active pane to the top, highlights it and shows the
// lesson's heading box.
int ShowMatch(PlatWindow owner, const Match& match) {
  TextView* pane = ActivePane();
  ScrollToOffset(pane, match.last);
  RepaintPanes(Reader.windows.main, RepaintBothErased);
  pane->HighlightStart = uint16_t(match.last - match.length + 1);
  pane->HighlightEnd = uint16_t(match.last + 1);
  RepaintPanes(Reader.windows.main, RepaintBoth);
  UpdateBookmarkCheck(owner, CheckMode::Set);
  ShowHeadingBox(pane);
  AnnounceHit(pane, match.last);
  return 1;
}

// The lessons after `start`, around the end of the book, until it comes back to
// `start`: one pass in every case. Counting the steps, rather than waiting to
// meet the start lesson again, also ends the pass when the start lesson is a
// commentary passed over while the lower pane is hidden.
bool ScanOtherLessons(PlatWindow owner, uint16_t start, const SearchPattern& pattern) {
  for (uint16_t step = 1; step < LessonCount; ++step) {
    const uint16_t lesson = uint16_t((start - 1 + step) % LessonCount + 1);
    if (LowerPaneHidden() && lesson % 2 == 0) continue;
    LessonText* text = LoadLessonShowingErrors(lesson);
    if (!text) continue;
    const Match match = FindIn(text, 0, pattern);
    if (!match.last) {
      PlatFree(text);
      continue;
    }
    ShowHitIn(owner, lesson, text, match);
    return true;
  }
  return false;
}

}  // namespace

void ShowHitIn(PlatWindow owner, uint16_t lesson, LessonText* text, const Match& match) {
  SelectHitPane(owner, lesson);
  LayoutLesson(ActivePane(), text, TakeText::Yes);
  ShowMatch(owner, match);
}

SearchOptions StoredSearchOptions() {
  SearchOptions options;
  if (Reader.stored.finalLettersMatch) options.finals = FinalLetters::MatchNormal;
  if (Reader.stored.fullOrDefectiveSpelling) options.spelling = Spelling::FullOrDefective;
  return options;
}

bool SearchReaches(uint16_t lesson) { return !(LowerPaneHidden() && lesson % 2 == 0); }

void ShowFoundHit(PlatWindow owner, uint16_t lesson, uint16_t last, int32_t length) {
  LessonText* text = LoadLessonShowingErrors(lesson);
  if (!text) return;
  ShowHitIn(owner, lesson, text, Match{last, length});
}

static_assert(sizeof Reader.stored.searchString == sizeof SearchPattern{}.codes);

SearchPattern StoredPattern() {
  SearchPattern pattern{};
  std::memcpy(pattern.codes, Reader.stored.searchString, SearchPatternCapacity);
  return pattern;
}

void StorePattern(const SearchPattern& pattern) {
  std::memcpy(Reader.stored.searchString, pattern.codes, sizeof Reader.stored.searchString);
}

int SearchAgain(PlatWindow owner) {
  TextView* pane = ActivePane();
  const uint16_t start = ActiveLesson();
  const SearchPattern pattern = StoredPattern();
  if (pattern.IsEmpty()) return 0;
  // Without an upper pane (its creation failed) there is nowhere to show a hit.
  if (!Reader.panes.upper) return 0;

  Match match = FindIn(pane ? pane->Text : nullptr, SearchStartOffsetIn(pane), pattern);
  if (match.last) {
    KeepActivePane();
    return ShowMatch(owner, match);
  }
  if (ScanOtherLessons(owner, start, pattern)) return 1;

  match = FindIn(pane ? pane->Text : nullptr, 0, pattern);
  if (match.last) {
    KeepActivePane();
    return ShowMatch(owner, match);
  }
  PlatMessageBox(owner, u"Not Found!", READER_WINDOW_NAME, PlatMbOk);
  return 0;
}

void SelectHitPane(PlatWindow owner, uint16_t hitLesson) {
  const uint16_t lesson = Reader.stored.lesson;
  if (hitLesson == lesson) {
    (void)MakePaneActive(Reader.panes.upper);
    return;
  }
  if (hitLesson == lesson + 1 && !LowerPaneHidden()) {
    (void)MakePaneActive(Reader.panes.lower);
    return;
  }
  // Another chapter: an odd lesson (or any while the lower pane is hidden)
  // above with the lesson after it below, an even one below its odd lesson.
  SetLesson(hitLesson);
  if (hitLesson % 2 == 1 || LowerPaneHidden()) {
    (void)MakePaneActive(Reader.panes.upper);
    LoadLowerPane(owner);
    return;
  }
  Reader.stored.lesson = uint16_t(hitLesson - 1);
  (void)MakePaneActive(Reader.panes.lower);
  ShowCurrentLesson(owner);
}
