#include "platform/qt/mirror_common.h"

#include <QAbstractSlider>
#include <QBackingStore>
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/raster/night_palette.h"
#include "platform/raster/surface.h"

namespace {

int g_syncing = 0;

bool IsOwnerDrawn(const PlatWindowRec* w) { return (w->style & PlatBsTypeMask) == PlatBsOwnerDraw; }

// Each control kind and the mirror made for it; the first row that fits is taken.
struct ControlKindRow {
  ControlKind kind;
  bool (*fits)(const PlatWindowRec* record);  // none: every record of the kind
  ControlMirror* (*make)(PlatWindowRec* record, QWidget* parent);
};
const ControlKindRow kControlKinds[] = {
    {ControlKind::ScrollBar, nullptr, MakeScrollBarMirror},
    {ControlKind::ListBox, nullptr, MakeListBoxMirror},
    {ControlKind::Edit, nullptr, MakeEditMirror},
    {ControlKind::Button, IsOwnerDrawn, MakeOwnerDrawnMirror},
    {ControlKind::Button, nullptr, MakeButtonMirror},
    {ControlKind::Static, nullptr, MakeStaticMirror},
    {ControlKind::Bar, nullptr, MakeBarMirror},
};

}  // namespace

bool Syncing() { return g_syncing > 0; }
SyncGuard::SyncGuard() { ++g_syncing; }
SyncGuard::~SyncGuard() { --g_syncing; }

QString ToQt(const std::u16string& text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
std::u16string FromQt(const QString& text) { return text.toStdU16String(); }

QString MenuLabel(const std::u16string& text) {
  size_t cut = text.find(char16_t(0x08));
  return ToQt(text.substr(0, cut));
}

QString KeyText(const std::u16string& text) {
  size_t cut = text.find(char16_t(0x08));
  return cut == std::u16string::npos ? QString() : ToQt(text.substr(cut + 1));
}

QString PlainLabel(const std::u16string& text) {
  QString out = MenuLabel(text);
  out.remove(QLatin1Char('&'));
  return out;
}

QImage DeviceImageOfSurface(PlatSurface surface) {
  int32_t width = 0, height = 0;
  RasterSurfaceDeviceSize(surface, &width, &height);
  if (!surface || width <= 0 || height <= 0) return QImage();
  return QImage(reinterpret_cast<const uchar*>(RasterSurfacePixels(surface)), width, height,
                qsizetype(RasterSurfaceStride(surface)) * 4, QImage::Format_RGB32);
}

QImage ImageOfSurface(PlatSurface surface, int width, int height) {
  if (!surface) return QImage();
  int32_t sw = 0, sh = 0;
  PlatSurfaceSize(surface, &sw, &sh);
  width = std::min(width, int(sw));
  height = std::min(height, int(sh));
  if (width <= 0 || height <= 0) return QImage();
  return QImage(reinterpret_cast<const uchar*>(RasterSurfacePixels(surface)), width, height,
                qsizetype(RasterSurfaceStride(surface)) * 4, QImage::Format_RGB32);
}

namespace {

// Pixels with their alpha byte set; the pointers never overlap, so the loop
// runs several pixels at a time.
void CopyOpaque(uint32_t* __restrict to, const uint32_t* __restrict from, int count) {
  for (int x = 0; x < count; ++x) to[x] = from[x] | 0xFF000000u;
}

}  // namespace

QImage* OpaqueStoreOf(QPainter& p, QPoint* offset, double ratio) {
  QPaintEngine* engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return nullptr;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* target = static_cast<QImage*>(device);
  const bool opaque32 = target->format() == QImage::Format_RGB32 ||
                        target->format() == QImage::Format_ARGB32_Premultiplied;
  // A shared image would be copied by bits(), and the copy never shown.
  if (!opaque32 || target->devicePixelRatio() != ratio || !target->isDetached()) return nullptr;
  // Logical pixels scaled by the ratio, moved by whole device pixels.
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio || t.dx() != std::floor(t.dx()) ||
      t.dy() != std::floor(t.dy())) {
    return nullptr;
  }
  *offset = QPoint(int(t.dx()), int(t.dy()));
  return target;
}

QPaintDevice* StorePaintDevice(QWidget* window) {
  QBackingStore* store = window ? window->backingStore() : nullptr;
  return store && store->handle() && !store->size().isEmpty() ? store->paintDevice() : nullptr;
}

QRegion AllowedIn(QPainter& p, const QImage& target, const QRegion& area) {
  QRegion allowed = area & target.rect();
  const QRegion clip = p.paintEngine()->systemClip();
  if (!clip.isEmpty()) allowed &= clip;
  return allowed;
}

