// The Qt front end: installs the hooks of the window system, waits for input by
// processing Qt events, shows message boxes, opens URLs, connects the system
// clipboard, and turns SIGTERM and the end of the desktop session into the
// reader's own close, so its state is saved.

#include "platform/qt/qt_front_end.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <memory>
#include <unordered_map>
#include <unistd.h>

#include "platform/common/problem_report.h"
#include "platform/qt/accessible_announcement.h"
#include "platform/qt/accessible_panes.h"
#include "platform/qt/close_request.h"
#include "platform/qt/fontconfig_loader.h"
#include "platform/qt/instance_socket.h"
#include "platform/qt/open_display.h"
#include "platform/qt/open_url.h"
#include "platform/qt/problem_boxes.h"
#include "platform/qt/session_bus.h"
#include "platform/qt/screen_palette.h"
#include "platform/qt/system_clipboard.h"
#include "platform/qt/window_widgets.h"
#include "platform/raster/advance_cache.h"
#include "platform/store/store_location.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

std::unique_ptr<QApplication> g_app;
int g_signalPipe[2] = {-1, -1};
QSocketNotifier* g_signalNotifier = nullptr;

PlatWindow MainWindowRecord() {
  for (PlatWindow top : TopLevelWindows()) {
    if (top->kind == ControlKind::None && !top->remote) return top;
  }
  return nullptr;
}

void CloseReader() {
  // An open menu runs Qt's own nested loop, in which the reader's messages wait;
  // closing it lets the close through now.
  ClosePopups();
  if (PlatWindow main = MainWindowRecord()) PlatPostMessage(main, PlatWmClose, 0, 0);
}

void OnSignal(int) {
  char byte = 1;
  ssize_t ignored = write(g_signalPipe[1], &byte, 1);
  (void)ignored;
}

bool WaitForInput() {
  if (QCoreApplication::closingDown()) return false;
  // Refreshing asks Qt to repaint, which wakes the wait below; refreshing only
  // after the reader has handled something keeps an idle reader asleep.
  static uint64_t refreshedAt = ~uint64_t(0);
  if (PlatMessagesHandled() != refreshedAt) {
    refreshedAt = PlatMessagesHandled();
    RefreshAll();
  }
  ShowQueuedProblems(TopWidget(MainWindowRecord()));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  // The reader's loop is not a Qt event loop, so Qt never reaches the point at
  // which widgets given up with deleteLater (a closed dialog's) are deleted:
  // they are deleted here, between the reader's messages.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return true;
}

// Message boxes are Qt message boxes shown without a loop of their own: the
// reader's loop runs nested meanwhile, so scripted steps and the reader's
// messages go on, and a person's answer ends it through AnswerMessageBox.
std::unordered_map<MessageBoxRec*, QMessageBox*> g_boxes;

int AnswerOf(QMessageBox::StandardButton button, unsigned style) {
  switch (button) {
    case QMessageBox::Ok: return PlatIdOk;
    case QMessageBox::Cancel: return PlatIdCancel;
    case QMessageBox::Yes: return PlatIdYes;
    case QMessageBox::No: return PlatIdNo;
    default: return MessageBoxCloseAnswer(style);
  }
}

