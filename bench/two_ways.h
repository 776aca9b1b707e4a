#pragma once
// For benchmarks that time a step on the reader's headless window two ways in
// turn, in the same run and on the same window: each iteration sets the
// first way, times the step, sets the second and times it again (the
// switches are left out).
//
//   PlatWindow window = StartStoredFontWindow(state, 1920, 1080);
//   if (!window) return;
//   const TwoWayTimes t = TimeTwoWays(state, window, PageKey, 10, [] { Day(); }, [] { Night(); });
//   state.counters["night_vs_day"] = t.secondVsFirst;
//   CloseReaderWindow(window);

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench/reader_window.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"

// A step of the benchmark; `down` is its own state between calls.
using BenchStep = void (*)(PlatWindow window, bool& down);

// Down and back up: every key scrolls a whole page, wherever the lesson ends.
inline void PageKey(PlatWindow, bool& down) {
  PlatTestKey(down ? PlatVkNext : PlatVkPrior);
  down = !down;
  PlatTestPump();
}

// The reader's window at that size, every message handled, with a reading
// font stored so that no first-run font dialog waits for a person; none (and
// the benchmark skipped) when it could not be made.
[[nodiscard]] inline PlatWindow StartStoredFontWindow(benchmark::State& state, int32_t width, int32_t height) {
  PlatTestReset();
  PlatHeadlessSetWindowSize(width, height);
  WriteSettingString(u"FontName", u"David CLM");
  PlatWindow window = StartReaderWindow(state);
  if (window) PlatTestPump();
  return window;
}

// Microseconds a step each way, and the second's time over the first's.
struct TwoWayTimes {
  double firstUs, secondUs, secondVsFirst;
};

// `stepsEach` steps timed in a row each way, between the switches.
template <class SetFirst, class SetSecond>
[[nodiscard]] TwoWayTimes TimeTwoWays(benchmark::State& state, PlatWindow window, BenchStep step, int stepsEach,
                                      SetFirst setFirst, SetSecond setSecond) {
  using Clock = std::chrono::steady_clock;
  Clock::duration first{}, second{};
  bool down = true;
  for (auto _ : state) {
    setFirst();
    auto start = Clock::now();
    for (int i = 0; i < stepsEach; ++i) step(window, down);
    first += Clock::now() - start;
    setSecond();
    start = Clock::now();
    for (int i = 0; i < stepsEach; ++i) step(window, down);
    second += Clock::now() - start;
  }
  const double steps = double(state.iterations()) * stepsEach;
  auto us = [steps](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / steps; };
  return {us(first), us(second), double(second.count()) / double(first.count())};
}
