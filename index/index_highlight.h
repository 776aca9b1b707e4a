#pragma once
// The highlighted entry of the index list, as the keyboard of a desktop list
// moves it: over the shown entries, into and out of groups, and chosen with
// Enter. The highlight is held as the index of the entry's first row
// (IndexList::Highlight, IndexNoHighlight for none); every move keeps it shown
// and scrolls the list so that the whole entry is in view. The caller repaints.
//
//   HighlightLesson(list, lesson);                 // on opening
//   MoveHighlight(list, IndexStep::Down);           // Up, Down, page keys, Home, End
//   OpenHighlightedGroup(list);                     // Right or +
//   CloseHighlightedGroup(list);                    // Left or -
//   int32_t chosen = ChooseHighlighted(list);       // Enter: as a tap on its text
//   HighlightRowAt(list, x, y);                     // a tap moves it too

#include <cstdint>

#include "index/index_list.h"

enum class IndexStep { Up, Down, PageUp, PageDown, Home, End };

// The first shown entry of the lesson, else the first shown entry.
void HighlightLesson(IndexList* list, uint16_t lesson);

// Moves the highlight; false when it did not move (at an end, or no entries).
bool MoveHighlight(IndexList* list, IndexStep step);

// Opens the highlighted group; false when it is not a closed group.
bool OpenHighlightedGroup(IndexList* list);

// Closes the highlighted group; on an entry inside a group (or an open group's
// own closed state) the highlight goes to the group holding it. False when
// nothing changed.
bool CloseHighlightedGroup(IndexList* list);

// What Enter on the highlighted entry means, as a tap on its text: a lesson
// number above 0; a negative number when a group was opened or closed; 0 with
// no highlight.
int32_t ChooseHighlighted(IndexList* list);

// Moves the highlight to the entry under a tap at (x, y), if any.
void HighlightRowAt(IndexList* list, int32_t x, int32_t y);

// Scrolls the list so that the highlighted entry is in view (after a new size).
void KeepHighlightInView(IndexList* list);

// Whether row `index` belongs to the highlighted entry.
bool IsHighlighted(const IndexList* list, int32_t index);
