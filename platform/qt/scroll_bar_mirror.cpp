// A scroll bar: its range, page and position from the record; a person's
// dragging and clicks posted to the parent as WM_VSCROLL codes.

#include <QAbstractSlider>
#include <QScrollBar>
#include <algorithm>

#include "platform/qt/handle_repaint_scroll_bar.h"
#include "platform/qt/mirror_common.h"
#include "platform/qt/wheel_input.h"

namespace {

void PostScroll(PlatWindowRec* w, PlatWParam code, int position) {
  if (PlatWindow parent = LiveWindow(w->parent)) {
    PlatPostMessage(parent, PlatWmVScroll, code | (PlatWParam(uint16_t(position)) << 16),
                    reinterpret_cast<PlatLParam>(w));
  }
}

class ScrollBarMirror : public ControlMirror {
 public:
  ScrollBarMirror(PlatWindowRec* w, QScrollBar* bar) : ControlMirror(w, bar), bar_(bar) {
    bar->setFocusPolicy(Qt::NoFocus);
    // The wheel over a bar scrolls as the wheel over its pane does.
    RouteWheelToWindow(bar, TopLevelOf(w));
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [w, bar](int action) {
      if (Syncing() || !LiveWindow(w) || action == QAbstractSlider::SliderNoAction) return;
      int position = action == QAbstractSlider::SliderMove ? bar->sliderPosition() : 0;
      PostScroll(w, ScrollCodeOf(action), position);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [w, bar] {
      if (LiveWindow(w)) PostScroll(w, PlatSbThumbPosition, bar->sliderPosition());
    });
  }
  void SyncContents() override {
    if (bar_->isSliderDown()) return;
    const PlatWindowRec* w = Record();
    bar_->setRange(w->scroll.min, w->scroll.max);
    bar_->setPageStep(std::max<int>(1, int(w->scroll.page)));
    bar_->setValue(w->scroll.position);
  }
  // The reader sets a bar's position without a message to the front end.
  void RefreshBeforeWait() override { SyncControl(this); }

 private:
  QScrollBar* bar_;
};

}  // namespace

ControlMirror* MakeScrollBarMirror(PlatWindowRec* w, QWidget* parent) {
  return new ScrollBarMirror(w, NewHandleRepaintScrollBar(Qt::Vertical, parent));
}
