// The built-in controls, one row per kind: where a tap goes, what answers their
// messages, what a person's click does, what a screenshot draws. A kind without
// a row (an ordinary window, a dialog) is handled by its class's own handler
// and takes taps as a control does.

#include <algorithm>
#include <iterator>

#include "platform/window_system/window_system.h"

namespace {

const ControlKindBehaviour kControlKinds[] = {
    {ControlKind::ScrollBar, TapReaches::TheControl, ScrollBarProc, ClickScrollBar, DrawScrollBar},
    {ControlKind::ListBox, TapReaches::TheControl, ListBoxProc, ClickListBox, DrawListBox},
    {ControlKind::Edit, TapReaches::TheControl, EditProc, ClickEdit, DrawEdit},
    {ControlKind::Button, TapReaches::TheControl, ButtonProc, ClickButton, DrawButton},
    {ControlKind::Static, TapReaches::TheWindowBehind, StaticProc, nullptr, DrawStatic},
    {ControlKind::Bar, TapReaches::Nothing, nullptr, nullptr, DrawBar},
};

}  // namespace

const ControlKindBehaviour* BehaviourOf(ControlKind kind) {
  const auto* row = std::find_if(std::begin(kControlKinds), std::end(kControlKinds),
                                 [kind](const ControlKindBehaviour& r) { return r.kind == kind; });
  return row == std::end(kControlKinds) ? nullptr : row;
}
