// The instance socket in the Qt front end: the server's descriptors are watched
// with socket notifiers, idle peers are dropped by a timer, and requests are
// answered from the window records.

#include "platform/qt/instance_socket.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/instance/instance_folder.h"
#include "platform/instance/instance_request.h"
#include "platform/instance/instance_server.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/window_system.h"

namespace {

// A second start waits this long in all for the running copy's answer.
constexpr int kAskMs = 2000;

// How often requests held until the main window exists are looked at.
constexpr int kHeldCheckMs = 20;

struct Serving {
  InstanceServer server;
  std::map<int, std::unique_ptr<QSocketNotifier>> notifiers;
  QTimer idleTimer;
  QTimer heldTimer;
  QElapsedTimer clock;
};

Serving* g_serving = nullptr;

PlatWindow LocalMainWindow() {
  for (PlatWindow top : TopLevelWindows()) {
    if (top->kind == ControlKind::None && !top->remote) return top;
  }
  return nullptr;
}

// A running dialog counts as not in front, even if the window is active.
bool InFront(PlatWindow window) {
  QWidget* widget = TopWidget(window);
  return widget && widget->isActiveWindow() && !RunningDialog();
}

std::string Answer(const InstanceRequest& request) {
  switch (request.kind) {
    case InstanceRequestKind::Find:
      for (PlatWindow top : TopLevelWindows()) {
        if (top->remote || !top->windowClass) continue;
        // Both sides are compared as UTF-8, the form InstanceFindWindow sends, and both class and
        // title must match exactly.
        if (QString::fromStdU16String(top->windowClass->name).toStdString() != request.windowClass ||
            QString::fromStdU16String(top->title).toStdString() != request.title)
          continue;
        return FormatInstanceReply(InFront(top) ? InstanceReply::FoundInFront : InstanceReply::FoundBehind);
      }
      return FormatInstanceReply(InstanceReply::NotFound);
    case InstanceRequestKind::Message: {
      PlatWindow main = LocalMainWindow();
      if (!main) return "";
      // The close must not wait for a menu the user left open.
      if (request.message == InstanceCloseMessage) ClosePopups();
      // Ok is returned as soon as the message is posted, so it says nothing about how the message
      // was handled.
      PlatPostMessage(main, request.message, PlatWParam(request.wParam), 0);
      return FormatInstanceReply(InstanceReply::Ok);
    }
    case InstanceRequestKind::Forward:
      if (QWidget* widget = TopWidget(LocalMainWindow())) {
        widget->show();
        widget->raise();
        widget->activateWindow();
      }
      return FormatInstanceReply(InstanceReply::Ok);
  }
  return "";
}

void Watch();

void OnReadable(int fd) {
  // Milliseconds since InstanceListen. The idle check reads the same clock, so the times can be
  // compared.
  int64_t now = g_serving->clock.elapsed();
  if (fd == g_serving->server.listenFd) InstanceServerAccept(&g_serving->server, now);
  else InstanceServerRead(&g_serving->server, fd, now);
  // Accepting or reading can change which peers are connected, so notifiers and timer are matched
  // to the server again.
  Watch();
}

// One notifier per descriptor the server holds.
void Watch() {
  for (int fd : InstanceServerFds(g_serving->server)) {
    if (g_serving->notifiers.count(fd)) continue;
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [fd] { OnReadable(fd); });
    g_serving->notifiers[fd] = std::move(notifier);
  }
  // The idle check runs only while someone is connected, so an idle reader sleeps.
  if (g_serving->server.peers.empty()) g_serving->idleTimer.stop();
  else if (!g_serving->idleTimer.isActive()) g_serving->idleTimer.start(1000);
  if (!InstanceServerHolds(g_serving->server)) g_serving->heldTimer.stop();
  else if (!g_serving->heldTimer.isActive()) g_serving->heldTimer.start(kHeldCheckMs);
}

void Forget(int fd) {
  auto it = g_serving->notifiers.find(fd);
  if (it == g_serving->notifiers.end()) return;
  // deleteLater acts only once control is back in the event loop; until then the notifier must not
  // report a descriptor that is closing.
  it->second->setEnabled(false);
  // The notifier may be the one whose signal is running now.
  it->second.release()->deleteLater();
  // The system may give the same number to the next connection, and Watch would skip it if the old
  // entry were still here.
  g_serving->notifiers.erase(it);
}