QMessageBox::StandardButton ButtonOf(int id) {
  switch (id) {
    case PlatIdCancel: return QMessageBox::Cancel;
    case PlatIdYes: return QMessageBox::Yes;
    case PlatIdNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

void MessageBoxShown(MessageBoxRec* record) {
  QWidget* owner = TopWidget(TopLevelOf(record->owner));
  if (!owner) owner = TopWidget(MainWindowRecord());
  auto* box = new QMessageBox(owner);
  box->setText(QString::fromStdU16String(record->text));
  box->setWindowTitle(QString::fromStdU16String(record->caption));
  box->setWindowModality(Qt::ApplicationModal);
  // A message's text can be selected and copied (an address, a file's path).
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  switch (record->style & PlatMbIconMask) {
    case PlatMbIconStop: box->setIcon(QMessageBox::Critical); break;
    case PlatMbIconQuestion: box->setIcon(QMessageBox::Question); break;
    case PlatMbIconExclamation: box->setIcon(QMessageBox::Warning); break;
    case PlatMbIconInformation: box->setIcon(QMessageBox::Information); break;
    default: break;
  }
  QMessageBox::StandardButtons buttons;
  for (int id : MessageBoxButtons(record->style)) buttons |= ButtonOf(id);
  box->setStandardButtons(buttons);
  box->setEscapeButton(ButtonOf(MessageBoxCloseAnswer(record->style)));
  QObject::connect(box, &QDialog::finished, [record, box] {
    if (g_boxes.count(record)) {
      AnswerMessageBox(record, AnswerOf(box->standardButton(box->clickedButton()), record->style));
    }
  });
  g_boxes[record] = box;
  box->open();
  box->activateWindow();
}

// The window that takes the keys again once a box or dialog over it is gone:
// without a window manager (Xvfb) nothing else gives it back the focus.
void GiveBackFocus(PlatWindow window) {
  if (QWidget* widget = TopWidget(TopLevelOf(window))) {
    widget->raise();
    widget->activateWindow();
  }
}

void MessageBoxEnded(MessageBoxRec* record) {
  auto it = g_boxes.find(record);
  if (it == g_boxes.end()) return;
  QMessageBox* box = it->second;
  g_boxes.erase(it);
  box->hide();
  box->deleteLater();
  GiveBackFocus(record->owner);
}

// A scripted pause: Qt goes on painting and taking input, and a problem met so
// far is shown in its box, as when the reader waits for a person.
void Pause(int milliseconds) {
  RefreshAll();
  ShowQueuedProblems(TopWidget(MainWindowRecord()));
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}


// The size a window had before full screen, given back when full screen ends:
// a Wayland compositor leaves the window at the full screen's size.
const char kSizeBeforeFullScreen[] = "tamrivel-size-before-full-screen";

void FullScreen(PlatWindow window, bool on) {
  QWidget* widget = TopWidget(window);
  if (!widget) return;
  if (on) {
    if (!widget->isFullScreen()) widget->setProperty(kSizeBeforeFullScreen, widget->size());
    widget->showFullScreen();
    return;
  }
  widget->showNormal();
  const QSize before = widget->property(kSizeBeforeFullScreen).toSize();
  if (before.isValid() && widget->size() != before) widget->resize(before);
}

// The owner takes the keys again when its dialog ends (F3 or Ctrl+Q typed after
// a search).
void DialogEnded(PlatWindow dialog) {
  PlatWindowRec* d = LiveWindow(dialog);
  if (!d) return;
  if (QWidget* widget = TopWidget(dialog)) widget->hide();
  GiveBackFocus(d->parent);
}

void BringForward(PlatWindow window) {
  if (window && window->remote) {
    InstanceBringForward();
    return;
  }
  if (QWidget* widget = TopWidget(window)) {
    widget->show();
    widget->raise();
    widget->activateWindow();
  }
}

std::string g_closeScreenshot;
bool g_closeScreenshotFailed = false;

// The main window as it stands on the screen, just before it goes.
void WindowDestroying(PlatWindow window) {
  if (g_closeScreenshot.empty() || window != MainWindowRecord()) return;
  if (QWidget* widget = TopWidget(window)) {
    RefreshAll();
    if (!widget->grab().save(QString::fromStdString(g_closeScreenshot), "PNG")) {
      std::fprintf(stderr, "tamrivel: could not write %s\n", g_closeScreenshot.c_str());
      std::remove(g_closeScreenshot.c_str());  // no empty or half picture is left behind
      g_closeScreenshotFailed = true;
    }
  }
  g_closeScreenshot.clear();
}

const PlatFrontEnd kQtFrontEnd = {
    .windowCreated = MirrorCreated,
    .windowChanged = MirrorChanged,
    .windowDestroyed = MirrorDestroyed,
    .windowDestroying = WindowDestroying,
    .waitForInput = WaitForInput,
    .dialogStarted = nullptr,
    .dialogEnded = DialogEnded,
    .bringForward = BringForward,
    .fullScreen = FullScreen,
    .messageBoxShown = MessageBoxShown,
    .messageBoxEnded = MessageBoxEnded,
    .pause = Pause,
    .openUrl = OpenUrlInBrowser,
    .clipboardRead = ReadSystemClipboard,
    .clipboardChanged = WriteSystemClipboard,
    .primarySelectionChanged = OfferSystemPrimarySelection,
    .findWindow = InstanceFindWindow,
    .accessibleChanged = AccessiblePartChanged,
    .announced = AccessibleAnnounced,
    .prefersDark = DesktopPrefersDark,
};

// The advances of the fonts as the last run measured them, for a faster first
// page. Not on Qt's offscreen platform: runs without a screen are tests and
// benchmarks, whose folders stay as they made them.
void UseAdvanceFile() {
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return;
  std::string folder = CacheFolder();
  if (!folder.empty()) RasterUseAdvanceFile(folder + "/font-advances");
}

}  // namespace

bool QtFrontEndStart(int* argc, char** argv) {
  const SessionBusForStart bus = NameSessionBusForStart();
  g_app = OpenDisplay(argc, argv);
  StartFontconfigLoad();
  UseAdvanceFile();
  QApplication::setApplicationName(QStringLiteral("tamrivel"));
  // The desktop entry's name, so that the window is counted as the installed program's.
  QGuiApplication::setDesktopFileName(QStringLiteral("tamrivel"));
  QApplication::setQuitOnLastWindowClosed(false);
  // A desktop has no device task bar; windows start at the top of the screen.
  PlatHeadlessSetTaskBar(false);
  PlatHeadlessSetDesktop(true);
  InstallAccessiblePanes();  // Qt's accessibility bridge connects to the session bus here
  RestoreSessionBusName(bus);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect room = screen->availableGeometry();
    PlatHeadlessSetRealScreen(room.width(), room.height());
    // Windows are drawn at the device pixels of the screen they open on.
    PlatHeadlessSetPixelRatio(std::max(1.0, screen->devicePixelRatio()));
  }
  PlatSetFrontEnd(&kQtFrontEnd);
  PlatSetProblemShower(QueueProblem);
  InstanceListen();

  if (pipe(g_signalPipe) == 0) {
    g_signalNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(g_signalNotifier, &QSocketNotifier::activated, [] {
      char byte;
      ssize_t ignored = read(g_signalPipe[0], &byte, 1);
      (void)ignored;
      CloseReader();
    });
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGHUP, OnSignal);
  }
  InstallCloseRequests([] { return TopWidget(MainWindowRecord()); }, CloseReader);
  // The end of the desktop session: the reader saves as on any close.
  QObject::connect(g_app.get(), &QGuiApplication::commitDataRequest, [](QSessionManager&) {
    if (PlatWindow main = MainWindowRecord()) PlatDestroyWindow(main);
  });
  return true;
}

void QtFrontEndStop() {
  RasterSaveAdvanceFile();
  RasterStopAdvanceFile();
  PlatSetProblemShower(nullptr);
  RemoveCloseRequests();
  CloseProblemBoxes();
  InstanceStop();
  PlatSetFrontEnd(nullptr);
  delete g_signalNotifier;
  g_signalNotifier = nullptr;
  StopFontconfigLoad();
  g_app.reset();
}

void QtFrontEndOnFirstFrame(void (*callback)()) { SetFirstFrameCallback(callback); }

void QtFrontEndScreenshotAtClose(const char* path) { g_closeScreenshot = path ? path : ""; }

bool QtFrontEndScreenshotWritten() { return !g_closeScreenshotFailed; }
