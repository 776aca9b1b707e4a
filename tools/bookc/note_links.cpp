#include "tools/bookc/note_links.h"

#include <algorithm>
#include <map>

#include "content/lesson_text.h"
#include "search/search_fold.h"
#include "tools/bookc/record_syntax.h"

namespace bookc {
namespace {

using Folded = std::vector<uint16_t>;

bool IsDigit(uint8_t code) { return code >= '0' && code <= '9'; }

// "12." at the start: 12 and the codes after the dot; 0 without a number.
int LeadingNumber(const std::vector<uint8_t>& codes, size_t* after) {
  size_t i = 0;
  int n = 0;
  while (i < codes.size() && IsDigit(codes[i]) && n < 100000) n = n * 10 + (codes[i++] - '0');
  if (i == 0 || i >= codes.size() || codes[i] != '.') return 0;
  *after = i + 1;
  return n;
}

// The letters of `codes`, points dropped, as the search compares them.
Folded Fold(const std::vector<uint8_t>& codes, size_t from) {
  Folded out;
  for (size_t i = from; i < codes.size(); ++i) {
    const uint16_t f = codes[i] ? SearchFold(codes[i]) : 0;
    if (f) out.push_back(f);
  }
  return out;
}

// Hebrew letters fold to their Windows-1255 bytes (224 and up), Latin-1 ones
// above 255; everything below 128 is a digit, a space or punctuation.
bool IsLetterFold(uint16_t f) { return f >= 128; }

// A note's lead words: its text after the number or dash, without the spaces
// and punctuation around them.
Folded LeadWords(const std::vector<uint8_t>& codes) {
  size_t from = 0;
  LeadingNumber(codes, &from);
  Folded f = Fold(codes, from);
  size_t first = 0;
  while (first < f.size() && !IsLetterFold(f[first])) ++first;
  size_t last = f.size();
  while (last > first && !IsLetterFold(f[last - 1])) --last;
  return Folded(f.begin() + long(first), f.begin() + long(last));
}

bool Contains(const Folded& haystack, const Folded& needle) {
  if (needle.empty() || needle.size() > haystack.size()) return false;
  for (size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
    if (std::equal(needle.begin(), needle.end(), haystack.begin() + long(i))) return true;
  }
  return false;
}

struct Passage {
  const CompiledRecord* record;
  uint32_t end;
  int number;
  Folded letters;
};

bool IsTextRecord(const CompiledRecord& r) {
  return !IsRuleStyle(r.style) && r.style != TitleStyle && r.style != SubtitleStyle &&
         !r.codes.empty();
}

std::vector<Passage> PassagesOf(const CompiledLesson& text) {
  std::vector<Passage> passages;
  for (size_t i = 0; i < text.records.size(); ++i) {
    const CompiledRecord& r = text.records[i];
    if (r.continues && !passages.empty()) {
      Folded more = Fold(r.codes, 0);
      passages.back().letters.push_back(' ');
      passages.back().letters.insert(passages.back().letters.end(), more.begin(), more.end());
    }
    if (!passages.empty() && passages.back().end == 0 && !r.continues) passages.back().end = r.offset;
    if (r.continues || !IsTextRecord(r)) continue;
    size_t after = 0;
    passages.push_back({&r, 0, LeadingNumber(r.codes, &after), Fold(r.codes, 0)});
  }
  if (!passages.empty() && passages.back().end == 0) passages.back().end = text.size - 1;
  return passages;
}

bool IsNote(const CompiledRecord& r) {
  return r.note != 0 || (IsTextRecord(r) && !r.continues && (FontKeyOf(r.style) & KeyBold) &&
                         HangingCountOf(r.parameter) > 0);
}

std::string Where(const CompiledLesson& lesson, const CompiledRecord& r) {
  return lesson.fileName + ":" + std::to_string(r.line);
}

}  // namespace

bool LinkChapter(const CompiledLesson& text, const CompiledLesson& commentary, ChapterLinks* out,
                 LinkCounts* counts, std::vector<std::string>* reports,
                 std::vector<std::string>* errors) {
  const size_t errorsBefore = errors->size();
  out->textLesson = uint16_t(text.number);
  out->commentaryLesson = uint16_t(commentary.number);
  out->links.clear();
  const std::vector<Passage> passages = PassagesOf(text);
  std::map<uint16_t, const Passage*> anchored;
  std::map<int, const Passage*> numbered;
  for (const Passage& p : passages) {
    if (p.number && !numbered.count(p.number)) numbered[p.number] = &p;
    if (!p.record->anchor) continue;
    if (anchored.count(p.record->anchor)) {
      errors->push_back(Located(text.fileName, p.record->line, 0,
                                "anchor=" + std::to_string(p.record->anchor) + " given twice"));
    }
    anchored[p.record->anchor] = &p;
  }
  for (const CompiledRecord& r : text.records) {
    if (r.note) errors->push_back(Located(text.fileName, r.line, 0, "note= belongs on a note of the commentary, " + commentary.fileName));
    if (r.anchor && !IsTextRecord(r)) errors->push_back(Located(text.fileName, r.line, 0, "anchor= needs a record with text"));
  }
  for (const CompiledRecord& r : commentary.records) {
    if (r.anchor) errors->push_back(Located(commentary.fileName, r.line, 0, "anchor= belongs on a passage of the text, " + text.fileName));
    if (!IsNote(r)) continue;
    const Passage* to = nullptr;
    if (r.note) {
      const auto a = anchored.find(r.note);
      if (a == anchored.end()) {
        errors->push_back(Located(commentary.fileName, r.line, 0,
                                  "note=" + std::to_string(r.note) + ": no passage of " +
                                      text.fileName + " has anchor=" + std::to_string(r.note)));
        continue;
      }
      to = a->second;
      ++counts->byAttribute;
    }
    size_t after = 0;
    const int number = LeadingNumber(r.codes, &after);
    if (!to && number && numbered.count(number)) {
      to = numbered[number];
      ++counts->byNumber;
    }
    if (!to) {
      const Folded lead = LeadWords(r.codes);
      for (const Passage& p : passages) {
        if (Contains(p.letters, lead)) {
          to = &p;
          break;
        }
      }
      if (to) {
        ++counts->byLeadWords;
        reports->push_back(Where(commentary, r) + ": note linked by its lead words alone to " +
                           Where(text, *to->record));
      }
    }
    if (!to) {
      ++counts->unlinked;
      reports->push_back(Where(commentary, r) + ": note not linked: " +
                         (number ? "no passage numbered " + std::to_string(number) + " and " : "") +
                         "its lead words are not in " + text.fileName +
                         " (give it note=N and the passage anchor=N)");
      continue;
    }
    out->links.push_back({uint16_t(to->record->offset), uint16_t(to->end), uint16_t(r.offset)});
  }
  return errors->size() == errorsBefore;
}

namespace {

void PutWord(std::vector<uint8_t>* out, unsigned value) {
  out->push_back(uint8_t(value >> 8));
  out->push_back(uint8_t(value));
}

}  // namespace

std::vector<uint8_t> EncodeLinks(const std::vector<ChapterLinks>& chapters) {
  std::vector<uint8_t> out;
  PutWord(&out, unsigned(chapters.size()));
  for (const ChapterLinks& c : chapters) {
    PutWord(&out, c.textLesson);
    PutWord(&out, c.commentaryLesson);
    PutWord(&out, unsigned(c.links.size()));
    for (const NoteLink& l : c.links) {
      PutWord(&out, l.passageStart);
      PutWord(&out, l.passageEnd);
      PutWord(&out, l.note);
    }
  }
  return out;
}

bool DecodeLinks(const std::vector<uint8_t>& bytes, std::vector<ChapterLinks>* chapters,
                 std::string* why) {
  size_t at = 0;
  bool shortRead = false;
  auto word = [&]() -> uint16_t {
    if (at + 2 > bytes.size()) {
      shortRead = true;
      return 0;
    }
    const uint16_t w = uint16_t(bytes[at] << 8 | bytes[at + 1]);
    at += 2;
    return w;
  };
  chapters->clear();
  const unsigned count = word();
  for (unsigned c = 0; c < count && !shortRead; ++c) {
    ChapterLinks chapter;
    chapter.textLesson = word();
    chapter.commentaryLesson = word();
    const unsigned links = word();
    for (unsigned i = 0; i < links && !shortRead; ++i) {
      NoteLink l;
      l.passageStart = word();
      l.passageEnd = word();
      l.note = word();
      chapter.links.push_back(l);
    }
    chapters->push_back(chapter);
  }
  if (shortRead || at != bytes.size()) {
    *why = shortRead ? "the links end early" : "bytes after the last link";
    return false;
  }
  return true;
}

}  // namespace bookc
