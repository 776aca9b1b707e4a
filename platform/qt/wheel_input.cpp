#include "platform/qt/wheel_input.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

#include "platform/window_system/front_end.h"
#include "platform/window_system/window_system.h"

namespace {

class WheelRoute : public QObject {
 public:
  WheelRoute(QWidget* widget, PlatWindow top) : QObject(widget), widget_(widget), top_(top) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    QWidget* window = widget_->window();
    QPoint atClient = widget_->mapTo(window, wheel->position().toPoint());
    DeliverWheelEvent(top_, wheel, atClient);
    return true;
  }

 private:
  QWidget* widget_;
  PlatWindow top_;
};

}  // namespace

void DeliverWheelEvent(PlatWindow top, QWheelEvent* event, const QPoint& atClient) {
  event->accept();
  if (!LiveWindow(top)) return;
  // With Ctrl held the wheel is the reader's to interpret (zoom), as a window
  // message with the keys held, not a scroll.
  if (event->modifiers() & Qt::ControlModifier) {
    const int16_t delta = int16_t(std::clamp(event->angleDelta().y(), -32768, 32767));
    PlatPostMessage(top, PlatWmMouseWheel, PlatWParam(PlatMakeLParam(PlatMkControl, uint16_t(delta))),
                    PlatMakeLParam(uint16_t(atClient.x()), uint16_t(atClient.y())));
    return;
  }
  // A touch pad reports small steps; the window system adds them up to lines.
  // The sign is the desktop's: "natural" scrolling has inverted it already.
  int delta = event->angleDelta().y();
  PlatDeliverWheel(top, atClient.x(), atClient.y(), delta, QApplication::wheelScrollLines());
}

void RouteWheelToWindow(QWidget* widget, PlatWindow top) {
  if (widget) widget->installEventFilter(new WheelRoute(widget, top));
}
