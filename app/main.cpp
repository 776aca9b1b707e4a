// The `tamrivel` executable: chooses the backend (Qt on a display, else
// headless), applies the command line, and runs the reader.

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "settings/app_state.h"
#include "shell/reader_main.h"
#if READER_HAVE_QT
#include "platform/qt/qt_front_end.h"
#endif

namespace {

constexpr int kExitCommand = 40005;
const auto g_start = std::chrono::steady_clock::now();

void PrintStartupTime() {
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start).count();
  std::printf("startup-time: %.1f ms\n", ms);
  std::fflush(stdout);
}

void Deliver(const InputAction& a) {
  switch (a.kind) {
    case InputAction::Key: PlatTestKey(unsigned(a.a)); break;
    case InputAction::Command: PlatTestCommand(a.a); break;
    case InputAction::Tap: PlatTestTap(a.a, a.b); break;
    case InputAction::Size: PlatTestResize(a.a, a.b); break;
    case InputAction::Scroll: {
      std::vector<PlatWindow> bars = PlatTestScrollBars(AppState.MainWindow);
      if (!bars.empty()) PlatTestScroll(a.lowerBar ? bars.back() : bars.front(), unsigned(a.a), a.b);
      break;
    }
  }
}

// A screenshot goes to a regular file, new or old; anything else at the path (a
// FIFO, a device, a folder) is refused before the run, never opened.
bool ScreenshotTargetUsable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

bool WantQt(const CommandLine& options) {
#if READER_HAVE_QT
  if (options.headless) return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
#else
  (void)options;
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine options;
  std::string error;
  if (!ParseCommandLine(argc, argv, &options, &error)) {
    std::fprintf(stderr, "tamrivel: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("tamrivel 1.84a");
    return 0;
  }
  if (!options.screenshot.empty() && !ScreenshotTargetUsable(options.screenshot)) {
    std::fprintf(stderr, "tamrivel: --screenshot %s: not a regular file\n", options.screenshot.c_str());
    return 2;
  }
  if (!options.configFolder.empty()) PlatStoreSetLocation(options.configFolder.c_str());
  PlatHeadlessSetWindowSize(options.width, options.height);

  bool qt = false;
#if READER_HAVE_QT
  if (WantQt(options)) {
    qt = QtFrontEndStart(&argc, argv);
    if (!qt) std::fprintf(stderr, "tamrivel: no display could be opened; running headless\n");
    if (qt && options.startupTime) {
      QtFrontEndOnFirstFrame([] {
        PrintStartupTime();
        PlatPostMessage(AppState.MainWindow, PlatWmCommand, kExitCommand, 0);
      });
    }
  }
#else
  (void)WantQt;
#endif

  // Scripted inputs run inside the reader's loop, each when the queue is empty,
  // so the first runs after start-up has shown and painted the window.
  if (!qt && options.startupTime) PlatTestScript(PrintStartupTime);
  for (const InputAction& action : options.actions) PlatTestScript([action] { Deliver(action); });
  bool screenshot = !options.screenshot.empty();
#if READER_HAVE_QT
  // On the screen the picture is taken of the real window, when it closes.
  if (qt && screenshot) {
    QtFrontEndScreenshotAtClose(options.screenshot.c_str());
    screenshot = false;
  }
#endif
  if (screenshot) {
    std::string path = options.screenshot;
    PlatTestScript([path] {
      if (!PlatTestWritePng(AppState.MainWindow, path.c_str())) {
        std::fprintf(stderr, "tamrivel: could not write %s\n", path.c_str());
      }
    });
  }
  // Inputs and screenshots end through Exit, which saves the state; so does a
  // headless run, which has nothing more to wait for.
  if (!options.actions.empty() || screenshot || !qt) {
    PlatTestScript([] { PlatTestCommand(kExitCommand); });
  }
  int code = ReaderMain(nullptr, options.readerArguments.c_str(), PlatSwShowNormal);
#if READER_HAVE_QT
  if (qt) QtFrontEndStop();
#endif
  return code;
}
