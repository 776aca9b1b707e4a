#pragma once
// The mouse wheel and touch-pad scrolling on the Qt widgets, handed to the
// window system's wheel (platform/window_system/front_end.h: PlatDeliverWheel) with
// the desktop's lines a notch. A scroll bar's own wheel handling is replaced,
// so that the wheel scrolls the same way over a pane and over its bar. With Ctrl
// held the turn goes to the window as PlatWmMouseWheel with PlatMkControl.
//
//   void TopView::wheelEvent(QWheelEvent* e) override { DeliverWheelEvent(window_, e, e->position().toPoint()); }
//   RouteWheelToWindow(scrollBarWidget, topLevelRecord);

#include "platform/platform.h"

class QWheelEvent;
class QWidget;
class QPoint;

void DeliverWheelEvent(PlatWindow top, QWheelEvent* event, const QPoint& atClient);
void RouteWheelToWindow(QWidget* widget, PlatWindow top);
