#pragma once
// Rectangles and points of a window as AT-SPI's clients (a magnifier, a
// screen reader's mouse review) take them: in the screen's device pixels.
// Qt 6.4's bridge passes rectangles on in Qt's device-independent pixels, so
// on a scaled screen the reader's own accessible objects convert theirs. A
// screen's top-left corner is the same in both.
//
//   QRect onScreen = ScreenRectOf(topWidget, QRect(x, y, w, h));   // client area in
//   QPoint client = ClientPointOf(topWidget, onScreen.center());     // and back

#include <QPoint>
#include <QRect>

class QWidget;

QRect ScreenRectOf(const QWidget* top, const QRect& client);
// A point of the screen in device pixels, in the window's client area.
QPoint ClientPointOf(const QWidget* top, const QPoint& screen);
