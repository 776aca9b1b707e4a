// Search Again over the whole shipped book with a pattern found nowhere: every
// lesson loaded, decompressed and searched, then "Not Found!". Its baseline,
// measured in the same run: decompressing the same ten lessons alone.
//
//   build/release/bench/bench_search_again

#include <benchmark/benchmark.h>

#include <cstring>

#include "content/content_resource.h"
#include "platform/testing.h"
#include "shell/reader_main.h"
#include "shell/reader_state.h"
#include "shell/search_again.h"

namespace {

constexpr int LessonCount = 10;
// Eight shins in a row: no word of the book has them.
constexpr const char* PatternFoundNowhere = "zzzzzzzz";
// The headless platform keeps every message box it shows; drop them now and then.
constexpr int BoxesKept = 1024;

void BM_DecompressAllLessons(benchmark::State& state) {
  PlatTestReset();
  for (auto _ : state) {
    for (int lesson = 1; lesson <= LessonCount; ++lesson) {
      LessonText* text = LoadLesson(lesson, nullptr);
      benchmark::DoNotOptimize(text);
      PlatFree(text);
    }
  }
}
BENCHMARK(BM_DecompressAllLessons)->Unit(benchmark::kMicrosecond);

void BM_SearchAgainFindsNothing(benchmark::State& state) {
  PlatTestReset();
  PlatWindow window = ReaderStart(nullptr, nullptr, PlatSwShowNormal);
  if (!window) {
    state.SkipWithError("the main window could not be made");
    return;
  }
  std::memset(Reader.stored.searchString, 0, sizeof Reader.stored.searchString);
  std::memcpy(Reader.stored.searchString, PatternFoundNowhere, std::strlen(PatternFoundNowhere));
  int shown = 0;
  for (auto _ : state) {
    if (SearchAgain(window) != 0) {
      state.SkipWithError("the pattern was found");
      break;
    }
    if (++shown == BoxesKept) {
      PlatTestResetMessageBoxes();
      shown = 0;
    }
  }
  PlatDestroyWindow(window);
  ReaderLoop();
}
BENCHMARK(BM_SearchAgainFindsNothing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
