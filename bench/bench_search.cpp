// The matcher over the shipped lessons, against a plain memchr over the same
// bytes in the same run. The worst case is a pattern that occurs nowhere, whose
// last character is common (every lesson is searched whole, each anchor tried).
//
// Also over one long lesson made of the book's records repeated to about 60 KB,
// so that the per-byte cost shows apart from the per-call list building.
//
// Find All over the book with a common word (hundreds of hits, each with its
// row of context) against the pass that finds nothing; and that pass with both
// forgiving options on against it with them off.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "search/find_all.h"
#include "search/find_pattern.h"

namespace {

struct Lesson {
  LessonText* text;
  uint32_t length;  // up to the end byte
};

uint32_t LessonLength(const LessonText* text) {
  uint32_t at = 0;
  LessonRecord record;
  while (NextLessonRecord(text, &at, &record)) {
  }
  return at;
}

const std::vector<Lesson>& BookLessons() {
  static std::vector<Lesson> lessons = [] {
    std::vector<Lesson> out;
    for (int n = 1; n <= 10; ++n) {
      LessonText* text = LoadLesson(n, nullptr);
      if (text) out.push_back({text, LessonLength(text)});
    }
    return out;
  }();
  return lessons;
}

// The book's records repeated until about 60000 bytes, in one lesson.
const Lesson& LongLesson() {
  static Lesson lesson = [] {
    std::vector<uint8_t> bytes;
    while (bytes.size() < 60000) {
      for (const Lesson& l : BookLessons()) bytes.insert(bytes.end(), l.text, l.text + l.length);
    }
    bytes.insert(bytes.end(), 1 + LessonPaddingBytes, 0);
    LessonText* text = static_cast<LessonText*>(PlatAlloc(bytes.size()));
    std::memcpy(text, bytes.data(), bytes.size());
    return Lesson{text, LessonLength(text)};
  }();
  return lesson;
}

SearchPattern PatternOf(const char* text) {
  SearchPattern pattern{};
  std::strncpy(reinterpret_cast<char*>(pattern.codes), text, SearchPatternCapacity);
  return pattern;
}

// Absent patterns, checked before timing: the anchor yod (i) is common.
constexpr const char* AbsentPattern = "{{{i";
constexpr const char* StarPattern = "{q*{i";

constexpr SearchOptions Forgiving = {FinalLetters::MatchNormal, Spelling::FullOrDefective};
// "אות" in stored order: a word on almost every page.
constexpr const char* CommonWord = "{fa";

bool OccursNowhere(const std::vector<Lesson>& lessons, const SearchPattern& pattern,
                   const SearchOptions& options = {}) {
  int32_t length;
  for (const Lesson& l : lessons)
    if (FindPattern(l.text, 0, pattern, &length, options) != 0) return false;
  return true;
}

uint64_t TotalBytes(const std::vector<Lesson>& lessons) {
  uint64_t total = 0;
  for (const Lesson& l : lessons) total += l.length;
  return total;
}

void RunMemchr(benchmark::State& state, const std::vector<Lesson>& lessons) {
  for (auto _ : state) {
    for (const Lesson& l : lessons) benchmark::DoNotOptimize(std::memchr(l.text, 0xFF, l.length));
  }
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(lessons)));
}

void RunFind(benchmark::State& state, const std::vector<Lesson>& lessons, const char* text,
             const SearchOptions& options = {}) {
  const SearchPattern pattern = PatternOf(text);
  if (!OccursNowhere(lessons, pattern, options)) {
    state.SkipWithError("the pattern occurs in the book");
    return;
  }
  int32_t length;
  for (auto _ : state) {
    for (const Lesson& l : lessons)
      benchmark::DoNotOptimize(FindPattern(l.text, 0, pattern, &length, options));
  }
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(lessons)));
}

// What Find All does once a lesson is loaded: every hit and its row.
void BM_FindAllBook(benchmark::State& state) {
  const SearchPattern pattern = PatternOf(CommonWord);
  size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Lesson& l : BookLessons()) {
      const std::u16string title = LessonTitle(l.text);
      for (const LessonHit& hit : FindAllInLesson(l.text, pattern, {})) {
        benchmark::DoNotOptimize(title + HitContext(l.text, hit, 24));
        ++hits;
      }
    }
  }
  state.counters["hits"] = double(hits);
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(BookLessons())));
}
// The hits alone, without their rows.
void BM_FindAllHitsBook(benchmark::State& state) {
  const SearchPattern pattern = PatternOf(CommonWord);
  size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Lesson& l : BookLessons()) hits += FindAllInLesson(l.text, pattern, {}).size();
  }
  state.counters["hits"] = double(hits);
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(BookLessons())));
}
void BM_FindAbsentBookForgiving(benchmark::State& state) { RunFind(state, BookLessons(), AbsentPattern, Forgiving); }

void BM_MemchrBook(benchmark::State& state) { RunMemchr(state, BookLessons()); }
void BM_FindAbsentBook(benchmark::State& state) { RunFind(state, BookLessons(), AbsentPattern); }
void BM_FindStarBook(benchmark::State& state) { RunFind(state, BookLessons(), StarPattern); }
void BM_MemchrLong(benchmark::State& state) { RunMemchr(state, {LongLesson()}); }
void BM_FindAbsentLong(benchmark::State& state) { RunFind(state, {LongLesson()}, AbsentPattern); }
void BM_FindStarLong(benchmark::State& state) { RunFind(state, {LongLesson()}, StarPattern); }

BENCHMARK(BM_MemchrBook);
BENCHMARK(BM_FindAbsentBook);
BENCHMARK(BM_FindStarBook);
BENCHMARK(BM_FindAllBook);
BENCHMARK(BM_FindAllHitsBook);
BENCHMARK(BM_FindAbsentBookForgiving);
BENCHMARK(BM_MemchrLong);
BENCHMARK(BM_FindAbsentLong);
BENCHMARK(BM_FindStarLong);

}  // namespace

BENCHMARK_MAIN();
