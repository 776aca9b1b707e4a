// A lesson step on the headless platform (NextLesson: load and decompress both
// lessons, lay both out, paint both panes and the band, update the scroll bars),
// against its baseline measured in the same iterations: decompressing the same
// two lessons alone. Three cases: the shipped book at the default size and at
// 1920 x 1080, and every lesson replaced by 64 KB of the book's own text at
// 1920 x 1080. `step_vs_decompress` is the ratio of the two times. Each case
// runs twice, with the vowel points where the font's anchors put them and
// centred as before (Anchors/Centred): compare their step_us.
//
//   build/release/bench/bench_shell

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/real_text.h"
#include "bench/reader_window.h"
#include "bench/shown_lessons.h"
#include "content/content_resource.h"
#include "platform/raster/mark_table.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/navigation.h"
#include "shell/reader_state.h"
#include "tools/bookc/compressor.h"

namespace {

void PutBigEndian16(std::vector<uint8_t>& out, size_t value) {
  out.push_back(uint8_t(value >> 8));
  out.push_back(uint8_t(value));
}

// Lesson n's resource holds `text` (records, final 0 and padding), packed as
// the book compiler packs it.
void InstallLesson(int n, std::vector<uint8_t> text) {
  text.resize(text.size() - LessonPaddingBytes);
  const std::vector<uint8_t> packed = bookc::CompressOptimal(text.data(), text.size());
  std::vector<uint8_t> resource;
  PutBigEndian16(resource, packed.size() + BlockHeaderSize);
  PutBigEndian16(resource, 0);
  PutBigEndian16(resource, 0);
  PutBigEndian16(resource, packed.size());
  PutBigEndian16(resource, text.size());
  resource.insert(resource.end(), packed.begin(), packed.end());
  PlatTestSetResource(PlatResRawData, ContentResourceBase + n, resource.data(),
                      uint32_t(resource.size()));
}

struct Case {
  int32_t width, height;
  bool largeLessons;  // every lesson 64 KB of the book's text, each from another start
  RasterAnchors anchors = RasterAnchors::Used;
};

void LessonStep(benchmark::State& state, Case c) {
  PlatTestReset();
  RasterUseAnchors(c.anchors);
  if (c.largeLessons) {
    std::vector<std::vector<uint8_t>> texts;
    for (int n = 1; n <= 10; ++n) texts.push_back(RealTextLesson(n));
    for (int n = 1; n <= 10; ++n) InstallLesson(n, texts[size_t(n - 1)]);
  }
  PlatHeadlessSetWindowSize(c.width, c.height);
  PlatWindow window = StartReaderWindow(state);
  if (!window) return;
  using Clock = std::chrono::steady_clock;
  Clock::duration step{}, decompress{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(NextLesson(window));
    const auto stepped = Clock::now();
    // The lessons the step has just loaded, decompressed again alone.
    DecompressShownLessons();
    step += stepped - start;
    decompress += Clock::now() - stepped;
  }
  const double steps = double(state.iterations());
  state.counters["step_us"] = std::chrono::duration<double, std::micro>(step).count() / steps;
  state.counters["decompress_us"] = std::chrono::duration<double, std::micro>(decompress).count() / steps;
  state.counters["step_vs_decompress"] = double(step.count()) / double(decompress.count());
  CloseReaderWindow(window);
  RasterUseAnchors(RasterAnchors::Used);
}
BENCHMARK_CAPTURE(LessonStep, Book/240x294, Case{240, 294, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LessonStep, Book/240x294/Centred, Case{240, 294, false, RasterAnchors::Ignored})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LessonStep, Book/1920x1080, Case{1920, 1080, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LessonStep, Book/1920x1080/Centred, Case{1920, 1080, false, RasterAnchors::Ignored})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LessonStep, Lessons64K/1920x1080, Case{1920, 1080, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LessonStep, Lessons64K/1920x1080/Centred, Case{1920, 1080, true, RasterAnchors::Ignored})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
