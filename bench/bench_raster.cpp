// Text measurement and drawing on the raster platform, against baselines from the
// same run: adding up a width table over the same characters (for measuring), and
// filling the same area with one colour (for drawing); the night palette over a
// full-screen frame against copying the same frame. MarkTable/<face>: making a
// face's table of where its vowel points go, with a new HarfBuzz font at the
// face's size each time and the font file's HarfBuzz face already open, in
// milliseconds; `first_ms` is the first table of the file, which also opens
// that face.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/font.h"
#include "platform/raster/mark_table.h"
#include "platform/raster/night_palette.h"
#include "platform/raster/records.h"
#include "platform/raster/surface.h"

namespace {

// A line of pointed Hebrew, about one line of a 240-pixel pane.
const std::u16string kLine =
    u"\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u05D9\u05EA \u05D1\u05BC\u05B8"
    u"\u05E8\u05B8\u05D0 \u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u05D9\u05DD \u05D0\u05B5\u05EA "
    u"\u05D4\u05B7\u05E9\u05BC\u05C1\u05B8\u05DE\u05B7\u05D9\u05B4\u05DD";

struct Pane {
  PlatSurface surface = RasterCreateSurface(240, 268);
  PlatFont font = nullptr;
  PlatFont previous = nullptr;
  explicit Pane(const char16_t* face, int32_t height = 16) {
    PlatFontRequest r{};
    r.height = height;
    r.weight = PlatWeightNormal;
    std::u16string(face).copy(r.faceName, 31);
    font = PlatCreateFont(&r);
    previous = PlatSelectFont(surface, font);
  }
  ~Pane() {
    PlatSelectFont(surface, previous);
    PlatDeleteFont(font);
    PlatDeleteSurface(surface);
  }
};

void BM_WidthTableBaseline(benchmark::State& state) {
  Pane pane(u"David CLM");
  std::vector<int32_t> widths(65536);
  for (char16_t c : kLine) PlatTextExtent(pane.surface, &c, 1, 0, nullptr, &widths[c]);
  for (auto _ : state) {
    int32_t sum = 0;
    for (char16_t c : kLine) sum += widths[c];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kLine.size()));
}
BENCHMARK(BM_WidthTableBaseline);

void BM_TextExtentFit(benchmark::State& state) {
  Pane pane(u"David CLM");
  for (auto _ : state) {
    int32_t fit = 0, width = 0;
    PlatTextExtent(pane.surface, kLine.data(), int32_t(kLine.size()), 120, &fit, &width);
    benchmark::DoNotOptimize(width);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kLine.size()));
}
BENCHMARK(BM_TextExtentFit);

void BM_FillLineBaseline(benchmark::State& state) {
  Pane pane(u"David CLM");
  PlatBrush brush = PlatCreateSolidBrush(PlatRgb(255, 255, 0));
  PlatRect line{0, 0, 240, 16};
  for (auto _ : state) PlatFillRect(pane.surface, &line, brush);
  PlatDeleteBrush(brush);
}
BENCHMARK(BM_FillLineBaseline);

void BM_DrawLineAtPoint(benchmark::State& state) {
  Pane pane(u"David CLM");
  PlatSetBackMode(pane.surface, PlatTransparent);
  for (auto _ : state) {
    PlatDrawTextAt(pane.surface, 0, 0, nullptr, kLine.data(), int32_t(kLine.size()));
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kLine.size()));
}
BENCHMARK(BM_DrawLineAtPoint);

// The way the reader draws Hebrew: each unit alone, centred in its own box.
void BM_DrawLineUnitByUnit(benchmark::State& state) {
  Pane pane(u"David CLM");
  PlatSetBackMode(pane.surface, PlatTransparent);
  for (auto _ : state) {
    int32_t right = 240;
    for (char16_t c : kLine) {
      int32_t w = 0;
      PlatTextExtent(pane.surface, &c, 1, 0, nullptr, &w);
      PlatRect box{right - (w ? w : 3), 0, right, 16};
      PlatDrawTextCentred(pane.surface, &c, 1, &box);
      right -= w;
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kLine.size()));
}
BENCHMARK(BM_DrawLineUnitByUnit);

