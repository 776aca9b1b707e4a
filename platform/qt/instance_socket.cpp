// The local socket through which a second start reaches the running reader.

#include "platform/qt/instance_socket.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/window_widgets.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/window_system.h"

namespace {

constexpr int kWaitMs = 2000;
constexpr qint64 kLongestLine = 1024;
constexpr unsigned kCloseMessage = 0x3FF;

QLocalServer* g_server = nullptr;

// A folder only this user can use, or "".
std::string PrivateFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (runtime && *runtime && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
    return runtime;
  }
  std::string folder = "/tmp/tamrivel-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
      (st.st_mode & 077) != 0) {
    return "";
  }
  return folder;
}

PlatWindow LocalMainWindow() {
  for (PlatWindow top : TopLevelWindows()) {
    if (top->kind == ControlKind::None && !top->remote) return top;
  }
  return nullptr;
}

bool InFront(PlatWindow window) {
  QWidget* widget = TopWidget(window);
  return widget && widget->isActiveWindow() && !RunningDialog();
}

QByteArray Answer(const QByteArray& line) {
  if (line.startsWith("FIND ")) {
    QList<QByteArray> parts = line.mid(5).split('\t');
    if (parts.size() != 2) return QByteArray();
    std::u16string cls = QString::fromUtf8(parts[0]).toStdU16String();
    std::u16string title = QString::fromUtf8(parts[1]).toStdU16String();
    for (PlatWindow top : TopLevelWindows()) {
      if (top->remote || top->windowClass->name != cls || top->title != title) continue;
      return InFront(top) ? "FOUND 1\n" : "FOUND 0\n";
    }
    return "NONE\n";
  }
  if (line.startsWith("MESSAGE ")) {
    QList<QByteArray> parts = line.mid(8).split(' ');
    if (parts.size() != 2) return QByteArray();
    bool okNumber = false, okParam = false;
    unsigned number = parts[0].toUInt(&okNumber);
    unsigned long long wParam = parts[1].toULongLong(&okParam);
    if (!okNumber || !okParam || (number != PlatWmCommand && number != kCloseMessage)) return QByteArray();
    PlatWindow main = LocalMainWindow();
    if (!main) return QByteArray();
    // The close must not wait for a menu the user left open.
    if (number == kCloseMessage) ClosePopups();
    PlatPostMessage(main, number, PlatWParam(wParam & 0xFFFFFFFF), 0);
    return "OK\n";
  }
  if (line == "FORWARD") {
    if (QWidget* widget = TopWidget(LocalMainWindow())) {
      widget->show();
      widget->raise();
      widget->activateWindow();
    }
    return "OK\n";
  }
  return QByteArray();
}

void Serve(QLocalSocket* peer) {
  while (peer->canReadLine()) {
    QByteArray line = peer->readLine(kLongestLine + 1);
    if (!line.endsWith('\n')) {
      peer->disconnectFromServer();
      return;
    }
    line.chop(1);
    QByteArray reply = Answer(line);
    if (!reply.isEmpty()) peer->write(reply);
  }
  // A line longer than any request is not one of ours.
  if (peer->bytesAvailable() > kLongestLine) peer->disconnectFromServer();
}

// One request to the running copy; its answer line, or "".
QByteArray Ask(const QByteArray& request) {
  std::string path = InstanceSocketPath();
  if (path.empty()) return QByteArray();
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(kWaitMs)) return QByteArray();
  socket.write(request + "\n");
  socket.waitForBytesWritten(kWaitMs);
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kWaitMs)) return QByteArray();
  }
  QByteArray line = socket.readLine(kLongestLine);
  return line.trimmed();
}

PlatResult RemoteProc(PlatWindow, unsigned message, PlatWParam wParam, PlatLParam) {
  if (message == PlatWmCommand || message == kCloseMessage) {
    Ask("MESSAGE " + QByteArray::number(message) + " " + QByteArray::number(qulonglong(wParam)));
  }
  return 0;
}

}  // namespace

std::string InstanceSocketPath() {
  std::string folder = PrivateFolder();
  return folder.empty() ? std::string() : folder + "/tamrivel.socket";
}

void InstanceListen() {
  std::string path = InstanceSocketPath();
  if (path.empty() || g_server) return;
  QString name = QString::fromStdString(path);
  {
    // Someone answers: another copy runs and keeps the socket.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) return;
  }
  QLocalServer::removeServer(name);
  g_server = new QLocalServer;
  g_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!g_server->listen(name)) {
    delete g_server;
    g_server = nullptr;
    return;
  }
  QObject::connect(g_server, &QLocalServer::newConnection, [] {
    while (QLocalSocket* peer = g_server->nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::readyRead, [peer] { Serve(peer); });
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
  });
}

void InstanceStop() {
  if (!g_server) return;
  g_server->close();
  delete g_server;
  g_server = nullptr;
}

PlatWindow InstanceFindWindow(const char16_t* className, const char16_t* title) {
  // Only when this copy does not listen itself: then another one does.
  if (g_server || !className || !title) return nullptr;
  QByteArray answer = Ask("FIND " + QString::fromUtf16(className).toUtf8() + "\t" +
                          QString::fromUtf16(title).toUtf8());
  if (!answer.startsWith("FOUND ")) return nullptr;
  return PlatMakeRemoteWindow(title, answer == "FOUND 1", RemoteProc);
}

void InstanceBringForward() { Ask("FORWARD"); }
