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

#include "platform/handles.h"
#include "text/search_pattern.h"

// The stored pattern (Reader.stored.searchString) as a value, and a new one stored.
SearchPattern StoredPattern();
void StorePattern(const SearchPattern& pattern);

// 1 when a match was found and shown; 0 for an empty pattern (nothing shown) or
// when nothing was found ("Not Found!" is shown, owned by `owner`, and nothing
// has changed).
int SearchAgain(PlatWindow owner);

// Makes the pane that is to show a match the scan found in another lesson,
// `hitLesson`, the active pane. The panes show a lesson and the one after it
// (Lesson above, Lesson + 1 below), as a step leaves them, whatever lesson the
// index made current. A hit in the upper pane's lesson, or in the lower pane's
// while that pane is shown, keeps them. Any other makes the hit's chapter
// current (an odd lesson above, the lesson after it below) and loads the pane
// without the hit from its top. The caller gives the hit's text to the active
// pane.
void SelectHitPane(PlatWindow owner, uint16_t hitLesson);