// A full 240 x 268 pane: white, then 16 lines drawn unit by unit.
void BM_DrawFullPane(benchmark::State& state) {
  Pane pane(u"David CLM");
  PlatSetBackMode(pane.surface, PlatTransparent);
  PlatRect all{0, 0, 240, 268};
  for (auto _ : state) {
    PlatFillRect(pane.surface, &all, PlatStockBrush(PlatWhiteBrush));
    for (int32_t top = 0; top + 16 <= 268; top += 16) {
      int32_t right = 240;
      for (char16_t c : kLine) {
        int32_t w = 0;
        PlatTextExtent(pane.surface, &c, 1, 0, nullptr, &w);
        PlatRect box{right - (w ? w : 3), top, right, top + 16};
        PlatDrawTextCentred(pane.surface, &c, 1, &box);
        right -= w;
      }
    }
  }
}
BENCHMARK(BM_DrawFullPane)->Unit(benchmark::kMicrosecond);

void BM_FillPaneBaseline(benchmark::State& state) {
  Pane pane(u"David CLM");
  PlatRect all{0, 0, 240, 268};
  for (auto _ : state) PlatFillRect(pane.surface, &all, PlatStockBrush(PlatWhiteBrush));
}
BENCHMARK(BM_FillPaneBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

// The night palette over a whole frame, as a window's surface turning to
// night colours maps the pixels it holds (and a day picture copied onto a
// night surface maps its own), against copying the frame: 1920 x 1080 tiled
// from the reader's start screen at 480 x 640 (pointed text, titles, a rule,
// the band). Painting at night maps nothing afterwards: see bench_night_colours.
void BM_NightPaletteFrame(benchmark::State& state) {
  constexpr int32_t kWidth = 1920, kHeight = 1080;
  constexpr size_t kPixels = size_t(kWidth) * kHeight;
  std::vector<uint32_t> frame(kPixels), out(kPixels);
  std::ifstream in(READER_SOURCE_DIR "/tests/data/screens/start_480x640.png", std::ios::binary);
  std::vector<char> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  PlatSurface screen = RasterDecodePng(png.data(), png.size());
  if (!screen) {
    state.SkipWithError("no start screen picture");
    return;
  }
  int32_t sw = 0, sh = 0;
  PlatSurfaceSize(screen, &sw, &sh);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) frame[size_t(y) * kWidth + size_t(x)] = 0xFF000000u | RasterPixel(screen, x % sw, y % sh);
  PlatDeleteSurface(screen);
  using Clock = std::chrono::steady_clock;
  double copyUs = 0, nightUs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::copy(frame.begin(), frame.end(), out.begin());
    benchmark::DoNotOptimize(out.data());
    auto t1 = Clock::now();
    RasterNightPixels(out.data(), kPixels);
    benchmark::DoNotOptimize(out.data());
    auto t2 = Clock::now();
    copyUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
    nightUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["copy_us"] = copyUs / n;
  state.counters["night_us"] = nightUs / n;
  state.counters["night_vs_copy"] = nightUs / std::max(copyUs, 1e-9);
}
BENCHMARK(BM_NightPaletteFrame)->Unit(benchmark::kMicrosecond);

void BM_MarkTable(benchmark::State& state, const char16_t* face) {
  Pane pane(face, 24);
  const auto start = std::chrono::steady_clock::now();
  if (!pane.font || !RasterFaceMarks(pane.font->face)) {
    state.SkipWithError("font not installed, or without anchors");
    return;
  }
  // Google Benchmark runs this more than once; the face and its file stay open
  // between runs, so only the first run makes the first table.
  static std::map<std::u16string, double> first;
  first.emplace(face, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  state.counters["first_ms"] = first[face];
  for (auto _ : state) {
    std::unique_ptr<RasterMarkTable> table = RasterShapeFreeTypeMarks(pane.font->face);
    benchmark::DoNotOptimize(table.get());
  }
}
BENCHMARK_CAPTURE(BM_MarkTable, David, u"David CLM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MarkTable, DejaVu, u"DejaVu Sans")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MarkTable, FrankRuehl, u"Frank Ruehl CLM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MarkTable, KeterYG, u"Keter YG")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
