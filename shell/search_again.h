#pragma once
// Search Again: the next match of the stored pattern (Reader.stored.searchString),
// from the active pane's position on through the following lessons, around the
// end of the book and back to the start lesson from its top. A hit makes its
// lesson current (a commentary's: the lesson it follows), goes to the pane that
// shows it (odd lessons upper, their even commentaries lower), is scrolled to
// the top, highlighted, and the lesson's heading box is shown over the pane.
//
//   if (SearchAgain(Reader.windows.main) == 0) ...   // empty pattern or "Not Found!"
//
// While the lower pane is hidden, commentary (even) lessons are passed over.

#include <cstdint>

#include "content/lesson_text.h"
#include "platform/handles.h"
#include "search/search_options.h"
#include "text/search_pattern.h"

// The stored pattern (Reader.stored.searchString) as a value, and a new one stored.
SearchPattern StoredPattern();
void StorePattern(const SearchPattern& pattern);

// 1 when a match was found and shown; 0 for an empty pattern (nothing shown) or
// when nothing was found ("Not Found!" is shown, owned by `owner`, and nothing
// has changed).
int SearchAgain(PlatWindow owner);

// The stored search options ("FinalLettersMatch", "FullOrDefectiveSpelling").
SearchOptions StoredSearchOptions();

// Whether a search reaches the lesson: a commentary only while the lower pane
// is shown.
bool SearchReaches(uint16_t lesson);

// Shows a hit of `lesson` found elsewhere (Find All's list) exactly as Search
// Again shows a hit it finds in another lesson.
void ShowFoundHit(PlatWindow owner, uint16_t lesson, uint16_t last, int32_t length);

struct Match {
  uint16_t last;   // offset of the match's last character; 0 for none
  int32_t length;  // characters up to and including it
};
// Makes `lesson` current with `text` in the pane that shows it and shows the match.
void ShowHitIn(PlatWindow owner, uint16_t startLesson, uint16_t lesson, LessonText* text, const Match& match);

// Makes the pane that is to show the match the active pane and sets Lesson to
// the odd lesson of the match (its own, or the one its commentary follows).
// `startLesson` is the lesson of the active pane when the search began;
// `inActivePane` says the match lies in that pane. When Lesson changes, the
// other pane is loaded from its top.
void SelectHitPane(PlatWindow owner, uint16_t startLesson, bool inActivePane);
