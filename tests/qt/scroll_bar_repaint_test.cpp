// A scroll bar whose value moves repaints only the handle's old and new places;
// what Qt then holds on the screen for the bar must equal the bar painted
// whole, after keys and after a person's clicks and drags on the bar, or a
// piece of the handle would be left behind (or missing) on the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/headless.h"
#include "tests/qt/offscreen_reader.h"

namespace {

std::vector<QScrollBar*> ShownBars(PlatWindow main) {
  std::vector<QScrollBar*> bars;
  for (QScrollBar* bar : TopWidget(main)->findChildren<QScrollBar*>()) {
    if (bar->isVisible()) bars.push_back(bar);
  }
  return bars;
}

QImage ShownPart(PlatWindow main, QWidget* widget) {
  const QRect at(widget->mapTo(TopWidget(main), QPoint(0, 0)), widget->size());
  return QtTestScreenImage(main).copy(at);
}

// Pixels of any shown scroll bar where the screen differs from the same bar
// painted again whole.
int StaleBarPixels(PlatWindow main) {
  int stale = 0;
  for (QScrollBar* bar : ShownBars(main)) {
    const QImage before = ShownPart(main, bar);
    bar->repaint();
    const QImage whole = ShownPart(main, bar);
    if (before.size() != whole.size() || before.isNull()) return -1;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) stale += before.pixel(x, y) != whole.pixel(x, y);
    }
  }
  return stale;
}

using QtScrollBarRepaint = OffscreenReader;

// The bar says it paints every pixel (so the main window may lend it Qt's
// store without painting it twice to find out): painted over two different
// backgrounds it must come out the same, in every state of its range.
TEST_F(QtScrollBarRepaint, ABarPaintsEveryPixelItSaysItCovers) {
  PlatWindow main = StartReader("bar-opaque");
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  const std::vector<QScrollBar*> bars = ShownBars(main);
  ASSERT_FALSE(bars.empty());
  for (QScrollBar* bar : bars) {
    EXPECT_TRUE(bar->testAttribute(Qt::WA_OpaquePaintEvent));
    for (int value : {bar->minimum(), (bar->minimum() + bar->maximum()) / 2, bar->maximum()}) {
      bar->setValue(value);
      QImage over[2];
      const QRgb backgrounds[2] = {qRgb(255, 0, 255), qRgb(0, 255, 0)};
      for (int i = 0; i < 2; ++i) {
        over[i] = QImage(bar->size(), QImage::Format_ARGB32_Premultiplied);
        over[i].fill(backgrounds[i]);
        bar->render(&over[i], QPoint(), QRegion(), QWidget::DrawChildren);
      }
      EXPECT_TRUE(over[0] == over[1]) << "something under the bar shows through at value " << value;
    }
  }
}

// The main window's own bar: the one right of the upper pane, at the top.
QScrollBar* OwnBar(PlatWindow main) {
  QScrollBar* own = nullptr;
  for (QScrollBar* bar : ShownBars(main)) {
    if (!own || bar->mapTo(TopWidget(main), QPoint(0, 0)).y() < own->mapTo(TopWidget(main), QPoint(0, 0)).y()) own = bar;
  }
  return own;
}

QRect PartOf(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}


TEST_F(QtScrollBarRepaint, TheBarOnTheScreenEqualsTheBarPaintedWholeAfterEveryMove) {
  PlatWindow main = StartReader("bar-repaint");
  ASSERT_NE(main, nullptr);
  // Tall enough for a handle that moves a long way on a page.
  PlatTestResize(480, 900);
  QtTestSettle();
  ASSERT_FALSE(ShownBars(main).empty());
  EXPECT_EQ(StaleBarPixels(main), 0) << "the first frame";

  struct Step {
    const char* what;
    unsigned key;
  } steps[] = {
      {"a page down from the top, where the up arrow stops being at its end", PlatVkNext},
      {"a second page down, from a bar painted in part", PlatVkNext},
      {"a line down moves the handle by a pixel or two", PlatVkDown},
      {"a page back up", PlatVkPrior},
      {"the end of the lesson, the handle at the bottom", PlatVkEnd},
      {"back to the start", PlatVkHome},
      {"the next lesson changes the range", PlatVkRight},
      {"a page down in the new lesson", PlatVkNext},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    PlatTestKey(step.key);
    QtTestSettle();
    EXPECT_EQ(StaleBarPixels(main), 0);
  }
}

