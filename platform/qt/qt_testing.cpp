// Running the Qt front end without a person: waiting for input becomes one
// round of refresh and paint.

#include "platform/qt/qt_testing.h"

#include <QApplication>
#include <QBackingStore>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <stdlib.h>

#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "platform/qt/mirror_common.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/window_widgets.h"
#include "platform/raster/surface.h"

namespace {

PlatFrontEnd g_settling;
const PlatFrontEnd* g_qt = nullptr;

// In place of the Qt front end's wait: show what changed, paint, and report
// that no more input comes, so that the pump returns.
bool RefreshWithoutWaiting() {
  RefreshAll();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return false;
}

}  // namespace

namespace {

bool StartOn(const char* platform, const std::string& runtimeFolder) {
  setenv("QT_QPA_PLATFORM", platform, 1);
  setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
  static int argc = 1;
  static char name[] = "tamrivel-test";
  static char* argv[] = {name, nullptr};
  if (!QtFrontEndStart(&argc, argv)) return false;
  g_qt = PlatCurrentFrontEnd();
  g_settling = *g_qt;
  g_settling.waitForInput = RefreshWithoutWaiting;
  return true;
}

}  // namespace

bool QtTestStartOffscreen(const std::string& runtimeFolder) { return StartOn("offscreen", runtimeFolder); }

bool QtTestStartOnX(const std::string& runtimeFolder) { return StartOn("xcb", runtimeFolder); }

void QtTestSettle() {
  if (!g_qt) return;
  PlatSetFrontEnd(&g_settling);
  PlatTestPump();
  PlatSetFrontEnd(g_qt);
}

QImage QtTestScreenImage(PlatWindow window) {
  QWidget* widget = TopWidget(window);
  if (!widget || !widget->windowHandle()) return QImage();
  QScreen* screen = widget->windowHandle()->screen();
  if (!screen) return QImage();
  return screen->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool QtTestDrawsIntoStore(PlatWindow window) {
  QWidget* widget = TopWidget(window);
  QPaintDevice* device = StorePaintDevice(widget);
  if (!device || device->devType() != QInternal::Image) return false;
  const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<QImage*>(device)->constBits());
  return RasterDrawsInto(PlatGetSurface(window), pixels);
}
