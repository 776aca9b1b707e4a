// Fuzzes the book compiler's source parsers: any text is either refused with
// messages or compiles to a lesson (or index) that dumps to source which
// compiles back to the very same bytes. The first byte chooses lesson or index.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/bookc/compressor.h"
#include "tools/bookc/index_source.h"
#include "tools/bookc/lesson_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool index = data[0] & 1;
  const std::string contents(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<uint8_t> bytes;
  std::vector<std::string> errors;
  const bool ok = index ? bookc::CompileIndex("index.txt", contents, &bytes, &errors)
                        : bookc::CompileLesson("lesson.txt", contents, &bytes, &errors);
  if (!ok) {
    if (errors.empty()) std::abort();
    return 0;
  }
  std::string source;
  if (!(index ? bookc::DecompileIndex("index.txt", bytes, &source, &errors)
              : bookc::DecompileLesson("lesson.txt", bytes, &source, &errors))) {
    std::abort();
  }
  std::vector<uint8_t> again;
  if (!(index ? bookc::CompileIndex("index.txt", source, &again, &errors)
              : bookc::CompileLesson("lesson.txt", source, &again, &errors)) ||
      again != bytes) {
    std::abort();
  }
  const std::vector<uint8_t> packed = bookc::CompressOptimal(bytes.data(), bytes.size());
  std::vector<uint8_t> unpacked(bytes.size());
  if (!bookc::DecodePlain(packed.data(), packed.size(), unpacked.data(), unpacked.size()) ||
      unpacked != bytes) {
    std::abort();
  }
  return 0;
}