TEST_F(QtScrollBarRepaint, APersonsClicksAndDragsOnTheBarScrollAndLeaveNothingStale) {
  PlatWindow main = StartReader("bar-mouse");
  ASSERT_NE(main, nullptr);
  PlatTestResize(480, 900);
  QtTestSettle();
  QScrollBar* bar = OwnBar(main);
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->maximum(), bar->minimum()) << "the lesson must be longer than a page";

  enum class Moves { Down, Up };
  struct Gesture {
    const char* what;
    QStyle::SubControl pressOn;
    int dragBy;  // pixels down the bar while the button is held
    Moves moves;
  } gestures[] = {
      {"a click in the trough below the handle pages down", QStyle::SC_ScrollBarAddPage, 0, Moves::Down},
      {"a click on the down arrow scrolls down", QStyle::SC_ScrollBarAddLine, 0, Moves::Down},
      {"dragging the handle down scrolls down", QStyle::SC_ScrollBarSlider, 60, Moves::Down},
      {"a click on the up arrow scrolls up", QStyle::SC_ScrollBarSubLine, 0, Moves::Up},
      {"dragging the handle up scrolls up", QStyle::SC_ScrollBarSlider, -30, Moves::Up},
      {"a click in the trough above the handle pages up", QStyle::SC_ScrollBarSubPage, 0, Moves::Up},
  };
  for (const Gesture& gesture : gestures) {
    SCOPED_TRACE(gesture.what);
    const int before = bar->value();
    const QPoint press = PartOf(bar, gesture.pressOn).center();
    Mouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton);
    const QPoint release = press + QPoint(0, gesture.dragBy);
    if (gesture.dragBy) {
      Mouse(bar, QEvent::MouseMove, press + QPoint(0, gesture.dragBy / 2), Qt::LeftButton);
      Mouse(bar, QEvent::MouseMove, release, Qt::LeftButton);
    }
    Mouse(bar, QEvent::MouseButtonRelease, release, Qt::NoButton);
    QtTestSettle();
    // The reader's own position, brought back to the bar, moved the right way.
    if (gesture.moves == Moves::Down) EXPECT_GT(bar->value(), before);
    else EXPECT_LT(bar->value(), before);
    EXPECT_EQ(StaleBarPixels(main), 0);
  }
}

// Pixels of any shown scroll bar where Qt's store (what the offscreen screen
// shows, in device pixels) differs from the bar painted on its own, into an
// image of its own (not the store, where the bar paints in bands): the bands
// must come out as one paint would, at every ratio.
int BarPixelsUnlikeItsOwnPaint(PlatWindow main) {
  QBackingStore* store = TopWidget(main)->backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return -1;
  const QImage& pixels = *static_cast<const QImage*>(device);
  const int ratio = qRound(pixels.devicePixelRatio());
  int unlike = 0;
  for (QScrollBar* bar : ShownBars(main)) {
    const QPoint at = bar->mapTo(TopWidget(main), QPoint(0, 0)) * ratio;
    const QImage shown = pixels.copy(QRect(at, bar->size() * ratio));
    const QImage own = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.isNull() || own.size() != shown.size()) return -1;
    for (int y = 0; y < own.height(); ++y) {
      for (int x = 0; x < own.width(); ++x) unlike += (own.pixel(x, y) & 0xFFFFFFu) != (shown.pixel(x, y) & 0xFFFFFFu);
    }
  }
  return unlike;
}

void ExpectBarsAsPaintedAlone(PlatWindow main) {
  ASSERT_NE(main, nullptr);
  PlatTestResize(480, 900);
  QtTestSettle();
  ASSERT_FALSE(ShownBars(main).empty());
  EXPECT_EQ(BarPixelsUnlikeItsOwnPaint(main), 0) << "the first frame";
  for (unsigned key : {PlatVkNext, PlatVkNext, PlatVkPrior, PlatVkEnd}) {
    SCOPED_TRACE(key);
    PlatTestKey(key);
    QtTestSettle();
    EXPECT_EQ(BarPixelsUnlikeItsOwnPaint(main), 0);
  }
}

TEST_F(QtScrollBarRepaint, TheBarsOnTheScreenAreTheBarsPaintedAlone) {
  ExpectBarsAsPaintedAlone(StartReader("bar-alone"));
}

// Regression: at a ratio of 2 the bands were clipped where Qt's engine did
// not expect it, and the bars were missing from the window.
TEST_F(QtScrollBarRepaint, AtScale2TheBarsOnTheScreenAreTheBarsPaintedAlone) {
  setenv("QT_SCALE_FACTOR", "2", 1);
  PlatWindow main = StartReader("bar-alone-scaled");
  unsetenv("QT_SCALE_FACTOR");
  ExpectBarsAsPaintedAlone(main);
}

}  // namespace
