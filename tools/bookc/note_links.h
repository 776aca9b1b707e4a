#pragma once
// Links each note of a commentary (an even lesson) to the passage of the text
// (the odd lesson before it) that it explains, and the links resource.
//
//   ChapterLinks chapter;
//   LinkCounts counts;
//   LinkChapter(text, commentary, &chapter, &counts, &reports, &errors);
//   std::vector<uint8_t> resource = EncodeLinks({chapter});
//
// A note opens at a bold record with a hanging count (a commentary paragraph's
// lead) or at any record given `note=N`. A passage is a text record of the text
// lesson with its `cont` records. A note is linked, first that applies:
//   note=N          to the passage given anchor=N;
//   its number      "12." at the start of both;
//   its lead words  the note's text after its number or dash, found in a passage
//                   with the points ignored (the search's fold).
// A link by lead words alone and a note left unlinked are reported, not refused.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bookc/lesson_source.h"

namespace bookc {

constexpr int LinksResourceId = 1100;

struct CompiledLesson {
  int number = 0;                      // 1..10
  std::string fileName;                // as reports name it
  std::vector<CompiledRecord> records;
  uint32_t size = 0;                   // bytes, the final 0 included
};

// Record offsets in the two lessons. passageEnd is the offset of the record
// after the passage (its cont records included).
struct NoteLink {
  uint16_t passageStart = 0;
  uint16_t passageEnd = 0;
  uint16_t note = 0;
  bool operator==(const NoteLink&) const = default;
};

struct ChapterLinks {
  uint16_t textLesson = 0;
  uint16_t commentaryLesson = 0;
  std::vector<NoteLink> links;  // in the notes' order
  bool operator==(const ChapterLinks&) const = default;
};

struct LinkCounts {
  int byAttribute = 0;
  int byNumber = 0;
  int byLeadWords = 0;
  int unlinked = 0;
};

// Reports go to `reports` ("file:line: ..."); a note= without its anchor=, an
// anchor given twice, or a name in the wrong lesson go to `errors`.
bool LinkChapter(const CompiledLesson& text, const CompiledLesson& commentary, ChapterLinks* out,
                 LinkCounts* counts, std::vector<std::string>* reports,
                 std::vector<std::string>* errors);

// Big-endian: u16 chapter count; per chapter u16 text lesson, u16 commentary
// lesson, u16 link count, then per link u16 passage start, passage end, note.
std::vector<uint8_t> EncodeLinks(const std::vector<ChapterLinks>& chapters);
bool DecodeLinks(const std::vector<uint8_t>& bytes, std::vector<ChapterLinks>* chapters,
                 std::string* why);

}  // namespace bookc
