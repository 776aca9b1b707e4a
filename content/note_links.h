#pragma once
// The links between each note of a commentary (an even lesson) and the passage
// of the text (the lesson before it) that the note explains, as the book
// compiler stores them in raw-data resource 1100 (docs/book-format.md), and the
// two lookups the reader makes: the note for a place in the text, the passage
// for a note. Both are binary searches.
//
//   BookLinks links = LoadBookLinks();                 // none: no chapter
//   const ChapterLinks* chapter = ChapterForText(links, 1);
//   if (chapter) {
//     std::optional<NoteLink> link = NoteForPlace(*chapter, topOffset);
//     ... link->note is the note's record offset in lesson 2
//   }

#include <cstdint>
#include <optional>
#include <vector>

constexpr int NoteLinksResourceId = 1100;

// Offsets of records (their style byte) in the two lessons; the passage ends
// where the record after it starts.
struct NoteLink {
  uint16_t passageStart;
  uint16_t passageEnd;
  uint16_t note;
};

struct ChapterLinks {
  uint16_t textLesson;
  uint16_t commentaryLesson;
  std::vector<NoteLink> byPassage;  // the first note of each passage, by passage
  std::vector<NoteLink> byNote;     // every link, by note
};

struct BookLinks {
  std::vector<ChapterLinks> chapters;
};

// The links in `bytes`; a resource that does not read whole gives none at all.
BookLinks DecodeBookLinks(const uint8_t* bytes, uint32_t size);
// The book's links resource; none without it.
BookLinks LoadBookLinks();

[[nodiscard]] inline bool HasLinks(const BookLinks& links) { return !links.chapters.empty(); }

// The chapter whose text is lesson `textLesson`, or none.
const ChapterLinks* ChapterForText(const BookLinks& links, uint16_t textLesson);

// The link of the passage that holds `offset`, or else of the first passage
// after it; none below the last passage.
std::optional<NoteLink> NoteForPlace(const ChapterLinks& chapter, uint16_t offset);

// Whether a place in the text lies above the chapter's first passage: in its
// opening (title, intro), which faces the commentary's own opening.
[[nodiscard]] bool InChapterOpening(const ChapterLinks& chapter, uint16_t offset);

// The link of the note whose record starts at or before `offset` last: the
// note a place in the commentary belongs to; none before the first note.
std::optional<NoteLink> PassageForPlace(const ChapterLinks& chapter, uint16_t offset);

// The link whose passage starts exactly at `passageStart`, or none.
std::optional<NoteLink> NoteOfPassage(const ChapterLinks& chapter, uint16_t passageStart);