namespace {

// Qt's drawImage hands a large copy to its thread pool, and waking the pool
// costs more than the copy itself. Where the painter draws straight into an
// opaque 32-bit image, one device pixel a pixel (Qt's backing store on a plain
// desktop), the rows are copied here instead, inside the clip Qt gave the
// paint, with the alpha byte set as both formats keep it for an opaque pixel.
// False, with nothing drawn, anywhere else.
bool CopyStraight(QPainter& p, const QImage& image, const QRect& shown, double ratio) {
  QPoint offset;
  QImage* target = OpaqueStoreOf(p, &offset, ratio);
  if (!target) return false;
  const QRegion allowed = AllowedIn(p, *target, QRegion(shown.translated(offset)));
  uchar* bits = target->bits();
  const qsizetype stride = target->bytesPerLine();
  for (const QRect& r : allowed) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      auto* to = reinterpret_cast<uint32_t*>(bits + y * stride) + r.left();
      const auto* from =
          reinterpret_cast<const uint32_t*>(image.constScanLine(y - offset.y())) + (r.left() - offset.x());
      CopyOpaque(to, from, r.width());
    }
  }
  return true;
}

// Whether the painter draws into pixels with an alpha channel, as Wayland's
// buffers (and a grab there) have: they would take the surface's unused top
// byte, 0, as fully transparent.
bool TargetKeepsAlpha(QPainter& p) {
  QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : p.device();
  if (!device) return false;
  if (device->devType() == QInternal::Image) return static_cast<QImage*>(device)->hasAlphaChannel();
  if (device->devType() == QInternal::Pixmap) return static_cast<QPixmap*>(device)->hasAlphaChannel();
  return false;
}

// The area of a surface image with every pixel made opaque.
QImage OpaqueCopy(const QImage& image, const QRect& area) {
  QImage out(area.size(), QImage::Format_RGB32);
  for (int y = 0; y < area.height(); ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(image.constScanLine(area.top() + y)) + area.left();
    CopyOpaque(reinterpret_cast<uint32_t*>(out.scanLine(y)), in, area.width());
  }
  return out;
}

}  // namespace

namespace {

// The device pixels of a logical rectangle, as RasterToDevice rounds them.
QRect DeviceRect(const QRect& r, double ratio) {
  if (ratio == 1.0) return r;
  auto edge = [ratio](int v) { return int(std::floor(v * ratio + 0.5)); };
  return QRect(QPoint(edge(r.left()), edge(r.top())), QPoint(edge(r.right() + 1) - 1, edge(r.bottom() + 1) - 1));
}

// Draws `part`, the device pixels at `at` of a surface of that ratio, onto
// the same device pixels of the painter's target.
void DrawDevicePixels(QPainter& p, const QImage& part, const QPoint& at, double ratio) {
  if (ratio == 1.0) {
    p.drawImage(at, part);
    return;
  }
  const QRectF target(at.x() / ratio, at.y() / ratio, part.width() / ratio, part.height() / ratio);
  p.drawImage(target, part, QRectF(part.rect()));
}

}  // namespace

// The widget is opaque, so nothing under the surface needs filling first.
void PaintSurfaceArea(QPainter& p, PlatSurface surface, const QRect& area, int palette) {
  int32_t sw = 0, sh = 0, dw = 0, dh = 0;
  PlatSurfaceSize(surface, &sw, &sh);
  RasterSurfaceDeviceSize(surface, &dw, &dh);
  const double ratio = RasterSurfaceScale(surface);
  QImage image = DeviceImageOfSurface(surface);
  const QRect shown = area & QRect(0, 0, sw, sh);
  const QRect pixels = DeviceRect(shown, ratio) & image.rect();
  if (!pixels.isEmpty() && palette == PlatPaletteNight && RasterSurfaceColours(surface) == RasterColours::Day) {
    // A surface drawn in day colours (a box's own, made for one paint): only
    // the area repainted goes through the palette.
    QImage part = OpaqueCopy(image, pixels);
    for (int y = 0; y < part.height(); ++y) {
      RasterNightPixels(reinterpret_cast<uint32_t*>(part.scanLine(y)), size_t(part.width()));
    }
    DrawDevicePixels(p, part, pixels.topLeft(), ratio);
  } else if (!pixels.isEmpty() && !CopyStraight(p, image, pixels, ratio)) {
    if (TargetKeepsAlpha(p) || ratio != 1.0) DrawDevicePixels(p, OpaqueCopy(image, pixels), pixels.topLeft(), ratio);
    else p.drawImage(shown.topLeft(), image, shown);
  }
  const QRegion beyond = QRegion(area) - QRegion(shown);
  for (const QRect& r : beyond) p.fillRect(r, ScreenWhite(palette));
}

