#pragma once
// A Qt scroll bar that, when only its value moves, repaints just the handle's
// old and new places and the two arrow buttons, not the whole bar. Qt's own
// scroll bar repaints all of itself on every change; a 1080-pixel bar is then
// filled top to bottom on every Page Down, tall enough that Qt's raster engine
// hands the fills to its thread pool, and waking the pool costs more than the
// fill. Range, page and other changes still repaint the whole bar. It paints
// every pixel of its rectangle, and says so (Qt::WA_OpaquePaintEvent).
//
//   QScrollBar* bar = NewHandleRepaintScrollBar(Qt::Vertical, parent);

#include <Qt>

class QScrollBar;
class QWidget;

QScrollBar* NewHandleRepaintScrollBar(Qt::Orientation orientation, QWidget* parent);
