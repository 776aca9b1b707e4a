// On Qt's offscreen platform (an opaque 32-bit store at one device pixel a
// pixel) the main window's surface draws straight into Qt's backing store. What
// Qt shows must equal a full repaint of the window after every kind of change,
// and no change may leave the surface pointing into a store Qt has freed
// (the sanitizers of the test build report such a write).

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/qt/mirror_common.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "platform/raster/surface.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"
#include "shell/shell_ids.h"
#include "tests/qt/offscreen_reader.h"

namespace {

int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.isNull() || a.size() != b.size()) return -1;
  int different = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) ++different;
    }
  }
  return different;
}

// The image with the visible child widgets of `top` blacked out.
QImage OutsideChildren(QImage image, QWidget* top) {
  QPainter p(&image);
  for (QWidget* child : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) p.fillRect(child->geometry(), Qt::black);
  }
  return image;
}

// Pixels of the whole window (children too) where what Qt shows differs from
// what it shows once the reader has painted its window again from scratch.
int DiffersFromFullRepaint(PlatWindow main) {
  QtTestSettle();  // Qt's own pending repaints (a window made active) first
  const QImage shown = QtTestScreenImage(main);
  PlatInvalidateRect(main, nullptr, true);
  QtTestSettle();
  return DifferentPixels(shown, QtTestScreenImage(main));
}

// Pixels of Qt's store without their alpha byte set: an opaque 32-bit image
// must hold 0xFF there, which the reader's own pixels do not carry.
int StorePixelsWithoutAlpha(PlatWindow main) {
  QBackingStore* store = TopWidget(main)->backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return -1;
  const auto* image = static_cast<const QImage*>(device);
  int without = 0;
  for (int y = 0; y < image->height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image->constScanLine(y));
    for (int x = 0; x < image->width(); ++x) without += (row[x] >> 24) != 0xFF;
  }
  return without;
}

using QtStoreLoan = OffscreenReader;

