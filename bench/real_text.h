#pragma once
// Lessons made of the shipped book's own text, for benchmarks that must not
// run on one paragraph repeated (a repeated paragraph trains the branch
// predictor and flatters any loop that branches on the characters).
//
//   std::vector<uint8_t> lesson = RealTextLesson();   // records, final 0, padding
//   int64_t characters = TextCharacters(lesson.data());

#include <cstdint>
#include <vector>

#include "content/content_resource.h"
#include "content/lesson_text.h"
#include "platform/platform.h"

// Text bytes of all the records of a lesson.
inline int64_t TextCharacters(const uint8_t* text) {
  int64_t n = 0;
  uint32_t at = 0;
  LessonRecord r;
  while (NextLessonRecord(text, &at, &r)) n += r.textLength;
  return n;
}

// The records of the shipped lessons, from lesson `first` on through all ten,
// each whole and none twice, as many as fit in a lesson of at most 65,535
// bytes with its final 0; then LessonPaddingBytes of padding. Empty when no
// lesson loads.
inline std::vector<uint8_t> RealTextLesson(int first = 1) {
  constexpr size_t Most = 65535;
  std::vector<uint8_t> out;
  bool full = false;
  for (int k = 0; k < 10 && !full; ++k) {
    LessonText* text = LoadLesson((first - 1 + k) % 10 + 1, nullptr);
    if (!text) continue;
    uint32_t at = 0;
    LessonRecord r;
    while (!full && NextLessonRecord(text, &at, &r)) {
      full = out.size() + (at - r.offset) + 1 > Most;
      if (!full) out.insert(out.end(), text + r.offset, text + at);
    }
    PlatFree(text);
  }
  if (out.empty()) return out;
  out.push_back(0);
  out.insert(out.end(), LessonPaddingBytes, 0);
  return out;
}
