#pragma once
// The include rules of the reader's folders, and a check of source files against
// them. The layering comes from the build (one "folder=below,below:header,header"
// per library); a folder may include its own headers, those of the folders below
// it (directly or through others), the platform headers its list names ("heap"
// for platform/heap.h) and the C++ standard library, nothing else.
//
//   LayerRules rules;
//   std::string error;
//   if (!ParseLayers({"state=platform:heap", "text=state:heap"}, &rules, &error)) ...
//   for (const Violation& v : CheckTree("/path/to/source", rules)) print(v);

#include <map>
#include <set>
#include <string>
#include <vector>

// The library every reader library builds on; which of its headers a folder may
// include is the folder's own list, not its links.
inline constexpr const char* PlatformLibrary = "platform";

struct LayerRules {
  // Each reader folder and every folder it may include, below it.
  std::map<std::string, std::set<std::string>> below;
  // Each reader folder and the platform headers it may include, by name: "heap"
  // for platform/heap.h. Not inherited from the folders below.
  std::map<std::string, std::set<std::string>> platform;
};

struct Violation {
  std::string file;  // relative to the checked root
  int line = 0;
  std::string rule;

  bool operator==(const Violation&) const = default;
};

// Reads "folder=lib,lib:header,header" items (either list may be empty; without
// ':' the folder includes no platform header). Fails on a malformed item, an
// unknown library below a folder, or a cycle.
bool ParseLayers(const std::vector<std::string>& items, LayerRules* rules, std::string* error);

// The violations in one file of `folder`, given its text.
std::vector<Violation> CheckFile(const LayerRules& rules, const std::string& folder,
                                 const std::string& file, const std::string& text);

// Every .h and .cpp directly in each reader folder under `root`, in name order.
std::vector<Violation> CheckTree(const std::string& root, const LayerRules& rules);

// "file:line: rule", as compilers print their errors.
std::string FormatViolation(const Violation& v);
