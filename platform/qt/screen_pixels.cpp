#include "platform/qt/screen_pixels.h"

#include <QScreen>
#include <QWidget>
#include <QtMath>

namespace {

QPoint ScreenOrigin(const QWidget* top) {
  const QScreen* screen = top->screen();
  return screen ? screen->geometry().topLeft() : QPoint();
}

}  // namespace

QRect ScreenRectOf(const QWidget* top, const QRect& client) {
  const QPoint global = top->mapToGlobal(client.topLeft());
  const QPoint origin = ScreenOrigin(top);
  const qreal ratio = top->devicePixelRatioF();
  auto scale = [ratio](int from, int at) { return from + qRound((at - from) * ratio); };
  const int left = scale(origin.x(), global.x()), top_ = scale(origin.y(), global.y());
  const int right = scale(origin.x(), global.x() + client.width());
  const int bottom = scale(origin.y(), global.y() + client.height());
  return QRect(left, top_, right - left, bottom - top_);
}

QPoint ClientPointOf(const QWidget* top, const QPoint& screen) {
  const QPoint origin = ScreenOrigin(top);
  const qreal ratio = top->devicePixelRatioF();
  const QPoint logical = origin + QPoint(qFloor((screen.x() - origin.x()) / ratio), qFloor((screen.y() - origin.y()) / ratio));
  return top->mapFromGlobal(logical);
}
