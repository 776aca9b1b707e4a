// Plain text and RTF of the largest shipped lesson, against widening its bytes
// to UTF-16 (the least any conversion must do) in the same run.

#include <benchmark/benchmark.h>

#include <vector>

#include "content/content_resource.h"
#include "export/plain_text.h"
#include "export/rtf_writer.h"
#include "platform/platform.h"

namespace {

// The one lesson that all three benchmarks share. length counts the bytes of its records, and
// plain ends with a zero unit.
struct Largest {
  LessonText* text = nullptr;
  uint32_t length = 0;
  std::vector<char16_t> plain;  // its plain text, for BuildRtf
};

// Walks the records only for the offset they end at; the loop body is empty because
// NextLessonRecord itself moves the offset.
uint32_t LessonLength(const LessonText* text) {
  uint32_t at = 0;
  LessonRecord record;
  while (NextLessonRecord(text, &at, &record)) {
  }
  return at;
}

const Largest& LargestLesson() {
  static Largest largest = [] {
    Largest best;
    for (int n = 1; n <= 10; ++n) {
      LessonText* text = LoadLesson(n, nullptr);
      if (!text) continue;
      const uint32_t length = LessonLength(text);
      if (length > best.length) {
        PlatFree(best.text);
        best.text = text;
        best.length = length;
      } else {
        PlatFree(text);
      }
    }
    uint32_t size = 0;
    char16_t* buffer = PlainTextSize(best.text, &size);
    if (ConvertLessonForExport(best.text, UnicodeReading, buffer, size) != PlainTextResult::Written)
      buffer[0] = 0;
    for (const char16_t* u = buffer; *u; ++u) best.plain.push_back(*u);
    best.plain.push_back(0);
    PlatFree(buffer);
    return best;
  }();
  return largest;
}

void BM_WidenBaseline(benchmark::State& state) {
  const Largest& l = LargestLesson();
  std::vector<char16_t> out(l.length + 1);
  for (auto _ : state) {
    for (uint32_t i = 0; i < l.length; ++i) out[i] = l.text[i];
    // Together with ClobberMemory this makes the compiler carry out the stores, although nothing
    // reads out.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // All three benchmarks count the lesson's own bytes, whatever they read or write, so their rates
  // compare directly.
  state.SetBytesProcessed(int64_t(state.iterations() * l.length));
}

void BM_LessonToPlainText(benchmark::State& state) {
  const Largest& l = LargestLesson();
  for (auto _ : state) {
    uint32_t size = 0;
    char16_t* buffer = PlainTextSize(l.text, &size);
    benchmark::DoNotOptimize(ConvertLessonForExport(l.text, UnicodeReading, buffer, size));
    PlatFree(buffer);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * l.length));
}

void BM_BuildRtf(benchmark::State& state) {
  const Largest& l = LargestLesson();
  for (auto _ : state) {
    // Starts from text converted beforehand, so the time covers the RTF step without the plain
    // text conversion.
    char* body = BuildRtf(l.plain.data());
    benchmark::DoNotOptimize(body);
    PlatFree(body);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * l.length));
}

BENCHMARK(BM_WidenBaseline);
BENCHMARK(BM_LessonToPlainText);
BENCHMARK(BM_BuildRtf);

}  // namespace

BENCHMARK_MAIN();
