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

bool CompileResource(int resourceId, const std::string& fileName, const std::string& contents,
                     std::vector<uint8_t>* resource, ResourceStats* stats,
                     std::vector<std::string>* errors, std::vector<CompiledRecord>* records) {
  std::vector<uint8_t> text;
  const bool compiled = IsIndex(resourceId)
                            ? CompileIndex(fileName, contents, &text, errors)
                            : CompileLesson(fileName, contents, &text, errors, records);
  if (!compiled) return false;
  const std::vector<uint8_t> packed = CompressOptimal(text.data(), text.size());
  std::vector<uint8_t> check(text.size());
  if (!DecodePlain(packed.data(), packed.size(), check.data(), check.size()) || check != text) {
    errors->push_back(fileName + ": internal error: the compressed text does not decode back");
    return false;
  }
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
    stats->greedy = CompressGreedy(text.data(), text.size()).size();
  }
  return true;
}

bool LinkBook(const std::map<int, CompiledLesson>& lessons, std::vector<ChapterLinks>* chapters,
              LinkSummary* summary, std::vector<std::string>* errors) {
  bool ok = true;
  chapters->clear();
  for (int text = 1; text < LessonsInBook; text += 2) {
    const auto t = lessons.find(text), c = lessons.find(text + 1);
    if (t == lessons.end() || c == lessons.end()) continue;
    ChapterLinks chapter;
    ok = LinkChapter(t->second, c->second, &chapter, &summary->counts, &summary->reports, errors) &&
         ok;
    if (!chapter.links.empty()) chapters->push_back(chapter);
  }
  return ok;
}

namespace {

bool WriteResources(const std::string& outputDir, const std::map<int, std::vector<uint8_t>>& resources,
                    std::vector<std::string>* errors) {
  std::error_code error;
  std::filesystem::create_directories(outputDir, error);
  for (const auto& [id, bytes] : resources) {
    const std::filesystem::path path = std::filesystem::path(outputDir) / ResourceFileName(id);
    if (!WriteFile(path, bytes.data(), bytes.size())) {
      errors->push_back(path.string() + ": cannot be written");
      return false;
    }
  }
  return true;
}

CompiledLesson Compiled(int id, const std::string& fileName, std::vector<CompiledRecord> records,
                        const std::vector<uint8_t>& resource) {
  // The lesson's size is the container's uncompressed length.
  const uint32_t size = resource.size() >= 10 ? uint32_t(resource[8] << 8 | resource[9]) : 0;
  return {id - FirstLessonId + 1, fileName, std::move(records), size};
}

}  // namespace

bool BuildBook(const std::string& sourceDir, const std::string& outputDir,
               std::vector<ResourceStats>* stats, std::vector<std::string>* errors,
               LinkSummary* links) {
  const size_t errorsBefore = errors->size();
  std::map<int, std::vector<uint8_t>> resources;
  std::map<int, CompiledLesson> lessons;
  for (int id : BookResourceIds()) {
    const std::filesystem::path path = std::filesystem::path(sourceDir) / SourceFileName(id);
    std::string contents;
    if (!ReadFile(path, &contents)) {
      errors->push_back(path.string() + ": cannot be read (a book has lesson01.txt .. "
                                        "lesson10.txt and index.txt)");
      continue;
    }
    ResourceStats s;
    std::vector<CompiledRecord> records;
    if (!CompileResource(id, path.string(), contents, &resources[id], &s, errors, &records)) continue;
    if (stats) stats->push_back(s);
    if (!IsIndex(id)) lessons[id - FirstLessonId + 1] = Compiled(id, path.string(), std::move(records), resources[id]);
  }
  if (errors->size() != errorsBefore) return false;
  LinkSummary ignored;
  std::vector<ChapterLinks> chapters;
  if (!LinkBook(lessons, &chapters, links ? links : &ignored, errors)) return false;
  resources[LinksResourceId] = EncodeLinks(chapters);
  return WriteResources(outputDir, resources, errors);
}

namespace {

// The index of the record at `offset`, or -1.
long RecordAt(const std::vector<CompiledRecord>& records, uint32_t offset) {
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].offset == offset) return long(i);
  }
  return -1;
}

