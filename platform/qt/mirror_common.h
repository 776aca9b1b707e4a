#pragma once
// What the widgets that mirror window records share: text and image conversions,
// the guard that tells a widget's own signals from a person's input, and the
// interface every child control's mirror implements (one file per control kind).
//
//   ControlMirror* mirror = MakeControlMirror(record, parentWidget);  // none: no widget
//   SyncControl(mirror);                  // after every change of the record
//   mirror->RefreshBeforeWait();          // before the front end waits for input

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <string>

#include "platform/platform.h"
#include "platform/window_system/window_system.h"

class QPaintDevice;
class QPainter;
class QWidget;

// --- bringing widgets in line

// True while a widget is being brought in line with its record: the signals it
// sends then are not a person's input.
bool Syncing();
struct SyncGuard {
  SyncGuard();
  ~SyncGuard();
};

// --- conversions

QString ToQt(const std::u16string& text);
std::u16string FromQt(const QString& text);
// A menu label without its key text; '&' stays as Qt's mnemonic mark.
QString MenuLabel(const std::u16string& text);
// The key text after the label's 0x08, or none.
QString KeyText(const std::u16string& text);
// A label without its key text and without '&'.
QString PlainLabel(const std::u16string& text);

// A surface's pixels as a Qt image (not copied), cut to width x height.
QImage ImageOfSurface(PlatSurface surface, int width, int height);
// All of a surface's device pixels as a Qt image (not copied).
QImage DeviceImageOfSurface(PlatSurface surface);
// Draws the part of a surface that `area` (widget coordinates, logical, the
// surface at the origin) covers, through the palette (PlatScreenPalette) when
// the surface holds day colours (else as it is: it was drawn in them), and
// white (the palette's) only where the area reaches past the surface. A
// surface at the painter's device pixel ratio lands one pixel a pixel.
void PaintSurfaceArea(QPainter& p, PlatSurface surface, const QRect& area,
                      int palette = PlatPaletteDay);
// The image the painter draws into when it is an opaque 32-bit image of
// `ratio` device pixels a logical one (Qt's backing store on a plain desktop),
// with the painter's origin in it in device pixels; none anywhere else.
QImage* OpaqueStoreOf(QPainter& p, QPoint* offset, double ratio = 1.0);
// The paint device of a window's backing store; none without a store, or
// before Qt first sized it (a window not shown yet, which a grab may still
// paint): its device does not exist then, and at a device pixel ratio other
// than 1 Qt's own accessor would read through a null one.
QPaintDevice* StorePaintDevice(QWidget* window);
// The part of `area` (image coordinates) inside the image and the clip Qt gave
// the paint.
QRegion AllowedIn(QPainter& p, const QImage& target, const QRegion& area);
// White as the palette shows it.
QColor ScreenWhite(int palette);
// Asks Qt to repaint just what the reader drew on the surface since the last refresh.
void UpdateChanged(QWidget* widget, PlatSurface surface);
// A bitmap resource, or a bitmap the reader holds, as a Qt image.
QImage BitmapImage(PlatModule module, int id);
QImage ImageOfBitmap(PlatBitmap bitmap);
// A bitmap resource as its PNG holds it, transparency kept (none when missing).
QImage BitmapImageWithAlpha(int id);
// An image as a screen of `ratio` device pixels a logical one shows it,
// through the palette: enlarged without smoothing, so that every device pixel
// is one of the image's own and one-bit art keeps its hard edges.
QPixmap ScreenPixmap(const QImage& image, double ratio, int palette);

// --- input

// The WM_VSCROLL code of a scroll bar's action (QAbstractSlider::SliderAction).
unsigned ScrollCodeOf(int action);
// A control's notification to its parent, as WM_COMMAND carries it.
void PostCommand(PlatWindowRec* control, unsigned code);

// --- the mirror of one child control

// Lives as a child object of its widget, so that it goes when the widget goes.
class ControlMirror : public QObject {
 public:
  ControlMirror(PlatWindowRec* record, QWidget* widget);
  QWidget* Widget() const { return widget_; }
  PlatWindowRec* Record() const { return record_; }
  // Brings the widget's contents in line with the record; its place, enabling
  // and visibility are set for every kind by SyncControl.
  virtual void SyncContents() = 0;
  // What the reader may change without a message saying so (a scroll bar's
  // position, an owner-drawn surface); nothing for most kinds.
  virtual void RefreshBeforeWait() {}

 private:
  PlatWindowRec* record_;
  QWidget* widget_;
};

// The widget's place, contents, enabling and visibility from its record.
void SyncControl(ControlMirror* mirror);

// The mirror of a child control of that record's kind, or none for a kind that
// has no widget. The mirrors of the kinds, one file each:
ControlMirror* MakeControlMirror(PlatWindowRec* record, QWidget* parent);
ControlMirror* MakeScrollBarMirror(PlatWindowRec* record, QWidget* parent);
ControlMirror* MakeListBoxMirror(PlatWindowRec* record, QWidget* parent);
ControlMirror* MakeEditMirror(PlatWindowRec* record, QWidget* parent);
ControlMirror* MakeButtonMirror(PlatWindowRec* record, QWidget* parent);
ControlMirror* MakeOwnerDrawnMirror(PlatWindowRec* record, QWidget* parent);
ControlMirror* MakeStaticMirror(PlatWindowRec* record, QWidget* parent);
ControlMirror* MakeBarMirror(PlatWindowRec* record, QWidget* parent);
