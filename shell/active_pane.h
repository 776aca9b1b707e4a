#pragma once
// Which pane the keys act on: a tap, a scroll bar or a search hit makes a pane
// active, F6 and Ctrl+Tab step to the next visible one. On a desktop the active
// pane carries a thin focus frame while the lower pane is shown too.
//
//   MakePaneActive(Reader.panes.lower);          // true when it changed
//   StepActivePane(window, PaneStep::Next);      // F6: repaints both panes

#include "platform/handles.h"

struct TextView;

enum class PaneStep { Next, Previous };

// The lower pane's share (Reader.stored.bottomSection) hides it.
[[nodiscard]] bool LowerPaneHidden();

// The pane and its scroll bar become the active ones and the frames follow
// (none: the upper pane). True when another pane was active before.
[[nodiscard]] bool MakePaneActive(TextView* pane);
// Sets each pane's frame from the active pane, the lower pane's share and the
// desktop; true when a frame changed and the panes need painting.
[[nodiscard]] bool FrameActivePane();
// The next or previous of the visible panes becomes active; both panes are
// repainted when it changed. With the lower pane hidden the upper one stays.
void StepActivePane(PlatWindow window, PaneStep step);
