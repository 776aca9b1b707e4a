// Lending Qt's backing store to the main window's surface, and taking it back
// before Qt may reallocate it.

#include "platform/qt/store_loan.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/qt/mirror_common.h"
#include "platform/raster/surface.h"

namespace {

const char kCoversAll[] = "tamrivel-covers-all";  // the probe's answer, kept on the child
const char kCoversAllAt[] = "tamrivel-covers-all-at";  // the size it was found at
const char kHasPainted[] = "tamrivel-has-painted";  // the child has painted into the store
bool g_probing = false;  // a child's paint now goes to a probe image, not the store

// Whether the child, painted over two different backgrounds, comes out the
// same: then none of what lies under it shows through. A scroll bar of
// Qt's own styles fills its whole rectangle though it does not say so.
bool ProbeCoversAll(QWidget* w) {
  if (w->size().isEmpty()) return true;
  QImage over[2];
  const QRgb backgrounds[2] = {qRgb(255, 0, 255), qRgb(0, 255, 0)};
  for (int i = 0; i < 2; ++i) {
    over[i] = QImage(w->size(), QImage::Format_ARGB32_Premultiplied);
    over[i].fill(backgrounds[i]);
    g_probing = true;
    w->render(&over[i], QPoint(), QRegion(), QWidget::DrawChildren);
    g_probing = false;
  }
  return over[0] == over[1];
}

// Whether a child widget covers every pixel of its rectangle when it paints,
// so that nothing of the window under it shows through. `probe` allows finding
// out by painting it (never while Qt paints the window).
bool PaintsAllItsPixels(QWidget* w, bool probe) {
  if (w->testAttribute(Qt::WA_TranslucentBackground) || !w->mask().isEmpty() || w->graphicsEffect()) {
    return false;
  }
  if (w->testAttribute(Qt::WA_OpaquePaintEvent)) return true;
  if (w->autoFillBackground() && w->palette().brush(w->backgroundRole()).isOpaque()) return true;
  if (w->property(kCoversAllAt).toSize() != w->size() || !w->property(kCoversAll).isValid()) {
    if (!probe) return false;
    w->setProperty(kCoversAll, ProbeCoversAll(w));
    w->setProperty(kCoversAllAt, w->size());
  }
  return w->property(kCoversAll).toBool();
}

// Calls f(child, part) for every visible child widget of `top` (not a window
// of its own) with the part of `area` it covers.
template <class F>
void ForEachChildOver(const QWidget* top, const QRect& area, F f) {
  for (QObject* o : top->children()) {
    if (!o->isWidgetType()) continue;
    auto* child = static_cast<QWidget*>(o);
    if (child->isWindow() || !child->isVisible()) continue;
    const QRect part = child->geometry() & area;
    if (!part.isEmpty()) f(child, part);
  }
}

PlatRect PlatRectOf(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

QRect ClientOf(PlatSurface surface) {
  int32_t width = 0, height = 0;
  PlatSurfaceSize(surface, &width, &height);
  return QRect(0, 0, width, height);
}

// The device pixels a logical one of a store the surface may draw into: the
// window's ratio when the surface has it and it is a whole number (at 1.5 Qt
// and the surface would round a child's edges each its own way); else 0.
int LendableRatio(const QWidget* top, PlatSurface surface) {
  const double ratio = top->devicePixelRatio();
  if (ratio != RasterSurfaceScale(surface) || ratio != std::floor(ratio) || ratio > 8) return 0;
  return int(ratio);
}

// A logical rectangle in device pixels, at a whole ratio.
QRect Device(const QRect& r, int ratio) {
  return ratio == 1 ? r : QRect(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
}

// Platforms whose backing store is one image that lives until the window's
// size changes; Wayland's, for one, swaps between buffers every frame.
bool StoreStaysPut() {
  const QString name = QGuiApplication::platformName();
  return name == QLatin1String("xcb") || name == QLatin1String("offscreen");
}

}  // namespace

void StoreLoan::ChildrenPaintOver(PlatSurface surface, const QRect& client) const {
  ForEachChildOver(top_, client, [&](QWidget*, const QRect& part) { RasterLenderWrote(surface, PlatRectOf(part)); });
}

bool StoreLoan::Lent(PlatSurface surface) const { return bits_ && RasterDrawsInto(surface, bits_); }

QImage* StoreLoan::HeldImage() const {
  QPaintDevice* device = bits_ ? StorePaintDevice(top_) : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  if (image->constBits() != reinterpret_cast<const uchar*>(bits_) || image->size() != size_ ||
      image->bytesPerLine() != qsizetype(stride_) * 4) {
    return nullptr;
  }
  return image;
}

bool StoreLoan::ChildrenOpaque(const QRect& client, bool probe) const {
  bool opaque = true;
  ForEachChildOver(top_, client, [&](QWidget* child, const QRect&) {
    opaque = opaque && PaintsAllItsPixels(child, probe);
  });
  return opaque;
}

void StoreLoan::BeforeQtPaints(PlatSurface surface, bool mayProbe) {
  if (!bits_) return;
  if (!Lent(surface)) {
    // The surface has pixels of its own again (resized) or is gone.
    bits_ = nullptr;
    return;
  }
  QBackingStore* store = top_->backingStore();
  const bool staysPut = HeldImage() && store->size() == top_->size() && LendableRatio(top_, surface) != 0;
  if (staysPut && ChildrenOpaque(ClientOf(surface), mayProbe)) return;
  End(surface);
  // The coming sync paints the whole window from the surface's own pixels.
  top_->update();
}

void StoreLoan::Lose(PlatSurface surface) {
  RasterUseOwnPixels(surface, false);
  bits_ = nullptr;
  PlatInvalidateRect(window_, nullptr, true);
}

void StoreLoan::End(PlatSurface surface) {
  if (!bits_) return;
  if (!Lent(surface)) {
    bits_ = nullptr;
    return;
  }
  if (!HeldImage()) {
    // The store changed under the loan; its old pixels are not read.
    Lose(surface);
    return;
  }
  RasterUseOwnPixels(surface, true);
  bits_ = nullptr;
  // Under the opaque children the store held their pixels, not the reader's:
  // the reader paints its window again before any of them may uncover it.
  PlatInvalidateRect(window_, nullptr, true);
}

bool StoreLoan::Paint(QPainter& p, PlatSurface surface, const QRect& client, const QRegion& painted,
                      bool mayLend) {
  QPoint offset;
  const int ratio = LendableRatio(top_, surface);
  QImage* target = ratio ? OpaqueStoreOf(p, &offset, ratio) : nullptr;
  if (Lent(surface)) {
    QImage* held = HeldImage();
    if (!held) {
      Lose(surface);
      return false;
    }
    // A grab paints elsewhere: it is drawn from the surface as usual. In the
    // store the reader's pixels are there already, drawn opaque.
    if (target != held || offset != QPoint()) return false;
    ChildrenPaintOver(surface, client);
    return true;
  }
  bits_ = nullptr;
  if (!mayLend || !target || offset != QPoint() || !CanLendTo(*target)) return false;
  // Every pixel of the client area is painted now, but for the children over
  // it that Qt leaves out as opaque.
  QRegion uncovered = QRegion(client) - painted;
  ForEachChildOver(top_, client, [&](QWidget*, const QRect& part) { uncovered -= part; });
  if (!uncovered.isEmpty() || ClientOf(surface) != client) return false;
  const QRect pixels = Device(client, ratio);
  if (pixels.width() > target->width() || pixels.height() > target->height() || !ChildrenOpaque(client, false)) {
    return false;
  }
  // The children's pixels stay: the surface's own under them are never shown.
  // A child that never painted into this store has none there yet (the first
  // paint of the window, or of a store Qt has just made at a new size): Qt
  // paints it after the window, and reading its part of a fresh store would
  // only fault in pages for nothing.
  std::vector<std::pair<QRect, QImage>> kept;
  const bool childrenPaintedHere = childrenStore_ == target->constBits() && childrenStoreSize_ == target->size();
  ForEachChildOver(top_, client, [&](QWidget* child, const QRect& part) {
    if (childrenPaintedHere && child->property(kHasPainted).toBool()) {
      kept.emplace_back(Device(part, ratio), target->copy(Device(part, ratio)));
    }
  });
  auto* bits = reinterpret_cast<uint32_t*>(target->bits());
  const int stride = int(target->bytesPerLine() / 4);
  RasterBorrowPixels(surface, bits, stride, LentTopByte::Opaque);
  if (!RasterDrawsInto(surface, bits)) return false;
  for (const auto& [part, pixels] : kept) {
    for (int y = 0; y < part.height(); ++y) {
      std::memcpy(target->scanLine(part.top() + y) + part.left() * 4, pixels.constScanLine(y),
                  size_t(part.width()) * 4);
    }
  }
  bits_ = bits;
  stride_ = stride;
  size_ = target->size();
  ChildrenPaintOver(surface, client);
  return true;
}

bool StoreLoan::CanLendTo(const QImage& target) const {
  QBackingStore* store = top_->backingStore();
  const QWindow* window = top_->windowHandle();
  // The store's own image, kept at the window's size and not cleared to
  // transparent before each paint (as a window with alpha has it).
  return StoreStaysPut() && store && StorePaintDevice(top_) == &target && store->size() == top_->size() &&
         window && !window->format().hasAlpha() &&
         !top_->testAttribute(Qt::WA_TranslucentBackground);
}

void StoreLoan::ShowChanged(PlatSurface surface) {
  PlatRect changed;
  // Children not yet known to cover their pixels are found out now, before Qt paints.
  if (!Lent(surface)) ChildrenOpaque(ClientOf(surface), true);
  if (!surface || !RasterTakeChanged(surface, &changed)) return;
  const QRect area(changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top);
  top_->update(area);
  if (!Lent(surface)) return;
  // Qt leaves an opaque child alone when its parent repaints; here the reader
  // drew over the child's own pixels in the store.
  ForEachChildOver(top_, area, [&](QWidget* child, const QRect& part) {
    RasterLenderWrote(surface, PlatRectOf(part));
    child->update(part.translated(-child->pos()));
  });
}

void StoreLoan::ChildPainting(QWidget* child) {
  if (g_probing) return;
  if (!child->property(kHasPainted).toBool()) child->setProperty(kHasPainted, true);
  QPaintDevice* device = StorePaintDevice(top_);
  if (device && device->devType() == QInternal::Image) {
    childrenStore_ = static_cast<QImage*>(device)->constBits();
    childrenStoreSize_ = static_cast<QImage*>(device)->size();
  }
}

void StoreLoan::ChildUncovered(PlatSurface surface) {
  if (!Lent(surface)) return;
  // What the child covered holds its pixels, not the reader's.
  RasterLenderWrote(surface, PlatRectOf(ClientOf(surface)));
  PlatInvalidateRect(window_, nullptr, true);
}