// One request to the running copy; Answered only with a reply that parses.
InstanceAskResult Ask(const InstanceRequest& request, InstanceReply* reply) {
  std::string path = InstanceSocketPath();
  if (path.empty()) return InstanceAskResult::NoCopy;
  std::string line;
  InstanceAskResult result = InstanceAsk(path, FormatInstanceRequest(request), &line, kAskMs);
  if (result == InstanceAskResult::Answered && !ParseInstanceReply(line, reply)) return InstanceAskResult::Silent;
  return result;
}

PlatResult RemoteProc(PlatWindow, unsigned message, PlatWParam wParam, PlatLParam) {
  if (message == InstanceCommandMessage || message == InstanceCloseMessage) {
    InstanceRequest request;
    request.kind = InstanceRequestKind::Message;
    request.message = message;
    request.wParam = uint32_t(wParam);
    InstanceReply reply;
    (void)Ask(request, &reply);
  }
  return 0;
}

}  // namespace

std::string InstanceSocketPath() {
  std::string why;
  std::string folder = InstanceSocketFolder(&why);
  return folder.empty() ? std::string() : folder + "/tamrivel.socket";
}

void InstanceListen() {
  if (g_serving) return;
  std::string why;
  std::string folder = InstanceSocketFolder(&why);
  if (folder.empty()) {
    std::fprintf(stderr,
                 "tamrivel: no safe folder for the single-instance socket (%s); this copy "
                 "neither finds nor is found by another.\n",
                 why.c_str());
    return;
  }
  auto serving = std::make_unique<Serving>();
  InstanceListenResult result = InstanceServerListen(&serving->server, folder + "/tamrivel.socket");
  if (result == InstanceListenResult::OtherRuns) return;
  if (result == InstanceListenResult::Failed) {
    std::fprintf(stderr, "tamrivel: cannot listen on %s/tamrivel.socket; this copy runs on its own.\n",
                 folder.c_str());
    return;
  }
  g_serving = serving.release();
  g_serving->clock.start();
  g_serving->server.answer = Answer;
  // A second start is told of this copy's window, not of its absence, while
  // the settings load: it waits for the window.
  g_serving->server.ready = [] { return LocalMainWindow() != nullptr; };
  g_serving->server.closing = Forget;
  QObject::connect(&g_serving->heldTimer, &QTimer::timeout, [] {
    InstanceServerServeHeld(&g_serving->server);
    Watch();
  });
  QObject::connect(&g_serving->idleTimer, &QTimer::timeout, [] {
    InstanceServerDropIdle(&g_serving->server, g_serving->clock.elapsed());
    Watch();
  });
  Watch();
}

void InstanceStop() {
  if (!g_serving) return;
  g_serving->idleTimer.stop();
  g_serving->heldTimer.stop();
  InstanceServerClose(&g_serving->server);
  delete g_serving;
  g_serving = nullptr;
}

PlatWindow InstanceFindWindow(const char16_t* className, const char16_t* title) {
  // Only when this copy does not listen itself: then another one does.
  if (g_serving || !className || !title) return nullptr;
  InstanceRequest request;
  request.kind = InstanceRequestKind::Find;
  request.windowClass = QString::fromUtf16(className).toStdString();
  request.title = QString::fromUtf16(title).toStdString();
  InstanceReply reply = InstanceReply::NotFound;
  switch (Ask(request, &reply)) {
    case InstanceAskResult::NoCopy: return nullptr;
    case InstanceAskResult::Silent:
      // A copy listens and is busy or stuck: a second copy beside it would
      // write over its settings. It is asked to come forward, and this one ends.
      std::fprintf(stderr, "tamrivel: another copy of the reader runs but did not answer in time; this one ends.\n");
      return PlatMakeRemoteWindow(title, false, RemoteProc);
    case InstanceAskResult::Answered: break;
  }
  if (reply == InstanceReply::NotFound || reply == InstanceReply::Ok) return nullptr;
  return PlatMakeRemoteWindow(title, reply == InstanceReply::FoundInFront, RemoteProc);
}

void InstanceBringForward() {
  InstanceRequest request;
  request.kind = InstanceRequestKind::Forward;
  InstanceReply reply;
  (void)Ask(request, &reply);
}
