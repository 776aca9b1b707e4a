// Page Down and a lesson step on a 1920 x 1080 window at a device pixel ratio
// of 2 (3840 x 2160 device pixels), against the same at ratio 1 in the same
// run and on the same window: each iteration switches the window to ratio 1,
// times the step, switches it to ratio 2 and times it again (the switches,
// which draw the panes anew, are left out). `ratio2_vs_ratio1` is the ratio
// of the two times: four times the pixels to fill and to draw glyphs in.
//
//   build/release/bench/bench_device_ratio

#include <benchmark/benchmark.h>

#include "bench/two_ways.h"
#include "platform/testing.h"
#include "platform/window_system/window_system.h"
#include "shell/navigation.h"

namespace {

// The window at that ratio, its panes drawn anew and every message handled.
void AtRatio(PlatWindow window, double ratio) {
  SetPixelRatio(window, ratio);
  PlatUpdateWindow(window);
  PlatTestPump();
}

void LessonStep(PlatWindow window, bool&) { benchmark::DoNotOptimize(NextLesson(window)); }

void AtBothRatios(benchmark::State& state, BenchStep step) {
  PlatWindow window = StartStoredFontWindow(state, 1920, 1080);
  if (!window) return;
  const TwoWayTimes t = TimeTwoWays(
      state, window, step, 1, [window] { AtRatio(window, 1.0); }, [window] { AtRatio(window, 2.0); });
  state.counters["ratio1_us"] = t.firstUs;
  state.counters["ratio2_us"] = t.secondUs;
  state.counters["ratio2_vs_ratio1"] = t.secondVsFirst;
  CloseReaderWindow(window);
}
BENCHMARK_CAPTURE(AtBothRatios, PageDown/1920x1080, PageKey)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(AtBothRatios, LessonStep/1920x1080, LessonStep)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
