// UnCompress against two baselines measured in the same run: memcpy of the
// same number of bytes (the bound) and a plain decoder that follows the token
// rules one byte at a time (bookc::DecodePlain). Two inputs: a generated
// 65,535-byte lesson of word-like text, and the largest lesson of the
// embedded book. The ratios are printed after the table.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "tools/bookc/compressor.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Input {
  Bytes text;        // the lesson
  Bytes compressed;  // its compressed block data
};

// Records of words drawn from a vocabulary with a few frequent words, as in
// real prose: letters 97..123 with vowel points 21..31 and a dagesh letter
// now and then, spaces, punctuation.
Bytes GeneratedLesson(size_t size) {
  std::mt19937 random(1234);
  std::vector<Bytes> words;
  for (int w = 0; w < 3000; ++w) {
    Bytes word;
    const int letters = 2 + int(random() % 6);
    for (int k = 0; k < letters; ++k) {
      word.push_back(random() % 7 == 0 ? uint8_t(65 + random() % 26) : uint8_t(97 + random() % 27));
      if (random() % 3) word.push_back(uint8_t(21 + random() % 11));
    }
    words.push_back(word);
  }
  std::geometric_distribution<int> rank(0.004);
  Bytes text;
  while (text.size() < size) {
    text.push_back(random() % 5 ? 0x31 : 0x39);
    text.push_back(uint8_t(random() % 4 ? 0 : 0x40));
    const int count = 5 + int(random() % 60);
    for (int i = 0; i < count; ++i) {
      const Bytes& w = words[size_t(rank(random)) % words.size()];
      text.insert(text.end(), w.begin(), w.end());
      text.push_back(random() % 12 ? ' ' : ',');
      if (text.back() == ',') text.push_back(' ');
    }
    text.back() = '.';
    text.push_back(0);
  }
  text.resize(size);
  text.back() = 0;
  return text;
}

Input MakeGenerated() {
  Input in;
  in.text = GeneratedLesson(65535);
  in.compressed = bookc::CompressOptimal(in.text.data(), in.text.size());
  return in;
}

// The embedded lesson with the most text, its block read from the resource.
Input MakeLargestBookLesson() {
  Input best;
  for (int n = 1; n <= 10; ++n) {
    PlatResource r = PlatFindResource(PlatResRawData, ContentResourceBase + n);
    if (!r || PlatResourceSize(r) < 10) continue;
    const uint8_t* bytes = static_cast<const uint8_t*>(PlatLoadResource(r));
    const uint32_t compressed = uint32_t(bytes[6] << 8 | bytes[7]);
    const uint32_t size = uint32_t(bytes[8] << 8 | bytes[9]);
    if (size <= best.text.size()) continue;
    LessonText* text = LoadLesson(n, nullptr);
    if (!text) continue;
    best.text.assign(text, text + size);
    best.compressed.assign(bytes + 10, bytes + 10 + compressed);
    PlatFree(text);
  }
  return best;
}

const Input& Generated() {
  static const Input in = MakeGenerated();
  return in;
}

const Input& BookLesson() {
  static const Input in = MakeLargestBookLesson();
  return in;
}

// All three must give the lesson back exactly before anything is timed.
void CheckSameOutput(const char* name, const Input& in) {
  CompressedBlock block = {in.compressed.data(), uint32_t(in.compressed.size()),
                           uint32_t(in.text.size())};
  LessonText* text = UnCompress(&block, nullptr);
  Bytes plain(in.text.size());
  const bool plainOk = bookc::DecodePlain(in.compressed.data(), in.compressed.size(), plain.data(),
                                          plain.size());
  if (!text || !plainOk || std::memcmp(text, in.text.data(), in.text.size()) != 0 ||
      plain != in.text) {
    std::fprintf(stderr, "%s: the decoders disagree\n", name);
    std::exit(1);
  }
  PlatFree(text);
}

void UnCompressOf(benchmark::State& state, const Input& in) {
  CompressedBlock block = {in.compressed.data(), uint32_t(in.compressed.size()),
                           uint32_t(in.text.size())};
  for (auto _ : state) {
    LessonText* text = UnCompress(&block, nullptr);
    benchmark::DoNotOptimize(text);
    PlatFree(text);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.text.size()));
}

void PlainDecoderOf(benchmark::State& state, const Input& in) {
  // The same allocation per call as UnCompress, so only decoding differs.
  for (auto _ : state) {
    uint8_t* out = static_cast<uint8_t*>(PlatAlloc(in.text.size() + LessonPaddingBytes));
    bookc::DecodePlain(in.compressed.data(), in.compressed.size(), out, in.text.size());
    benchmark::DoNotOptimize(out);
    PlatFree(out);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.text.size()));
}

void MemcpyOf(benchmark::State& state, const Input& in) {
  for (auto _ : state) {
    uint8_t* out = static_cast<uint8_t*>(PlatAlloc(in.text.size() + LessonPaddingBytes));
    std::memcpy(out, in.text.data(), in.text.size());
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
    PlatFree(out);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.text.size()));
}

void BM_UnCompress_Generated(benchmark::State& s) { UnCompressOf(s, Generated()); }
void BM_PlainDecoder_Generated(benchmark::State& s) { PlainDecoderOf(s, Generated()); }
void BM_Memcpy_Generated(benchmark::State& s) { MemcpyOf(s, Generated()); }
void BM_UnCompress_BookLesson(benchmark::State& s) { UnCompressOf(s, BookLesson()); }
void BM_PlainDecoder_BookLesson(benchmark::State& s) { PlainDecoderOf(s, BookLesson()); }
void BM_Memcpy_BookLesson(benchmark::State& s) { MemcpyOf(s, BookLesson()); }

BENCHMARK(BM_UnCompress_Generated);
BENCHMARK(BM_PlainDecoder_Generated);
BENCHMARK(BM_Memcpy_Generated);
BENCHMARK(BM_UnCompress_BookLesson);
BENCHMARK(BM_PlainDecoder_BookLesson);
BENCHMARK(BM_Memcpy_BookLesson);

// The console table, then each input's speed of UnCompress as a multiple of
// the plain decoder's and as a fraction of memcpy's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With --benchmark_repetitions the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const auto rate = run.counters.find("bytes_per_second");
      if (rate != run.counters.end()) rates_[run.run_name.function_name] = rate->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* input : {"Generated", "BookLesson"}) {
      const double un = Rate("BM_UnCompress_", input), plain = Rate("BM_PlainDecoder_", input),
                   copy = Rate("BM_Memcpy_", input);
      if (un <= 0 || plain <= 0 || copy <= 0) continue;
      std::printf("%-10s UnCompress / plain decoder = %.2fx   UnCompress / memcpy = %.3f\n", input,
                  un / plain, un / copy);
    }
  }

 private:
  double Rate(const std::string& prefix, const char* input) {
    const auto it = rates_.find(prefix + input);
    return it == rates_.end() ? 0 : it->second;
  }
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  CheckSameOutput("generated lesson", Generated());
  if (!BookLesson().text.empty()) CheckSameOutput("book lesson", BookLesson());
  std::printf("generated lesson: %zu bytes, %zu compressed; largest book lesson: %zu bytes, %zu "
              "compressed\n",
              Generated().text.size(), Generated().compressed.size(), BookLesson().text.size(),
              BookLesson().compressed.size());
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
