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

#include "tools/bookc/note_links.h"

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

// Compiles one source file's contents into its content resource; a lesson's
// records also into `records`, when given.
bool CompileResource(int resourceId, const std::string& fileName, const std::string& contents,
                     std::vector<uint8_t>* resource, ResourceStats* stats,
                     std::vector<std::string>* errors,
                     std::vector<CompiledRecord>* records = nullptr);

// What linking the notes came to: the counts and the reports ("file:line: ...")
// of each link made by lead words alone and each note left unlinked.
struct LinkSummary {
  LinkCounts counts;
  std::vector<std::string> reports;
};

// The links of the five chapters, lesson 1 with 2 up to 9 with 10.
bool LinkBook(const std::map<int, CompiledLesson>& lessons, std::vector<ChapterLinks>* chapters,
              LinkSummary* summary, std::vector<std::string>* errors);

// Compiles the book in `sourceDir`, and its links into LinksResourceId; writes
// nothing unless every file compiles.
bool BuildBook(const std::string& sourceDir, const std::string& outputDir,
               std::vector<ResourceStats>* stats, std::vector<std::string>* errors,
               LinkSummary* links = nullptr);

// Writes the source of the resources in `inputDir`; every record is checked to
// compile back to the very same bytes. Links the rules above would not make
// again are written as note= and anchor=; without a links resource the next
// build links the notes anew (a note says so). Resources this compiler made come back
// byte for byte; for others a note says that only their text will.
bool DumpBook(const std::string& inputDir, const std::string& outputDir,
              std::vector<std::string>* errors, std::vector<std::string>* notes = nullptr);

}  // namespace bookc
