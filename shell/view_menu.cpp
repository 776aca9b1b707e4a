#include "shell/view_menu.h"

#include <initializer_list>

#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/drawing.h"
#include "platform/windows.h"
#include "shell/bars.h"
#include "shell/follow_text.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/reading_settings.h"
#include "shell/shell_ids.h"
#include "text/font_sizes.h"
#include "view/line_layout.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

constexpr int16_t WheelNotch = 120;

// The size before the first zoom step, for Ctrl+0 (-1 while not zoomed), and
// the size the last step gave: another size since (the font dialog's) starts
// the zoom anew.
int32_t SizeBeforeZoom = -1;
int32_t ZoomedTo = -1;
int32_t WheelLeft = 0;
bool ShownFullScreen = false;

// Relays out each pane with `relayout` and brings back the text that was at its
// top, then repaints both panes. The lower pane follows on only if it was
// following: the new lines are no move of the reader's.
template <typename Relayout>
void RelayoutPanes(PlatWindow window, Relayout relayout) {
  const LowerPaneState before = LowerPaneStateNow();
  for (TextView* pane : {Reader.panes.upper, Reader.panes.lower}) {
    if (!pane) continue;
    const uint16_t top = TopLineOffset(pane);
    relayout(pane);
    ScrollToOffset(pane, top);
  }
  (void)FollowAfterRelayout(before);
  RepaintPanes(window, RepaintBothErased);
}

// The cell height the panes read at: the stored size, or with none (0) the
// height of the platform's default font as the upper pane measures it.
int32_t ReadingSizeNow() {
  if (Reader.stored.readingFont.Size > 0 || !Reader.panes.upper) return Reader.stored.readingFont.Size;
  TextView* pane = Reader.panes.upper;
  PlatFont kept = SelectStyleFont(pane, KeyPlain);
  PlatTextMetrics metrics{};
  const bool measured = PlatGetTextMetrics(pane->Dc, &metrics);
  PlatSelectFont(pane->Dc, kept);
  return measured ? metrics.height : 0;
}

void SetReadingSize(PlatWindow window, int32_t size) {
  if (size == Reader.stored.readingFont.Size) return;
  Reader.stored.readingFont.Size = size;
  RelayoutPanes(window, [size](TextView* pane) {
    FontSpec font = pane->Font;
    font.Size = size;
    SetViewFont(pane, &font, pane->Letters);
  });
}

// The View popup, or the Go popup for an item the menu keeps there (the
// device's menu has no View popup).
PlatMenu MenuHolding(int command) {
  PlatMenu view = ViewMenu();
  if (view && PlatGetMenuState(view, command, PlatMfByCommand) != PlatMenuItemMissing) return view;
  return GoMenu();
}

void Mark(int command, bool on) {
  PlatCheckMenuItem(MenuHolding(command), command, PlatMfByCommand | (on ? PlatMfChecked : PlatMfUnchecked));
}

void MarkAll() {
  Mark(CmdShowPoints, Reader.stored.showPoints != 0);
  Mark(CmdCopyWithoutPoints, Reader.stored.copyWithoutPoints != 0);
  Mark(CmdNightColours, Reader.stored.nightColours != 0);
  Mark(CmdTextMargin, ReadingMargin() > 0);
  Mark(CmdFullScreen, ShownFullScreen);
}

}  // namespace

void ZoomReading(PlatWindow window, int step) {
  if (Reader.stored.readingFont.Size != ZoomedTo) SizeBeforeZoom = -1;
  if (step == 0) {
    if (SizeBeforeZoom >= 0) SetReadingSize(window, SizeBeforeZoom);
    SizeBeforeZoom = -1;
    return;
  }
  const int32_t now = ReadingSizeNow();
  const int32_t next = step > 0 ? NextLargerFontSize(now) : NextSmallerFontSize(now);
  if (next == now) return;
  if (SizeBeforeZoom < 0) SizeBeforeZoom = Reader.stored.readingFont.Size;
  SetReadingSize(window, next);
  ZoomedTo = next;
}

void ZoomByWheel(PlatWindow window, int16_t delta) {
  // A turn against the one before starts afresh.
  if ((WheelLeft > 0 && delta < 0) || (WheelLeft < 0 && delta > 0)) WheelLeft = 0;
  WheelLeft += delta;
  while (WheelLeft >= WheelNotch) {
    WheelLeft -= WheelNotch;
    ZoomReading(window, +1);
  }
  while (WheelLeft <= -WheelNotch) {
    WheelLeft += WheelNotch;
    ZoomReading(window, -1);
  }
}

void ToggleShowPoints(PlatWindow window) {
  Reader.stored.showPoints = Reader.stored.showPoints ? 0 : 1;
  // New widths for the letters drawn in place of pointed ones, then new lines.
  const Reading reading = ReadingFromSettings();
  RelayoutPanes(window, [reading](TextView* pane) { SetViewReading(pane, reading); });
  MarkAll();
}

void ToggleCopyWithoutPoints() {
  Reader.stored.copyWithoutPoints = Reader.stored.copyWithoutPoints ? 0 : 1;
  MarkAll();
}

void ToggleNightColours(PlatWindow window) {
  Reader.stored.nightColours = Reader.stored.nightColours ? 0 : 1;
  PlatSetScreenPalette(window, Reader.stored.nightColours ? PlatPaletteNight : PlatPaletteDay);
  MarkAll();
}

int32_t ReadingMargin() {
  if (Reader.stored.textMargin != TextMarginFromPlatform) return Reader.stored.textMargin;
  return PlatGetSystemMetrics(PlatSmDesktop) ? DesktopTextMargin : 0;
}

void ToggleTextMargin(PlatWindow window) {
  Reader.stored.textMargin = ReadingMargin() > 0 ? 0 : DesktopTextMargin;
  const int32_t margin = Reader.stored.textMargin;
  RelayoutPanes(window, [margin](TextView* pane) {
    pane->Margin = margin;
    LayoutLesson(pane, pane->Text, TakeText::No);
  });
  MarkAll();
}

void ToggleFullScreenView(PlatWindow window) {
  ShownFullScreen = !ShownFullScreen;
  Reader.panes.sizeBeforeFullScreen = ShownFullScreen ? Reader.panes.lastClientSize : PaneSize{0, 0};
  PlatShellFullScreen(window, ShownFullScreen ? PlatShfsHideTaskBar : PlatShfsShowTaskBar);
  MarkAll();
}

void ApplyViewSettings(PlatWindow window) {
  SizeBeforeZoom = ZoomedTo = -1;
  WheelLeft = 0;
  ShownFullScreen = false;
  if (Reader.stored.nightColours) PlatSetScreenPalette(window, PlatPaletteNight);
  MarkAll();
}
