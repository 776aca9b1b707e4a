#include "platform/qt/handle_repaint_scroll_bar.h"

#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <vector>

namespace {

// Qt's raster engine hands a fill of 96 rows or more to its thread pool, and
// waking the pool's threads costs far more than filling a bar 13 pixels wide.
// The bar is painted in bands of fewer rows, each a paint of its own (at one
// device pixel a pixel; see PlainClip).
constexpr int kBandRows = 95;

// The region cut into horizontal bands of at most kBandRows rows; the bar's
// parts span its width, so each row of a band is one span of a fill.
std::vector<QRegion> Bands(const QRegion& region) {
  std::vector<QRegion> bands;
  const QRect box = region.boundingRect();
  for (int top = box.top(); top <= box.bottom(); top += kBandRows) {
    QRegion band = region & QRect(box.left(), top, box.width(), kBandRows);
    if (!band.isEmpty()) bands.push_back(std::move(band));
  }
  return bands;
}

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
    // Qt set the engine's system clip (in device pixels) to what this paint
    // covers; every painter that begins on the engine clips to it. Each band
    // is painted as the whole would be, with a narrower system clip.
    QPaintEngine* engine = nullptr;
    QRegion whole;
    {
      QPainter probe(this);
      if (PlainClip(probe.paintEngine(), e->region())) {
        engine = probe.paintEngine();
        whole = engine->systemClip();
      }
    }
    const std::vector<QRegion> bands = Bands(whole);
    if (bands.size() > 1) {
      for (const QRegion& band : bands) {
        engine->setSystemClip(band);
        PaintAll(e);
      }
      engine->setSystemClip(whole);
    } else {
      PaintAll(e);
    }
    handle_ = Painted(SubControl(QStyle::SC_ScrollBarSlider));
  }

 private:
  void PaintAll(QPaintEvent* e) {
    // Fusion's groove covers the whole bar; a style that leaves parts of it
    // open shows the bar's own background there, not what lies under it.
    QPainter(this).fillRect(e->rect(), palette().brush(backgroundRole()));
    QScrollBar::paintEvent(e);
  }
  // Whether the engine paints into the window's backing store at one device
  // pixel a pixel, with the system clip Qt sets there: the painted region
  // itself, in the store's coordinates, so that a clip set there is taken as
  // given. At other ratios the engine maps the clip through a transform of
  // its own, and a band set there lands elsewhere (at 2 the bars went
  // missing): the bar then paints in one piece.
  bool PlainClip(const QPaintEngine* engine, const QRegion& painted) const {
    QBackingStore* store = window()->backingStore();
    if (!engine || !store || engine->paintDevice() != store->paintDevice()) return false;
    if (devicePixelRatioF() != 1.0) return false;
    return engine->systemClip() == painted.translated(mapTo(window(), QPoint(0, 0)));
  }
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