TEST_F(QtStoreLoan, WhatQtShowsEqualsAFullRepaintAfterEveryKindOfChange) {
  PlatWindow main = StartReader("loan");
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  EXPECT_TRUE(QtTestDrawsIntoStore(main)) << "the first frame lends the store";
  EXPECT_EQ(DiffersFromFullRepaint(main), 0) << "the first frame";

  struct Step {
    const char* what;
    void (*change)(PlatWindow main);
    bool lent;  // whether the surface draws into the store afterwards
  } steps[] = {
      {"a page down, drawn into the store", [](PlatWindow) { PlatTestKey(PlatVkNext); }, true},
      {"a line down", [](PlatWindow) { PlatTestKey(PlatVkDown); }, true},
      {"the next lesson repaints both panes and the band", [](PlatWindow) { PlatTestKey(PlatVkRight); }, true},
      {"the end of the lesson", [](PlatWindow) { PlatTestKey(PlatVkEnd); }, true},
      {"the lower pane closed: its scroll bar hides over what the reader paints",
       [](PlatWindow) { PlatTestCommand(CmdBottomNone); }, true},
      {"the lower pane back at half", [](PlatWindow) { PlatTestCommand(CmdBottomHalf); }, true},
      {"night colours: the surface draws them straight into the store",
       [](PlatWindow) { PlatTestCommand(CmdNightColours); }, true},
      {"a page up in night colours", [](PlatWindow) { PlatTestKey(PlatVkPrior); }, true},
      {"day colours again: lent again", [](PlatWindow) { PlatTestCommand(CmdNightColours); }, true},
      {"the reader makes its window larger", [](PlatWindow) { PlatTestResize(400, 500); }, true},
      {"a person makes the window smaller",
       [](PlatWindow main) { TopWidget(main)->resize(300, 380); }, true},
      {"a page down after the store was reallocated", [](PlatWindow) { PlatTestKey(PlatVkNext); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(main);
    QtTestSettle();
    EXPECT_EQ(QtTestDrawsIntoStore(main), step.lent);
    EXPECT_EQ(StorePixelsWithoutAlpha(main), 0);
    EXPECT_EQ(DiffersFromFullRepaint(main), 0);
  }
}

// On a scaled screen the surface holds the device's pixels: at a whole ratio
// it draws straight into the store as at 1; at 1.5, where Qt and the surface
// would round a child's edges each their own way, it is copied in. (Qt reads
// the scale once a process: one test for each.)
void ShowsWhatAFullRepaintShows(PlatWindow main, double ratio, bool lent) {
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  int32_t width = 0, height = 0;
  RasterSurfaceDeviceSize(PlatGetSurface(main), &width, &height);
  PlatRect client{};
  PlatGetClientRect(main, &client);
  EXPECT_EQ(width, int32_t(client.right * ratio + 0.5));
  EXPECT_EQ(height, int32_t(client.bottom * ratio + 0.5));
  for (unsigned key : {PlatVkNext, PlatVkRight, PlatVkDown}) {
    SCOPED_TRACE(key);
    PlatTestKey(key);
    QtTestSettle();
    EXPECT_EQ(QtTestDrawsIntoStore(main), lent);
    EXPECT_EQ(StorePixelsWithoutAlpha(main), 0);
    EXPECT_EQ(DiffersFromFullRepaint(main), 0);
  }
}

TEST_F(QtStoreLoan, AtScale2TheSurfaceDrawsIntoTheStoreAndShowsWhatAFullRepaintShows) {
  setenv("QT_SCALE_FACTOR", "2", 1);
  PlatWindow main = StartReader("scaled");
  unsetenv("QT_SCALE_FACTOR");
  ShowsWhatAFullRepaintShows(main, 2.0, true);
}

TEST_F(QtStoreLoan, AtScale1Point5TheSurfaceIsCopiedInAndShowsWhatAFullRepaintShows) {
  setenv("QT_SCALE_FACTOR", "1.5", 1);
  PlatWindow main = StartReader("scaled");
  unsetenv("QT_SCALE_FACTOR");
  ShowsWhatAFullRepaintShows(main, 1.5, false);
}

TEST_F(QtStoreLoan, AResizeStormWhileKeysArriveNeverDrawsIntoAFreedStore) {
  PlatWindow main = StartReader("storm");
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  ASSERT_TRUE(QtTestDrawsIntoStore(main));
  const QSize sizes[] = {{260, 320}, {520, 300}, {250, 600}, {640, 480}, {241, 295}, {800, 640}};
  const unsigned keys[] = {PlatVkNext, PlatVkDown, PlatVkRight, PlatVkPrior, PlatVkEnd, PlatVkLeft};
  for (int i = 0; i < 36; ++i) {
    SCOPED_TRACE(i);
    // A person drags the frame; the reader draws a key's change before Qt
    // repaints, and sometimes Qt repaints (reallocating its store) in between.
    QWidget* top = TopWidget(main);
    if (i % 6 == 5) {
      // Qt's window changes size while the reader's client area does not (as
      // when the window's own scroll bar comes): only the store is reallocated.
      SyncGuard bringingInLine;
      top->resize(top->width() + 17, top->height());
    } else {
      top->resize(sizes[i % 6]);
    }
    PlatTestKey(keys[(i / 2) % 6]);
    if (i % 3 == 0) QCoreApplication::processEvents();
    if (i % 4 == 1) QtTestSettle();
  }
  QtTestSettle();
  EXPECT_TRUE(QtTestDrawsIntoStore(main)) << "lent again once the storm is over";
  EXPECT_EQ(DiffersFromFullRepaint(main), 0);
}

TEST_F(QtStoreLoan, TheReaderPixelsOutliveTheStoreQtReallocates) {
  PlatWindow main = StartReader("loan-kept");
  ASSERT_NE(main, nullptr);
  PlatTestKey(PlatVkNext);
  QtTestSettle();
  ASSERT_TRUE(QtTestDrawsIntoStore(main));
  const QImage before = QtTestScreenImage(main);
  QWidget* top = TopWidget(main);
  {
    // Only Qt's window grows; the reader's client area stays as it is.
    SyncGuard bringingInLine;
    top->resize(top->width() + 17, top->height());
  }
  // Qt repaints, reallocating its store, with no turn for the reader to paint.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // The reader's own pixels, outside the child widgets Qt repaints itself.
  QImage after = QtTestScreenImage(main).copy(before.rect());
  EXPECT_EQ(DifferentPixels(OutsideChildren(before, top), OutsideChildren(after, top)), 0)
      << "the pixels went with the surface, not lost with the old store";
  QtTestSettle();
  EXPECT_TRUE(QtTestDrawsIntoStore(main)) << "lent again in the new store";
}

TEST_F(QtStoreLoan, ADialogOverTheWindowLeavesItsPixelsWhole) {
  PlatWindow main = StartReader("loan-dialog");
  ASSERT_NE(main, nullptr);
  PlatTestKey(PlatVkNext);
  QtTestSettle();
  ASSERT_TRUE(QtTestDrawsIntoStore(main));
  QImage beforeRepaint;
  bool opened = false;
  // These steps run inside the dialog's loop, each when it has nothing else to do.
  PlatTestScript([&] {
    opened = ActiveWindow() != main;
    RefreshAll();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    beforeRepaint = QtTestScreenImage(main);
    PlatInvalidateRect(main, nullptr, true);
  });
  PlatTestScript([&] {
    RefreshAll();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    EXPECT_TRUE(QtTestDrawsIntoStore(main)) << "the main window keeps its loan under a dialog";
    EXPECT_EQ(DifferentPixels(beforeRepaint, QtTestScreenImage(main)), 0) << "repainted under the dialog";
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(TopWidget(ActiveWindow()), &escape);
  });
  PlatPostMessage(main, PlatWmCommand, CmdIndex, 0);
  PlatMsg msg;
  while (PlatTestScriptLeft() > 0 && PlatGetMessage(&msg) > 0) {
    PlatTranslateMessage(&msg);
    PlatDispatchMessage(&msg);
  }
  QtTestSettle();
  EXPECT_TRUE(opened);
  EXPECT_EQ(ActiveWindow(), main);
  EXPECT_EQ(DiffersFromFullRepaint(main), 0) << "after the dialog closed";
}

}  // namespace
