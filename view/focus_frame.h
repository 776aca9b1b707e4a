#pragma once
// The thin frame that shows which pane the keys act on: one pixel just inside
// the pane's edges, in a colour that stands out from the page in the day and
// the night palettes. PaintTextView draws it after the lines.
//
//   pane->Frame = FocusFrame::Shown;
//   PaintTextView(pane, Erase::Yes);   // the lines, then the frame

#include "platform/drawing.h"
#include "view/text_view.h"

constexpr PlatColour FocusFrameColour = PlatRgb(0, 96, 192);

// Draws the frame when the view asks for one; nothing otherwise.
void PaintFocusFrame(const TextView& view);
