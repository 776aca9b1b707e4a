/*
 * Scrolling makes a round trip: Qt's signals become messages posted to the window, and
 * SyncOwnScrollBar copies the record's scroll state back into the bar. Actions arriving while
 * Syncing() holds post nothing.
 */
#include "platform/qt/own_scroll_bar.h"

#include <QAbstractSlider>
#include <QScrollBar>
#include <algorithm>

#include "platform/qt/handle_repaint_scroll_bar.h"
#include "platform/qt/mirror_common.h"
#include "platform/qt/wheel_input.h"

namespace {

void PostScroll(PlatWindowRec* w, PlatWParam code, int position) {
  // The position keeps only its low 16 bits, placed above the code: 70000 arrives as 4464.
  PlatPostMessage(w, PlatWmVScroll, code | (PlatWParam(uint16_t(position)) << 16), 0);
}

}  // namespace

QScrollBar* MakeOwnScrollBar(PlatWindowRec* w, QWidget* top) {
  QScrollBar* bar = NewHandleRepaintScrollBar(Qt::Vertical, top);
  bar->setFocusPolicy(Qt::NoFocus);
  RouteWheelToWindow(bar, w);
  QObject::connect(bar, &QAbstractSlider::actionTriggered, [w, bar](int action) {
    if (Syncing() || !LiveWindow(w) || action == QAbstractSlider::SliderNoAction) return;
    // Qt emits actionTriggered before value() changes, so the drag's new place is read from
    // sliderPosition().
    int position = action == QAbstractSlider::SliderMove ? bar->sliderPosition() : 0;
    PostScroll(w, ScrollCodeOf(action), position);
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, [w, bar] {
    if (LiveWindow(w)) PostScroll(w, PlatSbThumbPosition, bar->sliderPosition());
  });
  return bar;
}

void SyncOwnScrollBar(QScrollBar* bar, const PlatWindowRec* w, const QRect& place) {
  SyncGuard guard;
  bar->setGeometry(place);
  // A slider held down keeps its place, as the record may lag behind the drag.
  if (!bar->isSliderDown()) {
    bar->setRange(w->scroll.min, w->scroll.max);
    bar->setPageStep(std::max<int>(1, int(w->scroll.page)));
    bar->setValue(w->scroll.position);
  }
  bar->show();
}
