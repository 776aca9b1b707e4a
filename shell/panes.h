#pragma once
// The two panes of the main window: the upper pane with the current lesson, the
// lower band with the following lesson, and a scroll bar beside each. Creating
// them, dividing the height between them, repainting them and keeping the scroll
// bars in step.
//
//   ResizePanes(window, {240, 294});               // a size change
//   RepaintPanes(nullptr, RepaintBothErased);        // paint both, scroll bars too

#include <cstdint>

#include "platform/drawing.h"
#include "state/reader_types.h"

// Takes the window's drawing surface, makes both panes on it, loads Lesson into
// the upper pane and Lesson + 1 into the lower one. Non-zero when a pane or the
// lesson is missing.
int CreatePanes(PlatWindow window);
void CreateLowerPane(PlatWindow window, PlatSurface dc, const PlatRect& rect);

// Places the lower pane and both scroll bars in a room of *width x *height for
// both panes; hands back the upper pane's width and height.
void LayoutPanes(int32_t* width, int32_t* height);

// A size change: the client size is kept as the last one and the panes are
// laid out for it.
void ResizePanes(PlatWindow window, PaneSize size);
// The panes laid out again for the last client size received.
void ResizePanesAgain(PlatWindow window);

// Paints the panes the bits name on `dc` (none: in a paint cycle of the window).
void PaintPanes(PlatSurface dc, PlatWindow window, uint32_t bits);
// Paints on the window's surface (none: the main window), then the scroll bars.
void RepaintPanes(PlatWindow window, uint32_t bits);
// Clears the room of both panes, gutters included, before they are painted at a
// new division of the height: the band and its red line leave nothing behind.
void ErasePaneRoom(PlatWindow window);

// The light band with its red top line, and the lower pane over it.
void DrawLowerBand(PlatSurface dc);

// The scroll bar set to the active pane's range and top line.
void UpdateScrollBar(PlatWindow scrollBar);
void UpdateScrollBars();

// Lesson + 1 into the lower pane from its top. 0, or the answer to the message
// box that says it is missing.
int LoadLowerPane(PlatWindow window);

// The surface both panes draw on, kept from creation to destruction.
PlatSurface PaneSurface();
// Gives the surface back to the window (at its destruction).
void ReleasePaneSurface(PlatWindow window);

// Tells the user a lesson is missing: "Resource not found".
int ReportMissingLesson(PlatWindow owner);
