/*
 * Creates the QApplication under a temporary Qt message handler. A fatal message during the
 * constructor ends the process there; others wait in a local list and go to the earlier handler,
 * or to standard error, once the constructor returns. Globals link the two functions because Qt
 * takes a plain function pointer.
 */
#include "platform/qt/open_display.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// What Qt said while it connected; shown after a successful start, dropped when
// the connection failed (its own lines then only repeat ours at length).
std::vector<std::pair<QtMsgType, std::string>>* g_held = nullptr;
QtMessageHandler g_previous = nullptr;

std::string DisplayName() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "(none)";
}

void HoldWhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", DisplayFailureLine());
    std::fflush(stderr);
    // _Exit ends the process before control returns to Qt, which would abort after a fatal
    // message.
    std::_Exit(1);
  }
  if (g_held) g_held->emplace_back(type, message.toStdString());
}

}  // namespace

const char* DisplayFailureLine() {
  // Static storage keeps the returned pointer valid until the next call rewrites the text.
  static std::string line;
  line = "tamrivel: cannot open display " + DisplayName() +
         "; run with --headless to render without a window";
  return line.c_str();
}

std::unique_ptr<QApplication> OpenDisplay(int* argc, char** argv) {
  std::vector<std::pair<QtMsgType, std::string>> held;
  g_held = &held;
  g_previous = qInstallMessageHandler(HoldWhileConnecting);
  auto app = std::make_unique<QApplication>(*argc, argv);
  qInstallMessageHandler(g_previous);
  g_held = nullptr;
  for (const auto& [type, text] : held) {
    QMessageLogContext context;
    if (g_previous) g_previous(type, context, QString::fromStdString(text));
    else std::fprintf(stderr, "%s\n", text.c_str());
  }
  return app;
}
