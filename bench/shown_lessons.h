#pragma once
// The baseline of the lesson-step benchmarks: the two lessons the reader shows
// now, loaded and decompressed again alone and freed.
//
//   const auto stepped = Clock::now();
//   DecompressShownLessons();
//   decompress += Clock::now() - stepped;

#include <benchmark/benchmark.h>

#include "content/content_resource.h"
#include "platform/heap.h"
#include "shell/reader_state.h"

inline void DecompressShownLessons() {
  const int upper = Reader.stored.lesson;
  LessonText* a = LoadLesson(upper, nullptr);
  LessonText* b = LoadLesson(upper + 1, nullptr);
  benchmark::DoNotOptimize(a);
  benchmark::DoNotOptimize(b);
  PlatFree(a);
  PlatFree(b);
}
