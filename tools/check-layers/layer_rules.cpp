#include "tools/check-layers/layer_rules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace {

// The headers of the C++ standard library, C compatibility headers included.
const std::set<std::string>& StandardHeaders() {
  static const std::set<std::string> names = {
      "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert",
      "cctype", "cerrno", "cfenv", "cfloat", "charconv", "chrono", "cinttypes",
      "climits", "clocale", "cmath", "codecvt", "compare", "complex", "concepts",
      "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg", "cstddef",
      "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar",
      "cwctype", "deque", "exception", "execution", "expected", "filesystem",
      "format", "forward_list", "fstream", "functional", "future",
      "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream",
      "iterator", "latch", "limits", "list", "locale", "map", "memory",
      "memory_resource", "mutex", "new", "numbers", "numeric", "optional", "ostream",
      "queue", "random", "ranges", "ratio", "regex", "scoped_allocator", "semaphore",
      "set", "shared_mutex", "source_location", "span", "sstream", "stack",
      "stdexcept", "stop_token", "streambuf", "string", "string_view", "syncstream",
      "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo",
      "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector",
      "version"};
  return names;
}

// What a file of `folder` may include, as the messages say it.
std::string Allowed(const LayerRules& rules, const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& f : rules.below.at(folder))
    if (f != PlatformLibrary) names.push_back(f + "/");
  for (const std::string& h : rules.platform.at(folder)) names.push_back("platform/" + h + ".h");
  names.push_back("the standard library");
  std::string text = names[0];
  for (size_t i = 1; i < names.size(); ++i)
    text += (i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

// What is wrong with one include of a file in `folder`, or nothing.
std::string IncludeRule(const LayerRules& rules, const std::string& folder, bool angled,
                        const std::string& header) {
  if (angled) {
    if (StandardHeaders().count(header)) return {};
    return "<" + header + "> is not a C++ standard header; the reader's folders use only "
           "the platform's own headers (platform/*.h) and the standard library";
  }
  if (header.find("..") != std::string::npos) {
    return "\"" + header + "\" climbs out of its folder; includes name their folder from the root";
  }
  size_t slash = header.find('/');
  if (slash == std::string::npos) {
    return "\"" + header + "\" must name its folder from the root, as \"" + folder + "/" +
           header + "\"";
  }
  std::string top = header.substr(0, slash);
  std::string rest = header.substr(slash + 1);
  if (top == "platform") {
    if (rest.find('/') != std::string::npos) {
      return "\"" + header + "\" belongs to a backend; the reader's folders use only "
             "the platform's own headers (platform/*.h)";
    }
    const std::set<std::string>& headers = rules.platform.at(folder);
    if (rest.ends_with(".h") && headers.count(rest.substr(0, rest.size() - 2))) return {};
    return folder + "/ may include " + Allowed(rules, folder) + "; \"" + header +
           "\" is not in its PLATFORM list";
  }
  if (top == folder) return {};
  const std::set<std::string>& below = rules.below.at(folder);
  if (below.count(top)) return {};
  std::string where = rules.below.count(top) ? "a folder not below it" : "no reader folder";
  return folder + "/ may include " + Allowed(rules, folder) + "; \"" + header + "\" is in " +
         where;
}

}  // namespace

bool ParseLayers(const std::vector<std::string>& items, LayerRules* rules, std::string* error) {
  std::map<std::string, std::vector<std::string>> direct;
  rules->platform.clear();
  for (const std::string& item : items) {
    size_t equals = item.find('=');
    if (equals == 0 || equals == std::string::npos) {
      *error = "expected folder=library,library:header,header, not \"" + item + "\"";
      return false;
    }
    const std::string folder = item.substr(0, equals);
    const std::string lists = item.substr(equals + 1);
    const size_t colon = lists.find(':');
    std::vector<std::string>& list = direct[folder];
    std::stringstream libraries(lists.substr(0, colon));
    for (std::string name; std::getline(libraries, name, ',');)
      if (!name.empty()) list.push_back(name);
    std::set<std::string>& headers = rules->platform[folder];
    std::stringstream names(colon == std::string::npos ? "" : lists.substr(colon + 1));
    for (std::string name; std::getline(names, name, ',');)
      if (!name.empty()) headers.insert(name);
  }
  for (const auto& [folder, list] : direct) {
    for (const std::string& name : list) {
      if (name != PlatformLibrary && !direct.count(name)) {
        *error = folder + " builds on \"" + name + "\", which is no reader folder";
        return false;
      }
    }
  }
  // Everything each folder reaches, depth first; a folder met again while it is
  // still being walked closes a cycle.
  rules->below.clear();
  std::set<std::string> walking;
  std::function<bool(const std::string&)> reach = [&](const std::string& folder) {
    if (rules->below.count(folder)) return true;
    if (!walking.insert(folder).second) {
      *error = "the folders build on each other in a cycle through " + folder;
      return false;
    }
    std::set<std::string> all;
    for (const std::string& name : direct[folder]) {
      all.insert(name);
      if (name == PlatformLibrary) continue;
      if (!reach(name)) return false;
      all.insert(rules->below[name].begin(), rules->below[name].end());
    }
    walking.erase(folder);
    rules->below[folder] = all;
    return true;
  };
  for (const auto& entry : direct)
    if (!reach(entry.first)) return false;
  return true;
}

std::vector<Violation> CheckFile(const LayerRules& rules, const std::string& folder,
                                 const std::string& file, const std::string& text) {
  // Anchored at the line's start, so an include behind "//" is not matched. Group 1 is the opening
  // mark, group 2 the header name; whatever follows the closing mark is ignored.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
  std::vector<Violation> found;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before lines without an include are passed over, so the number is the line's place
    // in the file.
    ++number;
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    std::string rule = IncludeRule(rules, folder, match[1] == "<", match[2]);
    if (!rule.empty()) found.push_back({file, number, rule});
  }
  return found;
}

std::vector<Violation> CheckTree(const std::string& root, const LayerRules& rules) {
  namespace fs = std::filesystem;
  std::vector<Violation> found;
  for (const auto& [folder, below] : rules.below) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(root) / folder, error)) {
      std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
        files.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string name = folder + "/" + path.filename().string();
      std::vector<Violation> more = CheckFile(rules, folder, name, text.str());
      found.insert(found.end(), more.begin(), more.end());
    }
  }
  return found;
}

std::string FormatViolation(const Violation& v) {
  return v.file + ":" + std::to_string(v.line) + ": " + v.rule;
}
