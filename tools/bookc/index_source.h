#pragma once
// The index file <-> the index's entry list: one entry per line.
//
//   [group=N | lesson=N | id=0xNNNN  level=N shown open small large bold style=0xNN] title
//
// Each entry is stored as its id word (little-endian), style byte, level and
// title (reversed like a right-to-left record) with its 0; the list ends with
// five 0 bytes. (docs/book-format.md has the whole format.)
//
//   std::vector<uint8_t> entries;
//   std::vector<std::string> errors;
//   if (!CompileIndex("index.txt", contents, &entries, &errors)) ...
//   DecompileIndex("index.txt", entries, &contents, &errors);

#include <cstdint>
#include <string>
#include <vector>

namespace bookc {

bool CompileIndex(const std::string& fileName, const std::string& contents,
                  std::vector<uint8_t>* entries, std::vector<std::string>* errors);

bool DecompileIndex(const std::string& name, const std::vector<uint8_t>& entries,
                    std::string* contents, std::vector<std::string>* errors);

}  // namespace bookc
