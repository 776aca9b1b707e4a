// check-layers ROOT FOLDER=LIB,LIB:HEADER,HEADER ...: checks every include of the
// reader's folders under ROOT against the layering the build states, printing each
// violation as "file:line: rule". Exits 1 when there is one, 2 on bad arguments.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/check-layers/layer_rules.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: check-layers ROOT FOLDER=LIB,LIB:HEADER,HEADER ...\n");
    return 2;
  }
  LayerRules rules;
  std::string error;
  if (!ParseLayers(std::vector<std::string>(argv + 2, argv + argc), &rules, &error)) {
    std::fprintf(stderr, "check-layers: %s\n", error.c_str());
    return 2;
  }
  std::vector<Violation> found = CheckTree(argv[1], rules);
  for (const Violation& v : found) std::printf("%s\n", FormatViolation(v).c_str());
  if (!found.empty()) return 1;
  std::printf("check-layers: %zu folders keep their layers\n", rules.below.size());
  return 0;
}
