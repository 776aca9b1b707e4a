#pragma once
// Follow Text: while it is on and the book links its notes, the lower pane
// keeps at its top the note of the passage at the upper pane's top, and the
// upper pane marks in its margin the passage whose note is at the lower
// pane's top. A move of the lower pane alone moves only it: the next move of
// the upper pane takes it along again.
//
//   bits |= FollowPanes();            // before the panes are painted
//   TakePanePlaces();                 // the panes' opening places count as followed
//   ToggleFollowText(window);         // View > Follow Text, Ctrl+L
//
// Taps that jump between a passage and its note: JumpByTap (shell/note_jumps.h).

#include <cstdint>

#include "platform/handles.h"

// The book has links, and Follow Text is on: as stored, or when nothing is
// stored, on a desktop.
[[nodiscard]] bool FollowTextOn();

// Brings the lower pane along when the upper pane's top has moved since the
// last call, and sets the upper pane's mark; returns the RepaintBits of what
// changed (0: nothing). Paints nothing itself.
[[nodiscard]] uint32_t FollowPanes();

// The places the panes show now count as followed: the next move follows.
void TakePanePlaces();

// Follow Text on or off, its menu mark, and the panes as it now says.
void ToggleFollowText(PlatWindow window);

// Sets the menu mark of Follow Text as it is.
void MarkFollowText();
