#include "view/focus_frame.h"

void PaintFocusFrame(const TextView& view) {
  if (view.Frame != FocusFrame::Shown || !view.Dc || view.Width < 2 || view.Height < 2) return;
  PlatBrush brush = PlatCreateSolidBrush(FocusFrameColour);
  if (!brush) return;
  const int32_t left = view.Left, top = view.Top;
  const int32_t right = view.Left + view.Width, bottom = view.Top + view.Height;
  const PlatRect edges[] = {
      {left, top, right, top + 1},
      {left, bottom - 1, right, bottom},
      {left, top, left + 1, bottom},
      {right - 1, top, right, bottom},
  };
  for (const PlatRect& edge : edges) PlatFillRect(view.Dc, &edge, brush);
  PlatDeleteBrush(brush);
}
