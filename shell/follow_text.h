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
// A new layout of the panes (zoom, font, margins, a new size) moves their
// lines, not the reader: a lower pane on the followed note follows the upper
// pane's new top, one placed by hand or by a jump stays where it was put.
//
//   const LowerPaneState before = LowerPaneStateNow();
//   ... lay the panes out again ...
//   bits |= FollowAfterRelayout(before);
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

// Whether the lower pane stands where following put it for the upper pane's
// place, or elsewhere (a hand scroll, a jump).
enum class LowerPaneState { Following, PlacedApart };
[[nodiscard]] LowerPaneState LowerPaneStateNow();
// After a new layout of the panes, as LowerPaneStateNow said before it; the
// RepaintBits of what moved.
[[nodiscard]] uint32_t FollowAfterRelayout(LowerPaneState before);

// Follow Text on or off, its menu mark, and the panes as it now says.
void ToggleFollowText(PlatWindow window);

// Sets the menu mark of Follow Text as it is.
void MarkFollowText();
