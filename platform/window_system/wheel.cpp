// The mouse wheel: turns of the wheel over a window become line steps of the
// vertical scroll bar beside the pointer, sent as that bar's arrows send them,
// so the wheel scrolls exactly as the arrows do and makes that pane the active one.

#include <cstdlib>

#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

// One notch of a wheel, in the units the toolkits report (eighths of a degree).
constexpr int32_t kNotch = 120;

struct Pending {
  PlatWindow bar = nullptr;
  int32_t units = 0;  // wheel units times lines per notch not yet sent as a whole line
};
Pending g_pending;

// The shown vertical bar whose rows hold y, else the one nearest to it; a
// window without bar controls scrolls by its own bar, when it has one.
PlatWindow BarBeside(PlatWindowRec* top, int32_t y) {
  PlatWindow best = nullptr;
  int32_t bestDistance = 0;
  for (PlatWindow child : top->children) {
    PlatWindowRec* c = LiveWindow(child);
    if (!c || c->kind != ControlKind::ScrollBar || !c->visible) continue;
    int32_t distance = y < c->rect.top ? c->rect.top - y : y >= c->rect.bottom ? y - c->rect.bottom + 1 : 0;
    if (!best || distance < bestDistance) {
      best = c;
      bestDistance = distance;
    }
  }
  if (!best && top->scroll.present) return top;
  return best;
}

}  // namespace

void PlatDeliverWheel(PlatWindow window, int32_t x, int32_t y, int32_t delta, int32_t linesPerNotch) {
  (void)x;  // the panes stand one above the other: the row decides
  PlatWindowRec* top = LiveWindow(window);
  if (!top || delta == 0 || linesPerNotch <= 0) return;
  PlatWindow bar = BarBeside(top, y);
  if (!bar) return;
  // What is left of an earlier turn counts only for the same bar and direction.
  if (g_pending.bar != bar || (g_pending.units < 0) != (delta < 0)) g_pending = {bar, 0};
  g_pending.units += delta * linesPerNotch;
  int32_t lines = g_pending.units / kNotch;
  g_pending.units -= lines * kNotch;
  // Away from the user (a positive delta) shows the text above.
  unsigned code = lines > 0 ? PlatSbLineUp : PlatSbLineDown;
  for (int32_t i = std::abs(lines); i > 0; --i) PlatTestScroll(bar, code);
}

void ResetWheel() { g_pending = {}; }

void PlatTestWheel(int32_t x, int32_t y, int32_t delta) {
  PlatDeliverWheel(PlatTestForeground(), x, y, delta, 3);
}
