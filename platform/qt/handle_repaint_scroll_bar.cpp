#include "platform/qt/handle_repaint_scroll_bar.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

class HandleRepaintScrollBar : public QScrollBar {
 public:
  HandleRepaintScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

 protected:
  void sliderChange(SliderChange change) override {
    if (change != SliderValueChange) {
      QScrollBar::sliderChange(change);
      return;
    }
    // handle_ is where the last paint put the handle, or where a move since
    // then has already asked it to be painted.
    update(handle_);
    handle_ = Painted(SubControl(QStyle::SC_ScrollBarSlider));
    update(handle_);
    // Some styles (not Fusion) show an arrow as unusable at its end of the range.
    update(SubControl(QStyle::SC_ScrollBarSubLine));
    update(SubControl(QStyle::SC_ScrollBarAddLine));
  }
  bool event(QEvent* e) override {
    const bool handled = QScrollBar::event(e);
    // It paints every pixel of its rectangle (below), so a window drawing
    // straight into Qt's store need not paint the bar over two backgrounds to
    // find out whether anything shows through it. A style clears the
    // attribute as it polishes the bar, before this event.
    if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange) setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
  }
  void paintEvent(QPaintEvent* e) override {
    // Fusion's groove covers the whole bar; a style that leaves parts of it
    // open shows the bar's own background there, not what lies under it.
    QPainter(this).fillRect(e->rect(), palette().brush(backgroundRole()));
    QScrollBar::paintEvent(e);
    handle_ = Painted(SubControl(QStyle::SC_ScrollBarSlider));
  }

 private:
  // Fusion draws the handle's outline a pixel past its rectangle, into the
  // trough; two pixels leave room for any style's edge or shadow.
  static QRect Painted(const QRect& part) { return part.adjusted(-2, -2, 2, 2); }
  QRect SubControl(QStyle::SubControl part) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
  }

  QRect handle_;
};

}  // namespace

QScrollBar* NewHandleRepaintScrollBar(Qt::Orientation orientation, QWidget* parent) {
  return new HandleRepaintScrollBar(orientation, parent);
}
