#include "platform/qt/handle_repaint_scroll_bar.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTransform>
#include <vector>

#include "platform/qt/mirror_common.h"

namespace {

// Qt's raster engine hands a fill of 96 rows or more to its thread pool, and
// waking the pool's threads costs far more than filling a bar 13 pixels wide.
// The bar is painted in bands of fewer device rows, each a paint of its own
// under a narrower system clip (the clip every painter that begins on the
// engine takes), so that its pixels are those of one paint.
constexpr int kBandRows = 95;

// The region cut into horizontal bands of at most `rows` rows.
std::vector<QRegion> Bands(const QRegion& region, int rows) {
  std::vector<QRegion> bands;
  const QRect box = region.boundingRect();
  for (int top = box.top(); top <= box.bottom(); top += rows) {
    QRegion band = region & QRect(box.left(), top, box.width(), rows);
    if (!band.isEmpty()) bands.push_back(std::move(band));
  }
  return bands;
}

// How an engine takes the system clip it is given: in device pixels as they
// are, or in logical ones that it maps through a scale of its own (as Qt sets
// it up at a device pixel ratio of 2).
enum class ClipSpace { Unknown, Device, Logical };

// Finds out by giving the engine the clip it has, in each space in turn; it
// is left with that clip (given in the space found).
ClipSpace SpaceOf(QPaintEngine* engine, const QRegion& device, const QRegion& logical) {
  engine->setSystemClip(logical);
  if (engine->systemClip() == device) return ClipSpace::Logical;
  engine->setSystemClip(device);
  if (engine->systemClip() == device) return ClipSpace::Device;
  return ClipSpace::Unknown;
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
    QPaintEngine* engine = nullptr;
    QRegion device;
    {
      QPainter probe(this);
      if (IntoStore(probe.paintEngine())) {
        engine = probe.paintEngine();
        device = engine->systemClip();
      }
    }
    // The painted region in the window's logical pixels, and in the store's
    // device pixels as Qt set the clip at a whole ratio.
    const QRegion logical = e->region().translated(mapTo(window(), QPoint(0, 0)));
    const double ratio = devicePixelRatioF();
    const int whole = int(ratio);
    const bool bandable = engine && whole >= 1 && ratio == whole && whole <= kBandRows &&
                          device == QTransform::fromScale(whole, whole).map(logical);
    // At one device pixel a pixel each row of a band is one span of a fill (the
    // bar's parts span its width); at more, an outline is filled as a path,
    // two spans a row.
    const int rows = whole == 1 ? kBandRows : kBandRows / (2 * whole);
    const std::vector<QRegion> bands = bandable ? Bands(logical, rows) : std::vector<QRegion>();
    const ClipSpace space = bands.size() > 1 ? SpaceOf(engine, device, logical) : ClipSpace::Unknown;
    if (space == ClipSpace::Unknown) {
      PaintAll(e);
    } else {
      for (const QRegion& band : bands) {
        engine->setSystemClip(space == ClipSpace::Logical ? band : QTransform::fromScale(whole, whole).map(band));
        PaintAll(e);
      }
      engine->setSystemClip(space == ClipSpace::Logical ? logical : device);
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
  // Whether the engine paints into the window's backing store, where Qt sets
  // the system clip to the painted region itself.
  bool IntoStore(const QPaintEngine* engine) const {
    QPaintDevice* store = StorePaintDevice(window());
    return engine && store && engine->paintDevice() == store;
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