// note= and anchor= for every stored link the rules would not make again from
// the text alone.
void PlanLinkAttributes(const std::vector<ChapterLinks>& stored,
                        const std::map<int, CompiledLesson>& lessons,
                        std::map<int, ExtraAttributes>* extra) {
  std::vector<ChapterLinks> remade;
  LinkSummary ignored;
  std::vector<std::string> errors;
  LinkBook(lessons, &remade, &ignored, &errors);
  for (const ChapterLinks& chapter : stored) {
    std::map<uint16_t, NoteLink> made;  // by note
    for (const ChapterLinks& r : remade) {
      if (r.textLesson != chapter.textLesson) continue;
      for (const NoteLink& link : r.links) made[link.note] = link;
    }
    const auto text = lessons.find(chapter.textLesson);
    const auto commentary = lessons.find(chapter.commentaryLesson);
    if (text == lessons.end() || commentary == lessons.end()) continue;
    std::map<uint16_t, int> names;
    for (const NoteLink& link : chapter.links) {
      const auto again = made.find(link.note);
      if (again != made.end() && again->second == link) continue;
      const long passage = RecordAt(text->second.records, link.passageStart);
      const long note = RecordAt(commentary->second.records, link.note);
      if (passage < 0 || note < 0) continue;
      const bool named = names.count(link.passageStart) != 0;
      const int name = named ? names[link.passageStart] : int(names.size()) + 1;
      if (!named) {
        names[link.passageStart] = name;
        (*extra)[chapter.textLesson][size_t(passage)].push_back("anchor=" + std::to_string(name));
      }
      (*extra)[chapter.commentaryLesson][size_t(note)].push_back("note=" + std::to_string(name));
    }
  }
}

}  // namespace

bool DumpBook(const std::string& inputDir, const std::string& outputDir,
              std::vector<std::string>* errors, std::vector<std::string>* notes) {
  const size_t errorsBefore = errors->size();
  std::map<int, std::string> sources;
  std::map<int, std::vector<uint8_t>> texts, resources;
  for (int id : BookResourceIds()) {
    const std::filesystem::path path = std::filesystem::path(inputDir) / ResourceFileName(id);
    std::string bytes;
    if (!ReadFile(path, &bytes)) {
      errors->push_back(path.string() + ": cannot be read");
      continue;
    }
    resources[id].assign(bytes.begin(), bytes.end());
    std::string why;
    if (!UnwrapContent(resources[id], &texts[id], &why)) {
      errors->push_back(path.string() + ": " + why);
      continue;
    }
    const std::string name = SourceFileName(id);
    std::string source;
    const bool written = IsIndex(id) ? DecompileIndex(name, texts[id], &source, errors)
                                     : DecompileLesson(name, texts[id], &source, errors);
    if (written) sources[id] = source;
  }
  if (errors->size() != errorsBefore) return false;

  const std::filesystem::path linksPath =
      std::filesystem::path(inputDir) / ResourceFileName(LinksResourceId);
  std::string linkBytes;
  std::vector<ChapterLinks> stored;
  const bool haveLinks = ReadFile(linksPath, &linkBytes);
  std::string why;
  if (haveLinks && !DecodeLinks({linkBytes.begin(), linkBytes.end()}, &stored, &why)) {
    errors->push_back(linksPath.string() + ": " + why);
    return false;
  }
  if (!haveLinks && notes) {
    notes->push_back(linksPath.string() + ": no links: the next build links the notes anew");
  }

  // The sources as written, compiled again: their records place the links.
  std::map<int, CompiledLesson> lessons;
  auto compileAll = [&](std::map<int, CompiledLesson>* out, bool noteDifferences) {
    for (const auto& [id, source] : sources) {
      std::vector<uint8_t> again;
      std::vector<std::string> failed;
      std::vector<CompiledRecord> records;
      if (!CompileResource(id, SourceFileName(id), source, &again, nullptr, &failed, &records)) {
        errors->push_back(SourceFileName(id) + ": internal error: the written source does not compile");
        continue;
      }
      if (again != resources[id] && notes && noteDifferences) {
        notes->push_back((std::filesystem::path(inputDir) / ResourceFileName(id)).string() +
                         ": the text is reproduced exactly; its compressed bytes or header words "
                         "will differ (it was not made by this compiler)");
      }
      if (!IsIndex(id)) out->emplace(id - FirstLessonId + 1, Compiled(id, SourceFileName(id), std::move(records), again));
    }
  };
  compileAll(&lessons, true);
  if (errors->size() != errorsBefore) return false;
  if (haveLinks) {
    std::map<int, ExtraAttributes> extra;
    PlanLinkAttributes(stored, lessons, &extra);
    for (const auto& [lesson, attributes] : extra) {
      const int id = FirstLessonId + lesson - 1;
      DecompileLesson(SourceFileName(id), texts[id], &sources[id], errors, attributes);
    }
    std::vector<ChapterLinks> remade;
    LinkSummary ignored;
    std::map<int, CompiledLesson> again;
    compileAll(&again, false);
    if (!LinkBook(again, &remade, &ignored, errors) || EncodeLinks(remade) != EncodeLinks(stored)) {
      errors->push_back(linksPath.string() +
                        ": the links cannot be written so that a build makes them again");
    }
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
