// A chapter step on the headless platform (NextChapter: load and decompress both
// lessons, lay both out, paint both panes and the band, update the scroll bars),
// against its baseline measured in the same run: decompressing the same two
// lessons alone.
//
//   build/release/bench/bench_shell

#include <benchmark/benchmark.h>

#include "content/content_resource.h"
#include "platform/testing.h"
#include "shell/navigation.h"
#include "shell/reader_main.h"
#include "state/app_state.h"

namespace {

// The reader started on the headless platform, with a settings store of its own.
PlatWindow StartReader() {
  PlatTestReset();
  return ReaderStart(nullptr, nullptr, PlatSwShowNormal);
}

void BM_DecompressChapter(benchmark::State& state) {
  PlatTestReset();
  int lesson = 1;
  for (auto _ : state) {
    LessonText* upper = LoadLesson(lesson, nullptr);
    LessonText* lower = LoadLesson(lesson + 1, nullptr);
    benchmark::DoNotOptimize(upper);
    benchmark::DoNotOptimize(lower);
    PlatFree(upper);
    PlatFree(lower);
    lesson = lesson >= 9 ? 1 : lesson + 2;
  }
}
BENCHMARK(BM_DecompressChapter)->Unit(benchmark::kMicrosecond);

void BM_NextChapter(benchmark::State& state) {
  PlatWindow window = StartReader();
  if (!window) {
    state.SkipWithError("the main window could not be made");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(NextChapter(window));
  }
  PlatDestroyWindow(window);
  ReaderLoop();
}
BENCHMARK(BM_NextChapter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
