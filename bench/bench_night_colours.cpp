// Page Down and a lesson step on a 1920 x 1080 window in night colours,
// against the same in day colours in the same run and on the same window:
// each iteration turns night colours off, times ten steps, turns them on and
// times ten more (the switches, which draw the panes anew, are left out).
// `night_vs_day` is the ratio of the two times: what drawing in the night
// palette adds to the reader's own painting.
//
//   build/release/bench/bench_night_colours

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"
#include "shell/navigation.h"
#include "shell/reader_main.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"

namespace {

using Clock = std::chrono::steady_clock;
// Steps timed in a row in each palette, between the switches.
constexpr int kStepsEach = 10;

enum class Colours { Day, Night };

// The window in those colours, its panes drawn anew and every message handled.
void InColours(Colours colours) {
  const bool night = Reader.stored.nightColours != 0;
  if (night != (colours == Colours::Night)) PlatTestCommand(CmdNightColours);
  PlatTestPump();
}

// Down and back up: every key scrolls a whole page, wherever the lesson ends.
void PageKey(PlatWindow, bool& down) {
  PlatTestKey(down ? PlatVkNext : PlatVkPrior);
  down = !down;
  PlatTestPump();
}

void LessonStep(PlatWindow window, bool&) {
  benchmark::DoNotOptimize(NextLesson(window));
  PlatTestPump();
}

void DayAgainstNight(benchmark::State& state, void (*step)(PlatWindow, bool&)) {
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
  Clock::duration day{}, night{};
  bool down = true;
  for (auto _ : state) {
    InColours(Colours::Day);
    auto start = Clock::now();
    for (int i = 0; i < kStepsEach; ++i) step(window, down);
    day += Clock::now() - start;
    InColours(Colours::Night);
    start = Clock::now();
    for (int i = 0; i < kStepsEach; ++i) step(window, down);
    night += Clock::now() - start;
  }
  const double steps = double(state.iterations()) * kStepsEach;
  state.counters["day_us"] = std::chrono::duration<double, std::micro>(day).count() / steps;
  state.counters["night_us"] = std::chrono::duration<double, std::micro>(night).count() / steps;
  state.counters["night_vs_day"] = double(night.count()) / double(day.count());
  PlatDestroyWindow(window);
  ReaderLoop();
}
BENCHMARK_CAPTURE(DayAgainstNight, PageDown/1920x1080, PageKey)->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(DayAgainstNight, LessonStep/1920x1080, LessonStep)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
