#include "content/note_links.h"

#include <algorithm>

#include "platform/resources.h"

namespace {

// Reads big-endian words, and remembers when the bytes ran out.
struct WordReader {
  const uint8_t* bytes;
  uint32_t size;
  uint32_t at = 0;
  bool short_ = false;
  uint16_t Next() {
    if (at + 2 > size) {
      short_ = true;
      return 0;
    }
    const uint16_t word = uint16_t(bytes[at] << 8 | bytes[at + 1]);
    at += 2;
    return word;
  }
};

bool ByPassage(const NoteLink& a, const NoteLink& b) { return a.passageStart < b.passageStart; }
bool ByNote(const NoteLink& a, const NoteLink& b) { return a.note < b.note; }

// byNote as stored; byPassage keeps the first note of each passage.
void Index(ChapterLinks* chapter) {
  std::stable_sort(chapter->byNote.begin(), chapter->byNote.end(), ByNote);
  chapter->byPassage = chapter->byNote;
  std::stable_sort(chapter->byPassage.begin(), chapter->byPassage.end(), ByPassage);
  chapter->byPassage.erase(
      std::unique(chapter->byPassage.begin(), chapter->byPassage.end(),
                  [](const NoteLink& a, const NoteLink& b) { return a.passageStart == b.passageStart; }),
      chapter->byPassage.end());
}

}  // namespace

BookLinks DecodeBookLinks(const uint8_t* bytes, uint32_t size) {
  BookLinks links;
  if (!bytes) return links;
  WordReader in{bytes, size};
  const uint16_t chapters = in.Next();
  for (uint16_t c = 0; c < chapters && !in.short_; ++c) {
    ChapterLinks chapter;
    chapter.textLesson = in.Next();
    chapter.commentaryLesson = in.Next();
    const uint16_t count = in.Next();
    if (uint64_t(count) * 6 > size) return {};
    for (uint16_t i = 0; i < count && !in.short_; ++i) {
      NoteLink link;
      link.passageStart = in.Next();
      link.passageEnd = in.Next();
      link.note = in.Next();
      chapter.byNote.push_back(link);
    }
    Index(&chapter);
    links.chapters.push_back(std::move(chapter));
  }
  if (in.short_ || in.at != size) return {};
  return links;
}

BookLinks LoadBookLinks() {
  PlatResource resource = PlatFindResource(PlatResRawData, NoteLinksResourceId);
  if (!resource) return {};
  return DecodeBookLinks(static_cast<const uint8_t*>(PlatLoadResource(resource)),
                         PlatResourceSize(resource));
}

const ChapterLinks* ChapterForText(const BookLinks& links, uint16_t textLesson) {
  for (const ChapterLinks& chapter : links.chapters) {
    if (chapter.textLesson == textLesson) return &chapter;
  }
  return nullptr;
}

std::optional<NoteLink> NoteForPlace(const ChapterLinks& chapter, uint16_t offset) {
  const std::vector<NoteLink>& links = chapter.byPassage;
  // The first passage starting after the place; the one before may hold it.
  auto after = std::upper_bound(links.begin(), links.end(), offset,
                                [](uint16_t o, const NoteLink& l) { return o < l.passageStart; });
  if (after != links.begin() && offset < std::prev(after)->passageEnd) return *std::prev(after);
  if (after == links.end()) return std::nullopt;
  return *after;
}

bool InChapterOpening(const ChapterLinks& chapter, uint16_t offset) {
  return !chapter.byPassage.empty() && offset < chapter.byPassage.front().passageStart;
}

std::optional<NoteLink> PassageForPlace(const ChapterLinks& chapter, uint16_t offset) {
  const std::vector<NoteLink>& links = chapter.byNote;
  auto after = std::upper_bound(links.begin(), links.end(), offset,
                                [](uint16_t o, const NoteLink& l) { return o < l.note; });
  if (after == links.begin()) return std::nullopt;
  return *std::prev(after);
}

std::optional<NoteLink> NoteOfPassage(const ChapterLinks& chapter, uint16_t passageStart) {
  const std::vector<NoteLink>& links = chapter.byPassage;
  auto at = std::lower_bound(links.begin(), links.end(), passageStart,
                             [](const NoteLink& l, uint16_t o) { return l.passageStart < o; });
  if (at == links.end() || at->passageStart != passageStart) return std::nullopt;
  return *at;
}
