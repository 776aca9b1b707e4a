#pragma once
// Moving between lessons, each an odd lesson shown with its commentary (the even
// lesson after it) below, making a lesson current with a rollback when it cannot be loaded,
// changing the lower pane's share, and the menu marks that follow the state.
//
//   NextLesson(window);                  // lesson 9 -> 1, 1 -> 3, ...
//   ShowLesson(window, 5);               // 0 shown, 1 not loaded (nothing changed)
//   ShowCurrentLesson(window);           // Lesson set by the caller: the upper pane

#include <cstdint>

#include "platform/handles.h"
#include "shell/bars.h"

int ShowLesson(PlatWindow window, uint16_t lesson);
// The caller has set Lesson itself: the upper pane shows it from its top, the
// lower pane stays; rolled back as ShowLesson when it cannot be loaded.
int ShowCurrentLesson(PlatWindow window);
int StepLesson(PlatWindow window, int step);
int NextLesson(PlatWindow window);
int PreviousLesson(PlatWindow window);

// The marks of "&Bookmark" (set from the list) and of "Re&verse" (set from the
// flags, or toggled with the flags and both panes following it). Under a code
// base where Reverse cannot act (ReverseActs) its item is greyed, its mark
// shows the stored flag and a toggle changes nothing.
int UpdateBookmarkCheck(PlatWindow window, CheckMode mode);
void UpdateReverseCheck(PlatWindow window, CheckMode mode);

// The "&Bottom" item `command` chosen: a new share lays the panes out again.
void ChooseBottomSection(PlatWindow window, uint16_t command);

// The creation steps that follow OnCreate: the Reverse and Bookmark marks.
void SetCreationMarks(PlatWindow window);
