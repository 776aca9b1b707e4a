// An owner-drawn button: the surface the reader paints, shown as it is; a tap
// posted to the button as BM_CLICK.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/qt/mirror_common.h"

namespace {

class OwnerDrawnView : public QWidget {
 public:
  OwnerDrawnView(PlatWindowRec* w, QWidget* parent) : QWidget(parent), control_(w) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (LiveWindow(control_) && control_->surface) {
      PaintSurfaceArea(p, control_->surface, e->rect(), ScreenPaletteOf(control_));
    }
    else p.fillRect(e->rect(), Qt::white);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (LiveWindow(control_)) PlatPostMessage(control_, PlatBmClick, 0, 0);
  }
  // Space presses it; other keys go on to the dialog.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Space && LiveWindow(control_)) PlatPostMessage(control_, PlatBmClick, 0, 0);
    else e->ignore();
  }

 private:
  PlatWindowRec* control_;
};

class OwnerDrawnMirror : public ControlMirror {
 public:
  using ControlMirror::ControlMirror;
  void SyncContents() override { Widget()->update(); }
  // The reader paints the surface without a message to the front end.
  void RefreshBeforeWait() override { UpdateChanged(Widget(), Record()->surface); }
};

}  // namespace

ControlMirror* MakeOwnerDrawnMirror(PlatWindowRec* w, QWidget* parent) {
  return new OwnerDrawnMirror(w, new OwnerDrawnView(w, parent));
}
