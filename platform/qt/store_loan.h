#pragma once
// The main window's pixels kept once: where Qt's backing store is an opaque
// 32-bit image at a whole number of device pixels a logical one (the surface's
// own ratio: 1, or 2 on a doubled screen), the window's surface draws straight
// into it (the store is lent to the surface), so the reader keeps no full-window
// surface of its own beside Qt's.
//
//   StoreLoan loan(topWidget);
//   loan.BeforeQtPaints(surface, true);    // every event to the window, first
//   if (!loan.Paint(p, surface, client, e->region(), mayLend)) PaintSurfaceArea(...);
//   loan.ShowChanged(surface);             // in place of UpdateChanged
//   loan.ChildPainting(child);             // each paint event of a child widget
//   loan.End(surface);                     // resize, hide, night colours, gone
//
// Qt reallocates the store only while it repaints (at the start of a sync, when
// the window's size or pixel ratio changed since the last one). The loan ends
// before every such sync, copying the pixels back to the surface's own, and
// starts again only inside a paint that covers the whole client area, where the
// store is valid. While lent, the reader's pixels under an opaque child widget
// (the command bar, an owner-drawn button) are lost to the child's: the loan
// asks the child to repaint after the reader draws under it, and asks the
// reader to repaint its window when such a child hides or moves. A child that
// lets the window show through it ends the loan.

#include <QRect>
#include <QRegion>
#include <cstdint>

#include "platform/platform.h"

class QImage;
class QPainter;
class QWidget;

class StoreLoan {
 public:
  // `top` is the window's widget; `window` its record, told to repaint when the
  // pixels under a child are lost.
  StoreLoan(QWidget* top, PlatWindow window) : top_(top), window_(window) {}
  StoreLoan(const StoreLoan&) = delete;
  StoreLoan& operator=(const StoreLoan&) = delete;

  // Whether the surface draws into the store now.
  bool Lent(PlatSurface surface) const;
  // Ends the loan when the coming sync may reallocate the store, or paint a
  // child that lets the window show through. `mayProbe`: not inside a paint,
  // so a child may be painted to find out whether it covers all its pixels.
  void BeforeQtPaints(PlatSurface surface, bool mayProbe);
  // In the window's paintEvent, `client` the surface's area, `painted` the
  // event's region. While lent, the reader's pixels are in the store already
  // (drawn opaque, with their alpha byte set): returns true. Else lends the
  // store when `mayLend`, the paint covers the whole client area and draws
  // into the store; returns true when it did. False: the caller shows the
  // surface as usual.
  bool Paint(QPainter& p, PlatSurface surface, const QRect& client, const QRegion& painted, bool mayLend);
  // Asks Qt to repaint what the reader drew since the last refresh, and while
  // lent the child widgets it drew under.
  void ShowChanged(PlatSurface surface);
  // A child widget of the window gets a paint event (into the store, unless
  // the loan is probing it).
  void ChildPainting(QWidget* child);
  // A child widget was hidden, moved, resized or deleted: the reader's pixels
  // under what it covered were lost to its own, so the reader paints again.
  void ChildUncovered(PlatSurface surface);
  // Takes the pixels back into the surface's own, when lent.
  void End(PlatSurface surface);
  // Whether every visible child over the client area paints all of its
  // pixels; `probe` allows painting a child to find out.
  bool ChildrenOpaque(const QRect& client, bool probe) const;

 private:
  // The store's image while it is the one lent, or none.
  QImage* HeldImage() const;
  // Whether the painter's image is the store, fit to be lent.
  bool CanLendTo(const QImage& target) const;
  void Lose(PlatSurface surface);
  // Qt paints the children over the client area after the window: the surface
  // must not assume what lies under them.
  void ChildrenPaintOver(PlatSurface surface, const QRect& client) const;

  QWidget* top_;
  PlatWindow window_;
  uint32_t* bits_ = nullptr;  // the lent pixels; none while not lent
  int stride_ = 0;            // in pixels
  QSize size_;
  // The store the children last painted into (its pixels and size).
  const uchar* childrenStore_ = nullptr;
  QSize childrenStoreSize_;
};
