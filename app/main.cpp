// The `tamrivel` executable: chooses the backend (Qt on a display, else
// headless), applies the command line, and runs the reader.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/version.h"
#include "platform/common/address_space.h"
#include "platform/common/out_of_memory.h"
#include "platform/platform.h"
#include "platform/qt/qt_front_end.h"
#include "platform/window_system/headless.h"
#include "shell/reader_main.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"

namespace {

// A client size that suits reading on a desktop screen; headless runs keep the
// device's size, which tests and screenshots expect.
constexpr int32_t kDesktopWidth = 480, kDesktopHeight = 640;
bool g_screenshotFailed = false;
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
    case InputAction::Type: PlatTestType(a.text.c_str()); break;
    case InputAction::Pick: PlatTestPick(a.a, a.b); break;
    case InputAction::Click: PlatTestClick(a.a); break;
    case InputAction::Wait: PlatTestWait(a.a); break;
    case InputAction::Scroll: {
      std::vector<PlatWindow> bars = PlatTestScrollBars(Reader.windows.main);
      if (!bars.empty()) PlatTestScroll(a.lowerBar ? bars.back() : bars.front(), unsigned(a.a), a.b);
      break;
    }
  }
}

bool WantQt(const CommandLine& options) {
  if (options.headless) return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  // Memory running out where nothing catches it ends with a line, not a raw abort.
  EndRunOnUncaughtErrors();
  FitHeapsToAddressLimit();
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
    std::puts("tamrivel " TAMRIVEL_VERSION);
    return 0;
  }
  if (!CheckOutputPaths(options, &error)) {
    std::fprintf(stderr, "tamrivel: %s\n", error.c_str());
    return 2;
  }
  if (!options.configFolder.empty()) PlatStoreSetLocation(options.configFolder.c_str());

  bool qt = WantQt(options);
  // Without a screen the window has the device's size: the desktop's stays stored.
  if (!qt) WindowSizeStore = WindowSizeStoring::LeftAsFound;
  if (options.sizeGiven) PlatHeadlessRequireWindowSize(options.width, options.height);
  else if (qt) PlatHeadlessSetWindowSize(kDesktopWidth, kDesktopHeight);
  else PlatHeadlessSetWindowSize(options.width, options.height);
  // Qt and fontconfig fault or hang where memory runs out under them: a start
  // without room for them ends here, before they run, with nothing written.
  if (!RoomToStart(qt ? StartKind::Window : StartKind::Headless)) {
    std::fputs("tamrivel: There is not enough memory, aborting\n", stderr);
    return 1;
  }
  if (qt) {
    // A display that cannot be opened ends the program here, with a message.
    QtFrontEndStart(&argc, argv);
    if (options.startupTime) {
      QtFrontEndOnFirstFrame([] {
        PrintStartupTime();
        PlatPostMessage(Reader.windows.main, PlatWmCommand, CmdExit, 0);
      });
    }
  }

  // Scripted inputs run inside the reader's loop, each when the queue is empty,
  // so the first runs after start-up has shown and painted the window. Message
  // boxes wait for them, as a person would answer them.
  PlatHeadlessHoldMessageBoxes(true);
  if (!qt && options.startupTime) PlatTestScript(PrintStartupTime);
  for (const InputAction& action : options.actions) PlatTestScript([action] { Deliver(action); });
  bool screenshot = !options.screenshot.empty();
  // On the screen the picture is taken of the real window, when it closes.
  if (qt && screenshot) {
    QtFrontEndScreenshotAtClose(options.screenshot.c_str());
    screenshot = false;
  }
  if (screenshot) {
    std::string path = options.screenshot;
    PlatTestScript([path] {
      // The main window as the screen shows it: a dialog or message box the
      // inputs left open is drawn over it where the platform put it.
      if (!PlatTestWritePng(Reader.windows.main, path.c_str())) {
        std::fprintf(stderr, "tamrivel: could not write %s\n", path.c_str());
        g_screenshotFailed = true;
      }
    });
  }
  // Inputs and screenshots end through Exit, which saves the state; so does a
  // headless run, which has nothing more to wait for.
  if (!options.actions.empty() || screenshot || !qt) {
    PlatTestScript([] { PlatTestEndRun(Reader.windows.main, CmdExit); });
  }
  int code = ReaderMain(nullptr, options.readerArguments.c_str(), PlatSwShowNormal);
  if (qt) {
    g_screenshotFailed = g_screenshotFailed || !QtFrontEndScreenshotWritten();
    QtFrontEndStop();
  }
  return code != 0 ? code : g_screenshotFailed ? 1 : 0;
}
