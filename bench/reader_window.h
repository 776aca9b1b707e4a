#pragma once
// The reader's headless window for a benchmark, started after the case has
// set the platform up and closed again at its end.
//
//   PlatTestReset();
//   PlatHeadlessSetWindowSize(1920, 1080);
//   PlatWindow window = StartReaderWindow(state);
//   if (!window) return;   // the benchmark is skipped
//   ...
//   CloseReaderWindow(window);

#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "shell/reader_main.h"

// None, and the benchmark skipped, when the window could not be made.
[[nodiscard]] inline PlatWindow StartReaderWindow(benchmark::State& state) {
  PlatWindow window = ReaderStart(nullptr, nullptr, PlatSwShowNormal);
  if (!window) state.SkipWithError("the main window could not be made");
  return window;
}

// The window destroyed and the messages that follow handled.
inline void CloseReaderWindow(PlatWindow window) {
  PlatDestroyWindow(window);
  ReaderLoop();
}
