#pragma once
// A whole book: the source folder (lesson01.txt .. lesson10.txt, index.txt)
// <-> the content resources (1001.bin .. 1010.bin, 32767.bin).
//
//   std::vector<std::string> errors;
//   std::vector<ResourceStats> stats;
//   if (!BuildBook("resources/book", "build/book", &stats, &errors)) ... print errors
//   DumpBook("build/book", "/tmp/book-source", &errors);

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bookc {

constexpr int LessonsInBook = 10;
constexpr int IndexResourceId = 32767;

// "lesson03.txt" for 3, "index.txt" for the index.
std::string SourceFileName(int resourceId);
// "1003.bin", "32767.bin".
std::string ResourceFileName(int resourceId);
// 1001..1010, then 32767.
std::vector<int> BookResourceIds();

struct ResourceStats {
  int id = 0;
  size_t text = 0;       // uncompressed bytes
  size_t optimal = 0;    // compressed bytes as stored
  size_t greedy = 0;     // compressed bytes with greedy matching
};

// Compiles one source file's contents into its content resource.
bool CompileResource(int resourceId, const std::string& fileName, const std::string& contents,
                     std::vector<uint8_t>* resource, ResourceStats* stats,
                     std::vector<std::string>* errors);

// Compiles the book in `sourceDir`; writes nothing unless every file compiles.
bool BuildBook(const std::string& sourceDir, const std::string& outputDir,
               std::vector<ResourceStats>* stats, std::vector<std::string>* errors);

// Writes the source of the resources in `inputDir`; every record is checked to
// compile back to the very same bytes. Resources this compiler made come back
// byte for byte; for others a note says that only their text will.
bool DumpBook(const std::string& inputDir, const std::string& outputDir,
              std::vector<std::string>* errors, std::vector<std::string>* notes = nullptr);

}  // namespace bookc
