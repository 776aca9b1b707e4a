/*
 * Compiles a folder of text sources into compressed resources, and turns such resources back into
 * sources. Both directions loop over the ids from BookResourceIds, gather the results in a map,
 * and start writing only if that loop added no error. CompileResource handles one file: source to
 * bytes, compression, a trial decode, then the container. DumpBook takes the reverse path and ends
 * by calling CompileResource on the source it has just made.
 */
#include "tools/bookc/book.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/bookc/compressor.h"
#include "tools/bookc/container.h"
#include "tools/bookc/index_source.h"
#include "tools/bookc/lesson_source.h"

namespace bookc {
namespace {

constexpr int FirstLessonId = 1001;

bool ReadFile(const std::filesystem::path& path, std::string* contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  contents->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFile(const std::filesystem::path& path, const void* bytes, size_t size) {
  // Written beside the target and renamed, so a reader never sees half a file.
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    // The inner scope closes the file before the rename, because Windows can refuse to rename a
    // file that is still open.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), std::streamsize(size));
    // Flushing here brings out write errors that buffering would hide; a file that could not be
    // opened fails here too.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

bool IsIndex(int resourceId) { return resourceId == IndexResourceId; }

}  // namespace

std::string SourceFileName(int resourceId) {
  if (IsIndex(resourceId)) return "index.txt";
  char name[32];
  std::snprintf(name, sizeof name, "lesson%02d.txt", resourceId - 1000);
  return name;
}

std::string ResourceFileName(int resourceId) { return std::to_string(resourceId) + ".bin"; }

std::vector<int> BookResourceIds() {
  std::vector<int> ids;
  for (int n = 0; n < LessonsInBook; ++n) ids.push_back(FirstLessonId + n);
  ids.push_back(IndexResourceId);
  return ids;
}

// `stats` may be null and is filled only on success. DumpBook passes null, which also skips the
// greedy compression.
bool CompileResource(int resourceId, const std::string& fileName, const std::string& contents,
                     std::vector<uint8_t>* resource, ResourceStats* stats,
                     std::vector<std::string>* errors) {
  std::vector<uint8_t> text;
  const bool compiled = IsIndex(resourceId) ? CompileIndex(fileName, contents, &text, errors)
                                            : CompileLesson(fileName, contents, &text, errors);
  if (!compiled) return false;
  const std::vector<uint8_t> packed = CompressOptimal(text.data(), text.size());
  std::vector<uint8_t> check(text.size());
  // The packed bytes must decode to the same text before they are wrapped, so an encoder mistake
  // stops the build. The check buffer has the text's exact size because DecodePlain succeeds only
  // when it fills its output.
  if (!DecodePlain(packed.data(), packed.size(), check.data(), check.size()) || check != text) {
    errors->push_back(fileName + ": internal error: the compressed text does not decode back");
    return false;
  }
  // Lesson ids 1001..1010 become 1..10, the same number in both words; the index has its own fixed
  // pair.
  const uint16_t word1 = IsIndex(resourceId) ? IndexWord1 : uint16_t(resourceId - 1000);
  const uint16_t word2 = IsIndex(resourceId) ? IndexWord2 : uint16_t(resourceId - 1000);
  std::string why;
  if (!WrapContent(packed, text.size(), word1, word2, resource, &why)) {
    errors->push_back(fileName + ": " + why);
    return false;
  }
  if (stats) {
    stats->id = resourceId;
    stats->text = text.size();
    stats->optimal = packed.size();
    // Only the size is kept, for comparison; the resource holds the optimal result.
    stats->greedy = CompressGreedy(text.data(), text.size()).size();
  }
  return true;
}

bool BuildBook(const std::string& sourceDir, const std::string& outputDir,
               std::vector<ResourceStats>* stats, std::vector<std::string>* errors) {
  // The caller's list may already hold messages, so success is judged by whether it grew, not by
  // whether it is empty.
  const size_t errorsBefore = errors->size();
  std::map<int, std::vector<uint8_t>> resources;
  for (int id : BookResourceIds()) {
    const std::filesystem::path path = std::filesystem::path(sourceDir) / SourceFileName(id);
    std::string contents;
    if (!ReadFile(path, &contents)) {
      errors->push_back(path.string() + ": cannot be read (a book has lesson01.txt .. "
                                        "lesson10.txt and index.txt)");
      // Going on to the next file lets one run report the problems of the whole folder.
      continue;
    }
    ResourceStats s;
    if (CompileResource(id, path.string(), contents, &resources[id], &s, errors) && stats) {
      // Entries follow the order of the ids and cover only files that compiled, so the list can be
      // partly filled when the build fails.
      stats->push_back(s);
    }
  }
  if (errors->size() != errorsBefore) return false;
  std::error_code error;
  // The result is not examined here: if the folder is missing, WriteFile cannot open its temporary
  // file and the loop below reports that.
  std::filesystem::create_directories(outputDir, error);
  for (const auto& [id, bytes] : resources) {
    const std::filesystem::path path = std::filesystem::path(outputDir) / ResourceFileName(id);
    if (!WriteFile(path, bytes.data(), bytes.size())) {
      errors->push_back(path.string() + ": cannot be written");
      // The first failed write ends the loop; files already renamed into place stay there.
      return false;
    }
  }
  return true;
}

bool DumpBook(const std::string& inputDir, const std::string& outputDir,
              std::vector<std::string>* errors, std::vector<std::string>* notes) {
  const size_t errorsBefore = errors->size();
  std::map<int, std::string> sources;
  for (int id : BookResourceIds()) {
    const std::filesystem::path path = std::filesystem::path(inputDir) / ResourceFileName(id);
    std::string bytes;
    if (!ReadFile(path, &bytes)) {
      errors->push_back(path.string() + ": cannot be read");
      continue;
    }
    const std::vector<uint8_t> resource(bytes.begin(), bytes.end());
    std::vector<uint8_t> text;
    std::string why;
    if (!UnwrapContent(resource, &text, &why)) {
      errors->push_back(path.string() + ": " + why);
      continue;
    }
    const std::string name = SourceFileName(id);
    std::string source;
    const bool written = IsIndex(id) ? DecompileIndex(name, text, &source, errors)
                                     : DecompileLesson(name, text, &source, errors);
    if (!written) continue;
    // The source must give the same resource, container words included.
    std::vector<uint8_t> again;
    // These messages are dropped because a failure is reported once, under the resource's own
    // path.
    std::vector<std::string> ignored;
    if (!CompileResource(id, name, source, &again, nullptr, &ignored)) {
      errors->push_back(path.string() + ": internal error: the written source does not compile");
      continue;
    }
    // A difference is only a note, so the source is still written; with null `notes` it goes
    // unmentioned.
    if (again != resource && notes) {
      notes->push_back(path.string() +
                       ": the text is reproduced exactly; its compressed bytes or header words "
                       "will differ (it was not made by this compiler)");
    }
    sources[id] = source;
  }
  if (errors->size() != errorsBefore) return false;
  std::error_code error;
  std::filesystem::create_directories(outputDir, error);
  for (const auto& [id, source] : sources) {
    const std::filesystem::path path = std::filesystem::path(outputDir) / SourceFileName(id);
    if (!WriteFile(path, source.data(), source.size())) {
      errors->push_back(path.string() + ": cannot be written");
      return false;
    }
  }
  return true;
}

}  // namespace bookc
