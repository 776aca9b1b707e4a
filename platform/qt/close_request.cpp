#include "platform/qt/close_request.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

class CloseFilter : public QAbstractNativeEventFilter {
 public:
  CloseFilter(xcb_connection_t* connection, QWidget* (*mainWindow)(), void (*close)())
      : protocols_(Atom(connection, "WM_PROTOCOLS")),
        deleteWindow_(Atom(connection, "WM_DELETE_WINDOW")),
        mainWindow_(mainWindow),
        close_(close) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    auto* client = static_cast<xcb_client_message_event_t*>(message);
    if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_) return false;
    QWidget* main = mainWindow_();
    if (!main || !main->isWindow() || client->window != xcb_window_t(main->winId())) return false;
    close_();
    return true;
  }

 private:
  xcb_atom_t protocols_, deleteWindow_;
  QWidget* (*mainWindow_)();
  void (*close_)();
};

// Ctrl+Q in any of the reader's windows but the main one, whose keys are the
// reader's own (its key table has Ctrl+Q as Exit).
class QuitKeyFilter : public QObject {
 public:
  QuitKeyFilter(QWidget* (*mainWindow)(), void (*close)()) : mainWindow_(mainWindow), close_(close) {}

  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Q || key->modifiers() != Qt::ControlModifier) return false;
    auto* widget = qobject_cast<QWidget*>(target);
    QWidget* main = mainWindow_();
    if (!widget || !main || widget->window() == main) return false;
    close_();
    return true;
  }

 private:
  QWidget* (*mainWindow_)();
  void (*close_)();
};

std::unique_ptr<CloseFilter> g_filter;
std::unique_ptr<QuitKeyFilter> g_keys;

}  // namespace

void InstallCloseRequests(QWidget* (*mainWindow)(), void (*close)()) {
  if (!qGuiApp || g_keys) return;
  g_keys = std::make_unique<QuitKeyFilter>(mainWindow, close);
  qGuiApp->installEventFilter(g_keys.get());
  auto* x11 = qGuiApp->platformName() == QStringLiteral("xcb")
                  ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                  : nullptr;
  if (x11 && x11->connection()) {
    g_filter = std::make_unique<CloseFilter>(x11->connection(), mainWindow, close);
    qGuiApp->installNativeEventFilter(g_filter.get());
  }
}

void RemoveCloseRequests() {
  if (qGuiApp && g_filter) qGuiApp->removeNativeEventFilter(g_filter.get());
  if (qGuiApp && g_keys) qGuiApp->removeEventFilter(g_keys.get());
  g_filter.reset();
  g_keys.reset();
}
