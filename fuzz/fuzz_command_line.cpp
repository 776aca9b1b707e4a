// Fuzzes the command line: arguments split at 0 bytes are either refused with a
// message or give options within their ranges.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1, "tamrivel");
  std::string word;
  for (size_t at = 0; at < size; ++at) {
    if (data[at] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += char(data[at]);
    }
  }
  words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  CommandLine options;
  std::string error;
  if (!ParseCommandLine(int(words.size()), argv.data(), &options, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (options.width <= 0 || options.height <= 0) std::abort();
  return 0;
}
