#pragma once
// Jumps between a passage and its note by a tap: on a passage's number (its
// hanging word) in the upper pane the note comes to the top of the lower pane;
// on a note's number or bold lead in the lower pane the passage comes to the
// top of the upper pane, and the lower pane stays where it is. Other taps are
// left to the panes' own handling.
//
//   if (JumpByTap(window, x, y) == TapJump::Jumped) return;

#include <cstdint>

#include "platform/handles.h"

enum class [[nodiscard]] TapJump { Jumped, NotALink };

TapJump JumpByTap(PlatWindow window, int32_t x, int32_t y);
