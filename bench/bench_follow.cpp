// Follow Text's cost. FollowPageDown: a Page Down in the upper pane that
// brings the lower pane along (both panes move and are painted), against its
// baseline in the same iterations: with Follow Text off, one Page Down in each
// pane. `follow_vs_two_pages` is the ratio of the two times (aim: 1.1 or less).
// NoteForPlace: finding the note for a place in a 64 KB chapter of a thousand
// passages, each with its note (aim: under a microsecond).
//
//   build/release/bench/bench_follow

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>

#include "content/note_links.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "platform/windows.h"
#include "shell/input.h"
#include "shell/reader_main.h"
#include "shell/reader_state.h"
#include "view/text_view.h"

namespace {

void PageDown(PlatWindow window, TextView* pane) {
  Reader.panes.active = pane;
  Reader.panes.activeScrollBar =
      pane == Reader.panes.lower ? Reader.panes.lowerScrollBar : Reader.panes.upperScrollBar;
  benchmark::DoNotOptimize(OnKey(window, PlatVkNext));
}

void FollowPageDown(benchmark::State& state, int32_t width, int32_t height) {
  PlatTestReset();
  PlatHeadlessSetWindowSize(width, height);
  PlatWindow window = ReaderStart(nullptr, nullptr, PlatSwShowNormal);
  if (!window || !HasLinks(Reader.follow.links)) {
    state.SkipWithError("the main window could not be made, or the book has no links");
    return;
  }
  TextView* upper = Reader.panes.upper;
  TextView* lower = Reader.panes.lower;
  using Clock = std::chrono::steady_clock;
  Clock::duration follow{}, twoPages{};
  uint16_t place = 0;
  for (auto _ : state) {
    // The same place for both, a different one each time round.
    place = uint16_t(place + 7 > upper->MaxTopLine / 2 ? 0 : place + 7);
    Reader.stored.followText = 1;
    upper->TopLine = place;
    lower->TopLine = 0;
    const auto start = Clock::now();
    PageDown(window, upper);
    const auto followed = Clock::now();
    Reader.stored.followText = 0;
    upper->TopLine = place;
    lower->TopLine = 0;
    const auto again = Clock::now();
    PageDown(window, upper);
    PageDown(window, lower);
    const auto paged = Clock::now();
    follow += followed - start;
    twoPages += paged - again;
  }
  const double steps = double(state.iterations());
  state.counters["follow_us"] = std::chrono::duration<double, std::micro>(follow).count() / steps;
  state.counters["two_pages_us"] = std::chrono::duration<double, std::micro>(twoPages).count() / steps;
  state.counters["follow_vs_two_pages"] = double(follow.count()) / double(twoPages.count());
  PlatDestroyWindow(window);
  ReaderLoop();
}
BENCHMARK_CAPTURE(FollowPageDown, Book/480x640, 480, 640)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FollowPageDown, Book/1920x1080, 1920, 1080)->Unit(benchmark::kMicrosecond);

// A 64 KB chapter: a thousand passages of 64 bytes, each with a note.
ChapterLinks ThousandNotes() {
  constexpr int Passages = 1000;
  constexpr uint16_t Step = 64;
  std::vector<uint8_t> bytes;
  auto word = [&bytes](unsigned w) {
    bytes.push_back(uint8_t(w >> 8));
    bytes.push_back(uint8_t(w));
  };
  word(1), word(1), word(2), word(Passages);
  for (int i = 0; i < Passages; ++i) {
    word(unsigned(i * Step)), word(unsigned((i + 1) * Step)), word(unsigned(i * Step + 3));
  }
  BookLinks links = DecodeBookLinks(bytes.data(), uint32_t(bytes.size()));
  return links.chapters.at(0);
}

void NoteForPlaceIn64K(benchmark::State& state) {
  const ChapterLinks chapter = ThousandNotes();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> places(0, 63999);
  uint16_t queries[1024];
  for (uint16_t& q : queries) q = uint16_t(places(random));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NoteForPlace(chapter, queries[i++ & 1023]));
  }
}
BENCHMARK(NoteForPlaceIn64K)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