QColor ScreenWhite(int palette) {
  return palette == PlatPaletteNight ? QColor::fromRgb(RasterNightPixel(0xFFFFFF)) : QColor(Qt::white);
}

void UpdateChanged(QWidget* widget, PlatSurface surface) {
  PlatRect changed;
  if (!surface || !RasterTakeChanged(surface, &changed)) return;
  widget->update(changed.left, changed.top, changed.right - changed.left,
                 changed.bottom - changed.top);
}

QImage ImageOfBitmap(PlatBitmap bitmap) {
  int32_t w = 0, h = 0;
  PlatBitmapSize(bitmap, &w, &h);
  QImage out;
  if (PlatSurface s = RasterCreateSurface(w, h)) {
    PlatDrawBitmap(s, 0, 0, w, h, bitmap, 0, 0);
    // Opaque pixels: the surface leaves the top byte 0, which an image with
    // alpha (a tool bar icon) would take as transparent.
    out = ImageOfSurface(s, w, h).convertToFormat(QImage::Format_ARGB32);
    PlatDeleteSurface(s);
  }
  return out;
}

QImage BitmapImage(PlatModule module, int id) {
  PlatBitmap bitmap = PlatLoadBitmap(module, id);
  if (!bitmap) return QImage();
  QImage out = ImageOfBitmap(bitmap);
  PlatDeleteBitmap(bitmap);
  return out;
}

QImage BitmapImageWithAlpha(int id) {
  PlatResource resource = PlatFindResource(PlatResBitmap, id);
  const void* bytes = PlatLoadResource(resource);
  if (!bytes) return QImage();
  QByteArray data = QByteArray::fromRawData(static_cast<const char*>(bytes), qsizetype(PlatResourceSize(resource)));
  QBuffer buffer(&data);
  // Read as PNG: asked to guess, Qt would load every image format plugin.
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

QPixmap ScreenPixmap(const QImage& image, double ratio, int palette) {
  if (image.isNull()) return QPixmap();
  QImage shown = image.convertToFormat(QImage::Format_ARGB32);
  if (ratio != 1.0) {
    const QSize device(int(std::floor(image.width() * ratio + 0.5)), int(std::floor(image.height() * ratio + 0.5)));
    shown = shown.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  if (palette == PlatPaletteNight) {
    // The alpha byte is kept: what is transparent stays so.
    for (int y = 0; y < shown.height(); ++y) {
      RasterNightPixels(reinterpret_cast<uint32_t*>(shown.scanLine(y)), size_t(shown.width()));
    }
  }
  QPixmap out = QPixmap::fromImage(shown);
  out.setDevicePixelRatio(ratio);
  return out;
}

void PostCommand(PlatWindowRec* control, unsigned code) {
  if (PlatWindow parent = LiveWindow(control->parent)) {
    PlatPostMessage(parent, PlatWmCommand,
                    PlatWParam(uint16_t(control->id)) | (PlatWParam(code & 0xFFFF) << 16),
                    reinterpret_cast<PlatLParam>(control));
  }
}

ControlMirror::ControlMirror(PlatWindowRec* record, QWidget* widget)
    : QObject(widget), record_(record), widget_(widget) {}

void SyncControl(ControlMirror* mirror) {
  SyncGuard guard;
  PlatWindowRec* w = mirror->Record();
  QWidget* widget = mirror->Widget();
  widget->setGeometry(w->rect.left, w->rect.top, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
  mirror->SyncContents();
  widget->setEnabled(w->enabled);
  widget->setVisible(w->visible);
  // The reader moved its focus here: Qt's follows.
  if (PlatGetFocus() == w && widget->isVisible() && !widget->hasFocus()) widget->setFocus();
}

ControlMirror* MakeControlMirror(PlatWindowRec* record, QWidget* parent) {
  for (const ControlKindRow& row : kControlKinds) {
    if (row.kind == record->kind && (!row.fits || row.fits(record))) return row.make(record, parent);
  }
  return nullptr;
}

unsigned ScrollCodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return PlatSbLineDown;
    case QAbstractSlider::SliderSingleStepSub: return PlatSbLineUp;
    case QAbstractSlider::SliderPageStepAdd: return PlatSbPageDown;
    case QAbstractSlider::SliderPageStepSub: return PlatSbPageUp;
    case QAbstractSlider::SliderToMinimum: return PlatSbTop;
    case QAbstractSlider::SliderToMaximum: return PlatSbBottom;
    case QAbstractSlider::SliderMove: return PlatSbThumbTrack;
    default: return PlatSbEndScroll;
  }
}
