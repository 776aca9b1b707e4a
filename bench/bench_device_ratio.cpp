// Page Down and a lesson step on a 1920 x 1080 window at a device pixel ratio
// of 2 (3840 x 2160 device pixels), against the same at ratio 1 in the same
// run and on the same window: each iteration switches the window to ratio 1,
// times the step, switches it to ratio 2 and times it again (the switches,
// which draw the panes anew, are left out). `ratio2_vs_ratio1` is the ratio
// of the two times: four times the pixels to fill and to draw glyphs in.
//
//   build/release/bench/bench_device_ratio

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"
#include "settings/registry_settings.h"
#include "shell/navigation.h"
#include "shell/reader_main.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window at that ratio, its panes drawn anew and every message handled.
void AtRatio(PlatWindow window, double ratio) {
  SetPixelRatio(window, ratio);
  PlatUpdateWindow(window);
  PlatTestPump();
}

// Down and back up: every key scrolls a whole page, wherever the lesson ends.
void PageKey(PlatWindow, bool& down) {
  PlatTestKey(down ? PlatVkNext : PlatVkPrior);
  down = !down;
  PlatTestPump();
}

void LessonStep(PlatWindow window, bool&) { benchmark::DoNotOptimize(NextLesson(window)); }

void AtBothRatios(benchmark::State& state, void (*step)(PlatWindow, bool&)) {
  PlatTestReset();
  PlatHeadlessSetWindowSize(1920, 1080);
  // A stored reading font, so that no first-run font dialog waits for a person.
  WriteSettingString(u"FontName", u"David CLM");
  PlatWindow window = ReaderStart(nullptr, nullptr, PlatSwShowNormal);
  if (!window) {
    state.SkipWithError("the main window could not be made");
    return;
  }
  PlatTestPump();
  Clock::duration one{}, two{};
  bool down = true;
  for (auto _ : state) {
    AtRatio(window, 1.0);
    auto start = Clock::now();
    step(window, down);
    one += Clock::now() - start;
    AtRatio(window, 2.0);
    start = Clock::now();
    step(window, down);
    two += Clock::now() - start;
  }
  const double steps = double(state.iterations());
  state.counters["ratio1_us"] = std::chrono::duration<double, std::micro>(one).count() / steps;
  state.counters["ratio2_us"] = std::chrono::duration<double, std::micro>(two).count() / steps;
  state.counters["ratio2_vs_ratio1"] = double(two.count()) / double(one.count());
  PlatDestroyWindow(window);
  ReaderLoop();
}
BENCHMARK_CAPTURE(AtBothRatios, PageDown/1920x1080, PageKey)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(AtBothRatios, LessonStep/1920x1080, LessonStep)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
