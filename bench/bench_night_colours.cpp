// Page Down and a lesson step on a 1920 x 1080 window in night colours,
// against the same in day colours in the same run and on the same window:
// each iteration turns night colours off, times ten steps, turns them on and
// times ten more (the switches, which draw the panes anew, are left out).
// `night_vs_day` is the ratio of the two times: what drawing in the night
// palette adds to the reader's own painting.
//
//   build/release/bench/bench_night_colours

#include <benchmark/benchmark.h>

#include "bench/two_ways.h"
#include "platform/testing.h"
#include "shell/navigation.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"

namespace {

// Steps timed in a row in each palette, between the switches.
constexpr int kStepsEach = 10;

enum class Colours { Day, Night };

// The window in those colours, its panes drawn anew and every message handled.
void InColours(Colours colours) {
  const bool night = Reader.stored.nightColours != 0;
  if (night != (colours == Colours::Night)) PlatTestCommand(CmdNightColours);
  PlatTestPump();
}

void LessonStep(PlatWindow window, bool&) {
  benchmark::DoNotOptimize(NextLesson(window));
  PlatTestPump();
}

void DayAgainstNight(benchmark::State& state, BenchStep step) {
  PlatWindow window = StartStoredFontWindow(state, 1920, 1080);
  if (!window) return;
  const TwoWayTimes t = TimeTwoWays(
      state, window, step, kStepsEach, [] { InColours(Colours::Day); }, [] { InColours(Colours::Night); });
  state.counters["day_us"] = t.firstUs;
  state.counters["night_us"] = t.secondUs;
  state.counters["night_vs_day"] = t.secondVsFirst;
  CloseReaderWindow(window);
}
BENCHMARK_CAPTURE(DayAgainstNight, PageDown/1920x1080, PageKey)->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(DayAgainstNight, LessonStep/1920x1080, LessonStep)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
