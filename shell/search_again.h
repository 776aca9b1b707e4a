#pragma once
// Search Again: the next match of the stored pattern (Reader.stored.searchString),
// from the active pane's position on through the following lessons, around the
// end of the book and back to the start lesson from its top. A hit in a lesson
// on screen goes to the pane that shows it; one in another lesson makes its
// chapter current (odd lessons upper, their even commentaries lower). The hit
// is scrolled to the top of its pane, highlighted, and the lesson's heading box
// is shown over the pane.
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
// Shows the match in `lesson`, whose `text` the pane that shows it takes.
void ShowHitIn(PlatWindow owner, uint16_t lesson, LessonText* text, const Match& match);

// Makes the pane that is to show a match the scan found in another lesson,
// `hitLesson`, the active pane. The panes show a lesson and the one after it
// (Lesson above, Lesson + 1 below), as a step leaves them, whatever lesson the
// index made current. A hit in the upper pane's lesson, or in the lower pane's
// while that pane is shown, keeps them. Any other makes the hit's chapter
// current (an odd lesson above, the lesson after it below) and loads the pane
// without the hit from its top. The caller gives the hit's text to the active
// pane.
void SelectHitPane(PlatWindow owner, uint16_t hitLesson);
