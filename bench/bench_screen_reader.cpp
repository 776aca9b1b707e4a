// What a chapter step costs with and without a screen reader listening, on the
// headless platform as a desktop (both panes shown, the active one framed):
//
// - NoScreenReader: NextLesson against the same step without what the reader
//   does for a screen reader and for the keyboard's pane, timed alone in the
//   same iterations (the call that tells a screen reader, TellScreenReader,
//   which returns at once while none listens, and the focus frames of both
//   panes). `step_vs_without` is the step's time over the step's time less
//   theirs: what the step costs against the step before them.
// - Both cases: the step against decompressing the same two lessons alone
//   (`step_vs_decompress`, as bench_shell), so that the two cases compare.
//
//   build/release/bench/bench_screen_reader

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/reader_window.h"
#include "bench/shown_lessons.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/navigation.h"
#include "shell/reader_state.h"
#include "shell/screen_reader.h"
#include "view/focus_frame.h"

namespace {

enum class Listening { No, Yes };

struct Case {
  int32_t width, height;
  Listening listening;
};

void ChapterStep(benchmark::State& state, Case c) {
  PlatTestReset();
  PlatHeadlessSetDesktop(true);
  PlatHeadlessSetScreenReader(c.listening == Listening::Yes);
  PlatHeadlessSetWindowSize(c.width, c.height);
  PlatWindow window = StartReaderWindow(state);
  if (!window) return;
  using Clock = std::chrono::steady_clock;
  Clock::duration step{}, hooks{}, decompress{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(NextLesson(window));
    const auto stepped = Clock::now();
    // What the step does for a screen reader and the keyboard's pane, again.
    TellScreenReader();
    if (Reader.panes.upper) PaintFocusFrame(*Reader.panes.upper);
    if (Reader.panes.lower) PaintFocusFrame(*Reader.panes.lower);
    const auto hooked = Clock::now();
    DecompressShownLessons();
    step += stepped - start;
    hooks += hooked - stepped;
    decompress += Clock::now() - hooked;
  }
  const double steps = double(state.iterations());
  auto us = [steps](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / steps; };
  state.counters["step_us"] = us(step);
  state.counters["hooks_us"] = us(hooks);
  state.counters["step_vs_without"] = double(step.count()) / double((step - hooks).count());
  state.counters["step_vs_decompress"] = double(step.count()) / double(decompress.count());
  CloseReaderWindow(window);
  PlatHeadlessSetScreenReader(false);
  PlatHeadlessSetDesktop(false);
}
BENCHMARK_CAPTURE(ChapterStep, NoScreenReader/480x640, Case{480, 640, Listening::No})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ChapterStep, NoScreenReader/1920x1080, Case{1920, 1080, Listening::No})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ChapterStep, ScreenReaderListening/480x640, Case{480, 640, Listening::Yes})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ChapterStep, ScreenReaderListening/1920x1080, Case{1920, 1080, Listening::Yes})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
