// The surfaces of windows: every window that is drawn on has one raster
// surface of its client size, which keeps its handle over size changes (the
// reader's panes hold the main window's for the window's life).

#include <algorithm>

#include "platform/raster/surface.h"
#include "platform/window_system/window_system.h"

namespace {

void ClientSize(const PlatWindowRec* w, int32_t* width, int32_t* height) {
  *width = std::max<int32_t>(1, w->rect.right - w->rect.left);
  *height = std::max<int32_t>(1, w->rect.bottom - w->rect.top);
}

// A window's surface draws in the colours its top-level window is shown in.
RasterColours ColoursOf(const PlatWindowRec* w) {
  return ScreenPaletteOf(w) == PlatPaletteNight ? RasterColours::Night : RasterColours::Day;
}

void MakeSurface(PlatWindowRec* w) {
  int32_t width, height;
  ClientSize(w, &width, &height);
  w->surface = RasterCreateSurface(width, height);
  // A ratio the surface cannot take leaves it at one device pixel a pixel.
  if (w->surface) (void)RasterSetSurfaceScale(w->surface, PixelRatioOf(w));
  if (w->surface) RasterSetSurfaceColours(w->surface, ColoursOf(w));
  w->surfaceWidth = w->surface ? width : 0;
  w->surfaceHeight = w->surface ? height : 0;
}

void Fit(PlatWindowRec* w) {
  int32_t width, height;
  ClientSize(w, &width, &height);
  const double ratio = PixelRatioOf(w);
  if (RasterSurfaceScale(w->surface) != ratio && RasterSetSurfaceScale(w->surface, ratio)) {
    w->needsPaint = w->needsErase = true;
  }
  // The surface's own size, not the one last recorded: a front end that lent
  // the surface its pixels and ran out of memory taking them back left it 0 x 0.
  int32_t held = 0, heldHeight = 0;
  PlatSurfaceSize(w->surface, &held, &heldHeight);
  if (width == held && height == heldHeight) return;
  // Out of memory keeps the old size: drawing is clipped to it.
  if (RasterResizeSurface(w->surface, width, height)) {
    w->surfaceWidth = width;
    w->surfaceHeight = height;
  }
}

void Release(PlatWindowRec* w) {
  PlatDeleteSurface(w->surface);
  w->surface = nullptr;
  w->surfaceWidth = w->surfaceHeight = 0;
}

// The window and its controls draw in their new colours from now on, and
// paint again: a surface leaving night colours is left white.
void FollowPalette(PlatWindowRec* w) {
  if (w->surface) RasterSetSurfaceColours(w->surface, ColoursOf(w));
  PlatInvalidateRect(w, nullptr, true);
  for (PlatWindow child : w->children) {
    if (PlatWindowRec* c = LiveWindow(child)) FollowPalette(c);
  }
}

bool Erase(PlatWindowRec* w, PlatSurface surface) {
  PlatRect r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  PlatFillRect(surface, &r, w->windowClass->background);
  return true;
}

}  // namespace

double PixelRatioOf(const PlatWindowRec* w) {
  const PlatWindowRec* top = LiveWindow(TopLevelOf(const_cast<PlatWindowRec*>(w)));
  const double ratio = top && top->pixelRatio > 0 ? top->pixelRatio : ScreenPixelRatio();
  return ratio > 0 ? ratio : 1.0;
}

namespace {

void Refit(PlatWindowRec* w) {
  if (w->surface) Fit(w);
  PlatInvalidateRect(w, nullptr, true);
  for (PlatWindow child : w->children) {
    if (PlatWindowRec* c = LiveWindow(child)) Refit(c);
  }
}

}  // namespace

void SetPixelRatio(PlatWindow top, double ratio) {
  PlatWindowRec* w = LiveWindow(top);
  if (!w || w->pixelRatio == ratio) return;
  w->pixelRatio = ratio;
  Refit(w);
}

PlatSurface PlatGetSurface(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return nullptr;
  g_surfaceHooks = {Fit, Release, Erase, FollowPalette};
  if (!w->surface) MakeSurface(w);
  else Fit(w);
  return w->surface;
}

void PlatReleaseSurface(PlatWindow, PlatSurface) {
  // Surfaces belong to their windows; giving one back changes nothing.
}

PlatSurface PlatBeginPaint(PlatWindow window, PlatPaint* paint) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return nullptr;
  bool erase = w->needsErase;
  w->needsPaint = false;
  w->needsErase = false;
  PlatSurface surface = PlatGetSurface(w);
  if (erase && surface) {
    erase = PlatSendMessage(w, PlatWmEraseBackground, reinterpret_cast<PlatWParam>(surface), 0) == 0;
  }
  if (paint) {
    paint->surface = surface;
    PlatGetClientRect(w, &paint->area);
    paint->erase = erase;
  }
  return surface;
}

void PlatEndPaint(PlatWindow window, const PlatPaint* paint) {
  if (paint && paint->surface) PlatReleaseSurface(window, paint->surface);
}

