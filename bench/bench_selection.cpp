// Extending a selection by one character at 1920 x 1080, against a Page Down
// in the same iterations: each iteration takes one step of each, timed in
// turn, on a full pane of the largest shipped lesson in David CLM 16.
//
//   Extend/ByKey      the caret one character on (Shift with an arrow) and
//                     the pane repainted
//   Extend/ByPointer  the boundary under a moving pointer found and the pane
//                     repainted
// `extend_us` and `pagedown_us` are the means; `extend_vs_pagedown` their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "view/line_layout.h"
#include "view/paint.h"
#include "view/scroll.h"
#include "view/selection.h"
#include "view/text_view.h"

namespace {

constexpr int32_t Width = 1920, Height = 1080;

std::vector<uint8_t> LargestShippedLesson() {
  std::vector<uint8_t> best;
  for (int n = 1; n <= 10; ++n) {
    LessonText* text = LoadLesson(n, nullptr);
    if (!text) continue;
    uint32_t at = 0;
    LessonRecord r;
    while (NextLessonRecord(text, &at, &r)) {}
    if (at + 1 > best.size()) best.assign(text, text + at + 1 + LessonPaddingBytes);
    PlatFree(text);
  }
  return best;
}

enum class Extend { ByKey, ByPointer };

void ExtendAgainstPageDown(benchmark::State& state, Extend how) {
  std::vector<uint8_t> lesson = LargestShippedLesson();
  FontSpec font = {};
  std::u16string(u"David CLM").copy(font.FaceName, 31);
  font.Size = 16;
  font.CodeBase = CodeBaseUnicode;
  PlatSurface surface = RasterCreateSurface(Width, Height);
  const PlatRect rect = {0, 0, Width, Height};
  TextView* view = CreateTextView(surface, &rect, font, UnicodeReading, 100);
  if (!view || lesson.empty() || LayoutLesson(view, lesson.data(), TakeText::No) != LayoutOk) {
    state.SkipWithError("no pane");
    return;
  }
  PaintTextView(view, Erase::Yes);
  const uint32_t start = OffsetAtPoint(view, Width - 1, 40);
  StartSelection(view, start);

  using Clock = std::chrono::steady_clock;
  Clock::duration extending{}, paging{};
  int32_t x = Width - 1;
  bool down = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (how == Extend::ByKey) {
      ExtendSelection(view, StepCaret(view, view->SelectionCaret, CaretStep::Forward));
    } else {
      x = x > 20 ? x - 7 : Width - 1;
      ExtendSelection(view, OffsetAtPoint(view, x, 60));
    }
    PaintTextView(view, Erase::Yes);
    const auto t1 = Clock::now();
    const int32_t page = std::max(1, int32_t(view->PaintedLines) - 1);
    (void)ScrollTextView(view, down ? page : -page, ScrollStop::AtLastPage);
    PaintTextView(view, Erase::Yes);
    (void)ScrollTextView(view, down ? -page : page, ScrollStop::AtLastPage);
    const auto t2 = Clock::now();
    down = !down;
    extending += t1 - t0;
    paging += (t2 - t1) / 2;
    if (view->SelectionCaret > start + 400) StartSelection(view, start);
  }
  const double n = double(state.iterations());
  state.counters["extend_us"] = std::chrono::duration<double, std::micro>(extending).count() / n;
  state.counters["pagedown_us"] = std::chrono::duration<double, std::micro>(paging).count() / n;
  state.counters["extend_vs_pagedown"] = double(extending.count()) / double(paging.count());
  view->Text = nullptr;
  DestroyTextView(view, FreeRecord::Yes);
  PlatDeleteSurface(surface);
}

}  // namespace

BENCHMARK_CAPTURE(ExtendAgainstPageDown, ByKey/1920x1080, Extend::ByKey)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExtendAgainstPageDown, ByPointer/1920x1080, Extend::ByPointer)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
