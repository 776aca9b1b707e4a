// Page Down in the Qt window at 1920 x 1080, on Qt's offscreen platform: keys
// in, frames out. Each key is timed in two parts in the same run: the reader's
// own work (the key handled, the panes drawn on its surface) and the front
// end's (the changed rectangle handed to Qt, Qt's paint into its backing
// store). The counters give both per key and the whole against the reader's
// part alone.
//
//   build/release/bench/bench_qt_paint

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <QCoreApplication>
#include <string>

#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"
#include "platform/testing.h"
#include "settings/registry_settings.h"
#include "shell/reader_main.h"

namespace {

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The Qt front end with its wait taken out: messages are handled and nothing
// is shown, which is the reader's own part of a key.
PlatFrontEnd g_handleOnly;
bool NoWait() { return false; }

void PageDownInTheQtWindow(benchmark::State& state) {
  char runtime[] = "/tmp/tamrivel-bench-XXXXXX";
  if (!mkdtemp(runtime) || !QtTestStartOffscreen(runtime)) {
    state.SkipWithError("Qt could not start");
    return;
  }
  const PlatFrontEnd* qt = PlatCurrentFrontEnd();
  g_handleOnly = *qt;
  g_handleOnly.waitForInput = NoWait;
  PlatTestReset();
  PlatHeadlessSetWindowSize(1920, 1080);
  // A stored reading font, so that no first-run font dialog waits for a person.
  WriteSettingString(u"FontName", u"David CLM");
  PlatWindow main = ReaderStart(nullptr, nullptr, PlatSwShowNormal);
  if (!main) {
    state.SkipWithError("the main window could not be made");
    return;
  }
  QtTestSettle();
  double reader = 0, shown = 0;
  bool down = true;
  for (auto _ : state) {
    // Down and back up: every key scrolls a whole page, wherever the lesson ends.
    PlatTestKey(down ? PlatVkNext : PlatVkPrior);
    down = !down;
    const double start = CpuSeconds();
    PlatSetFrontEnd(&g_handleOnly);
    PlatTestPump();
    PlatSetFrontEnd(qt);
    const double handled = CpuSeconds();
    QtTestSettle();
    const double painted = CpuSeconds();
    reader += handled - start;
    shown += painted - handled;
  }
  const double keys = double(state.iterations());
  state.counters["reader_us"] = reader / keys * 1e6;
  state.counters["front_end_us"] = shown / keys * 1e6;
  state.counters["whole_vs_reader"] = (reader + shown) / reader;
  PlatDestroyWindow(main);
  QtTestSettle();
  QtFrontEndStop();
  std::string remove = std::string("rm -rf '") + runtime + "'";
  if (std::system(remove.c_str()) != 0) state.SkipWithError("the socket folder stayed");
}
BENCHMARK(PageDownInTheQtWindow)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
