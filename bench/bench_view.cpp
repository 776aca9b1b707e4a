// The text view's layout and painting, against a bare loop that sums the width
// table over the same characters in the same run.
//
//   LayoutLesson/Largest/MeasureFit  the largest shipped lesson as stored
//   LayoutLesson/Generated/...       a generated lesson of 65,535 bytes, its
//                                    records plain (MeasureFit) or stored
//                                    reversed (the width table)
//   PaintTextView/FullPane           a full 240 x 268 pane of the largest lesson
//   PaintPoints/<face>/<pane>        a full pane painted with the points where
//                                    the font's anchors put them and, in the
//                                    same iterations, centred as before;
//                                    `anchors_vs_centred` is their ratio
//   WidthTableSum/...                the baseline
//   LayOutAgainstTheLoop/...         each shipped lesson, and 64 KB of the
//                                    book's own text: LayoutLesson and the
//                                    bare loop timed in turn in each iteration;
//                                    `layout_vs_loop` is their ratio
// Items are characters: compare the items per second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "platform/raster/mark_table.h"
#include "platform/raster/surface.h"
#include "state/reader_types.h"
#include "view/line_layout.h"
#include "view/paint.h"
#include "view/text_view.h"
#include "bench/real_text.h"

namespace {

constexpr int32_t PaneWidth = 240, PaneHeight = 268;

struct Lesson {
  std::vector<uint8_t> bytes;  // records, final 0, padding
  int64_t characters = 0;      // text bytes of all records
};

int64_t CountCharacters(const uint8_t* text) {
  int64_t n = 0;
  uint32_t at = 0;
  LessonRecord r;
  while (NextLessonRecord(text, &at, &r)) n += r.textLength;
  return n;
}

Lesson LargestShippedLesson() {
  Lesson best;
  for (int n = 1; n <= 10; ++n) {
    LoadError error = LoadOk;
    LessonText* text = LoadLesson(n, &error);
    if (!text) continue;
    uint32_t at = 0;
    LessonRecord r;
    while (NextLessonRecord(text, &at, &r)) {}
    if (at + 1 > best.bytes.size()) {
      best.bytes.assign(text, text + at + 1 + LessonPaddingBytes);
      best.characters = CountCharacters(text);
    }
    PlatFree(text);
  }
  return best;
}

// Paragraphs of pointed Hebrew words, a blank line after every fourth, up to
// exactly 65,535 bytes with the final 0.
Lesson GeneratedLesson(uint8_t style) {
  Lesson lesson;
  std::vector<uint8_t>& b = lesson.bytes;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  int record = 0;
  while (b.size() < 65535 - 600) {
    b.push_back(uint8_t(style | (record % 4 == 3 ? 0x80 : 0)));
    b.push_back(record % 5 == 0 ? 0x42 : 0x00);
    const size_t length = 200 + next(300);
    const size_t start = b.size();
    while (b.size() - start < length) {
      const size_t word = 2 + next(6);
      for (size_t i = 0; i < word; ++i) {
        if (next(3) == 0) b.push_back(uint8_t(21 + next(11)));  // a point before its letter
        b.push_back(uint8_t(97 + next(27)));
      }
      b.push_back(next(9) == 0 ? '-' : ' ');
    }
    b.push_back(0);
    ++record;
  }
  // Fill up to 65,534 bytes of records with one last record, then the final 0.
  b.push_back(style);
  b.push_back(0);
  while (b.size() < 65535 - 2) b.push_back(b.size() % 6 == 0 ? ' ' : uint8_t(97 + b.size() % 27));
  b.push_back(0);
  b.push_back(0);
  lesson.characters = CountCharacters(b.data());
  b.insert(b.end(), LessonPaddingBytes, 0);
  return lesson;
}

// The font the panes of the benchmark being run are made with.
FontSpec PaneFont = {};

void UseFont(const char16_t* face, int32_t size) {
  PaneFont = {};
  std::u16string(face).copy(PaneFont.FaceName, 31);
  PaneFont.Size = size;
  PaneFont.CodeBase = CodeBaseUnicode;
}

struct Pane {
  PlatSurface surface = nullptr;
  TextView* view = nullptr;
  explicit Pane(int32_t width = PaneWidth, int32_t height = PaneHeight) {
    surface = RasterCreateSurface(width, height);
    const PlatRect rect = {0, 0, width, height};
    view = CreateTextView(surface, &rect, PaneFont, UnicodeReading, 100);
  }
  ~Pane() {
    if (view) view->Text = nullptr;  // the lesson belongs to the benchmark
    DestroyTextView(view, FreeRecord::Yes);
    PlatDeleteSurface(surface);
  }
};

void LayOut(benchmark::State& state, Lesson lesson) {
  UseFont(u"David CLM", 16);
  if (lesson.bytes.empty()) {
    state.SkipWithError("no lesson");
    return;
  }
  Pane pane;
  for (auto _ : state) {
    int result = LayoutLesson(pane.view, lesson.bytes.data(), TakeText::No);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * lesson.characters);
  state.counters["lines"] = pane.view->LineCount;
}

// The same characters summed through the width table of the plain font.
void SumWidths(benchmark::State& state, Lesson lesson) {
  UseFont(u"David CLM", 16);
  Pane pane;
  PlatFont kept = SelectStyleFont(pane.view, KeyPlain);
  const uint16_t* table = pane.view->WidthTable;
  PlatSelectFont(pane.surface, kept);
  if (!table || lesson.bytes.empty()) {
    state.SkipWithError("no width table");
    return;
  }
  for (auto _ : state) {
    uint32_t sum = 0;
    uint32_t at = 0;
    LessonRecord r;
    while (NextLessonRecord(lesson.bytes.data(), &at, &r)) {
      for (uint32_t i = 0; i < r.textLength; ++i) {
        const uint8_t c = r.text[i];
        if (c >= 16 && c <= 127) sum += table[c - 16];
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * lesson.characters);
}

void PaintFullPane(benchmark::State& state) {
  UseFont(u"David CLM", 16);
  Lesson lesson = LargestShippedLesson();
  if (lesson.bytes.empty()) {
    state.SkipWithError("no lesson");
    return;
  }
  Pane pane;
  LayoutLesson(pane.view, lesson.bytes.data(), TakeText::No);
  int64_t painted = 0;
  for (auto _ : state) {
    int result = PaintTextView(pane.view, Erase::Yes);
    benchmark::DoNotOptimize(result);
  }
  for (const LineEntry* e = pane.view->Lines; e->style != 0 && e - pane.view->Lines < pane.view->PaintedLines; ++e) {
    painted += e->length;
  }
  state.SetItemsProcessed(state.iterations() * painted);
  state.counters["painted_units"] = pane.view->PaintedLines;
}

struct PointsCase {
  const char16_t* face;
  int32_t width, height;
};

void PaintPoints(benchmark::State& state, PointsCase c) {
  UseFont(c.face, 16);
  Lesson lesson = LargestShippedLesson();
  if (lesson.bytes.empty()) {
    state.SkipWithError("no lesson");
    return;
  }
  Pane pane(c.width, c.height);
  LayoutLesson(pane.view, lesson.bytes.data(), TakeText::No);
  using Clock = std::chrono::steady_clock;
  Clock::duration anchored{}, centred{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(PaintTextView(pane.view, Erase::Yes));
    const auto painted = Clock::now();
    RasterUseAnchors(RasterAnchors::Ignored);
    benchmark::DoNotOptimize(PaintTextView(pane.view, Erase::Yes));
    RasterUseAnchors(RasterAnchors::Used);
    anchored += painted - start;
    centred += Clock::now() - painted;
  }
  const double n = double(state.iterations());
  state.counters["anchors_us"] = std::chrono::duration<double, std::micro>(anchored).count() / n;
  state.counters["centred_us"] = std::chrono::duration<double, std::micro>(centred).count() / n;
  state.counters["anchors_vs_centred"] = double(anchored.count()) / double(centred.count());
  state.counters["painted_units"] = pane.view->PaintedLines;
}

const Lesson& Largest() {
  static Lesson lesson = LargestShippedLesson();
  return lesson;
}
const Lesson& GeneratedPlain() {
  static Lesson lesson = GeneratedLesson(0x21);
  return lesson;
}
const Lesson& GeneratedReversed() {
  static Lesson lesson = GeneratedLesson(0x31);
  return lesson;
}

uint32_t SumOver(const uint16_t* table, const uint8_t* text) {
  uint32_t sum = 0;
  uint32_t at = 0;
  LessonRecord r;
  while (NextLessonRecord(text, &at, &r)) {
    for (uint32_t i = 0; i < r.textLength; ++i) {
      const uint8_t c = r.text[i];
      if (c >= 16 && c <= 127) sum += table[c - 16];
    }
  }
  return sum;
}

// LayoutLesson and the bare width-table loop over the same characters, each
// iteration timing one of each, so that both see the same machine.
void LayOutAgainstTheLoop(benchmark::State& state, Lesson lesson) {
  UseFont(u"David CLM", 16);
  if (lesson.bytes.empty()) {
    state.SkipWithError("no lesson");
    return;
  }
  Pane pane;
  PlatFont kept = SelectStyleFont(pane.view, KeyPlain);
  const uint16_t* table = pane.view->WidthTable;
  PlatSelectFont(pane.surface, kept);
  using Clock = std::chrono::steady_clock;
  Clock::duration layout{}, loop{};
  for (auto _ : state) {
    const auto start = Clock::now();
    int result = LayoutLesson(pane.view, lesson.bytes.data(), TakeText::No);
    benchmark::DoNotOptimize(result);
    const auto laidOut = Clock::now();
    uint32_t sum = SumOver(table, lesson.bytes.data());
    benchmark::DoNotOptimize(sum);
    const auto summed = Clock::now();
    layout += laidOut - start;
    loop += summed - laidOut;
  }
  const double characters = double(state.iterations()) * double(lesson.characters);
  state.counters["layout_ns_char"] = std::chrono::duration<double, std::nano>(layout).count() / characters;
  state.counters["loop_ns_char"] = std::chrono::duration<double, std::nano>(loop).count() / characters;
  state.counters["layout_vs_loop"] = double(layout.count()) / double(loop.count());
  state.counters["characters"] = double(lesson.characters);
}

Lesson ShippedLesson(int n) {
  Lesson lesson;
  LoadError error = LoadOk;
  LessonText* text = LoadLesson(n, &error);
  if (!text) return lesson;
  uint32_t at = 0;
  LessonRecord r;
  while (NextLessonRecord(text, &at, &r)) {}
  lesson.bytes.assign(text, text + at + 1 + LessonPaddingBytes);
  lesson.characters = TextCharacters(text);
  PlatFree(text);
  return lesson;
}

Lesson BookText64K() {
  Lesson lesson;
  lesson.bytes = RealTextLesson();
  if (!lesson.bytes.empty()) lesson.characters = TextCharacters(lesson.bytes.data());
  return lesson;
}

}  // namespace

BENCHMARK_CAPTURE(LayOut, Largest/MeasureFit, Largest());
BENCHMARK_CAPTURE(SumWidths, Largest, Largest());
BENCHMARK_CAPTURE(LayOut, Generated/MeasureFit, GeneratedPlain());
BENCHMARK_CAPTURE(LayOut, Generated/WidthTable, GeneratedReversed());
BENCHMARK_CAPTURE(SumWidths, Generated, GeneratedPlain());
BENCHMARK(PaintFullPane)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PaintPoints, David/240x268, PointsCase{u"David CLM", 240, 268})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PaintPoints, David/1920x1080, PointsCase{u"David CLM", 1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PaintPoints, DejaVu/240x268, PointsCase{u"DejaVu Sans", 240, 268})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PaintPoints, DejaVu/1920x1080, PointsCase{u"DejaVu Sans", 1920, 1080})->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson01, ShippedLesson(1));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson02, ShippedLesson(2));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson03, ShippedLesson(3));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson04, ShippedLesson(4));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson05, ShippedLesson(5));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson06, ShippedLesson(6));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson07, ShippedLesson(7));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson08, ShippedLesson(8));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson09, ShippedLesson(9));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, Lesson10, ShippedLesson(10));
BENCHMARK_CAPTURE(LayOutAgainstTheLoop, BookText64K, BookText64K());

BENCHMARK_MAIN();
