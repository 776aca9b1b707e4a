// LayoutIndex of the shipped index on the built-in test face, against measuring
// every title once with MeasureFit (the measuring no layout can avoid) in the
// same run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "content/content_resource.h"
#include "index/index_entry.h"
#include "index/index_list.h"
#include "platform/platform.h"
#include "state/reader_types.h"
#include "view/text_view.h"

namespace {

// Shared by both benchmarks. entries is null and bytes is 0 when the index could not be loaded,
// which each benchmark tests before use.
struct Fixture {
  PlatSurface surface;
  FontSpec font;
  uint8_t* entries;  // the index, kept as loaded
  uint32_t bytes;    // entry list length, end included
};

const Fixture& Index() {
  static Fixture f = [] {
    Fixture out{};
    std::u16string(PLAT_TEST_FACE_NAME).copy(out.font.FaceName, 31);
    out.font.Size = 16;
    out.font.CodeBase = CodeBaseUnicode;
    out.surface = PlatCreateMemorySurface(nullptr, 240, 320);
    out.entries = LoadLesson(IndexLessonNumber, nullptr);
    out.bytes = out.entries ? EntryListLength(out.entries) + EntryListEndSize : 0;
    return out;
  }();
  return f;
}

// Gives a list its own entries, so the shared ones stay as loaded. f.entries must not be null.
uint8_t* CopyOfEntries(const Fixture& f) {
  uint8_t* copy = static_cast<uint8_t*>(PlatAlloc(f.bytes));
  std::memcpy(copy, f.entries, f.bytes);
  return copy;
}

void BM_MeasureTitlesBaseline(benchmark::State& state) {
  const Fixture& f = Index();
  if (!f.entries) return state.SkipWithError("no index resource");
  PlatRect rect{0, 0, 220, 300};
  IndexList* list = CreateIndexList(f.surface, &rect, f.font, UnicodeReading, 100);
  PlatFont old = SelectIndexFont(list, 1);
  for (auto _ : state) {
    uint32_t at = 0;
    IndexEntry entry;
    while (NextIndexEntry(f.entries, &at, &entry)) {
      int32_t width = 220, count = int32_t(entry.titleLength);
      MeasureFit(f.surface, UnicodeReading, entry.title, &width, &count);
      benchmark::DoNotOptimize(width);
    }
  }
  PlatSelectFont(f.surface, old);
  DestroyIndexList(list, FreeRecord::Yes);
}

void BM_LayoutIndex(benchmark::State& state) {
  const Fixture& f = Index();
  if (!f.entries) return state.SkipWithError("no index resource");
  PlatRect rect{0, 0, 220, 300};
  IndexList* list = CreateIndexList(f.surface, &rect, f.font, UnicodeReading, 100);
  LayoutIndex(list, CopyOfEntries(f), ReplaceText::Yes);
  for (auto _ : state) benchmark::DoNotOptimize(SetIndexSize(list, 220, 300));
  state.counters["rows"] = list->RowCount;
  DestroyIndexList(list, FreeRecord::Yes);
}

BENCHMARK(BM_MeasureTitlesBaseline);
BENCHMARK(BM_LayoutIndex);

}  // namespace

BENCHMARK_MAIN();
