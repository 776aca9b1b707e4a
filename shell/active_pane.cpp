#include "shell/active_pane.h"

#include <vector>

#include "platform/windows.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "view/text_view.h"

namespace {

// The lower pane's share codes are all 10 or more; below that it is hidden.
constexpr int32_t SmallestVisibleShare = 10;

// The panes a person can see, from the top.
std::vector<TextView*> VisiblePanes() {
  std::vector<TextView*> panes;
  if (Reader.panes.upper) panes.push_back(Reader.panes.upper);
  if (Reader.panes.lower && !LowerPaneHidden()) panes.push_back(Reader.panes.lower);
  return panes;
}

void SetFrame(TextView* pane, FocusFrame frame, bool* changed) {
  if (!pane || pane->Frame == frame) return;
  pane->Frame = frame;
  *changed = true;
}

}  // namespace

bool LowerPaneHidden() { return Reader.stored.bottomSection < SmallestVisibleShare; }

bool MakePaneActive(TextView* pane) {
  TextView* before = ActivePane();
  Reader.panes.active = pane;
  Reader.panes.activeScrollBar = pane && pane == Reader.panes.lower ? Reader.panes.lowerScrollBar
                                                                    : Reader.panes.upperScrollBar;
  (void)FrameActivePane();
  return ActivePane() != before;
}

bool FrameActivePane() {
  // One pane alone needs no frame to say which one the keys move.
  const bool framed = PlatGetSystemMetrics(PlatSmDesktop) != 0 && VisiblePanes().size() > 1;
  bool changed = false;
  for (TextView* pane : {Reader.panes.upper, Reader.panes.lower}) {
    SetFrame(pane, framed && pane == ActivePane() ? FocusFrame::Shown : FocusFrame::None, &changed);
  }
  return changed;
}

void StepActivePane(PlatWindow window, PaneStep step) {
  const std::vector<TextView*> panes = VisiblePanes();
  if (panes.empty()) return;
  size_t at = 0;
  while (at < panes.size() && panes[at] != ActivePane()) ++at;
  if (at == panes.size()) {
    at = 0;  // the active pane is hidden: start from the top
  } else if (step == PaneStep::Next) {
    at = (at + 1) % panes.size();
  } else {
    at = (at + panes.size() - 1) % panes.size();
  }
  if (MakePaneActive(panes[at])) RepaintPanes(window, RepaintBothErased);
}
