#include "shell/spoken_boxes.h"

#include <algorithm>
#include <map>

#include "content/reading_offset.h"
#include "text/book_code.h"

namespace {

// The Hebrew points and accents: marks that belong to the letter before them.
bool IsMark(char16_t u) {
  return (u >= 0x0591 && u <= 0x05BD) || u == 0x05BF || u == 0x05C1 || u == 0x05C2 || u == 0x05C4 ||
         u == 0x05C5 || u == 0x05C7;
}

struct Span {
  int32_t start, end;
};

// One record as the two sides count it: its characters that are no points
// (their reading offsets, in order) and the letters with their marks of its
// line in the spoken text.
struct RecordMap {
  std::vector<uint32_t> characters;
  std::vector<Span> letters;

  // The units of the character that starts at `reading`, or none.
  Span UnitsOf(uint32_t reading) const {
    auto at = std::lower_bound(characters.begin(), characters.end(), reading);
    if (at == characters.end() || *at != reading || letters.empty()) return {0, 0};
    size_t k = size_t(at - characters.begin());
    if (characters.size() != letters.size()) k = k * letters.size() / characters.size();
    return letters[std::min(k, letters.size() - 1)];
  }
};

RecordMap MapRecord(const LessonRecord& record, std::u16string_view spoken, int32_t from, int32_t to) {
  RecordMap map;
  const bool reversed = IsStoredReversed(record);
  for (uint32_t k = 0; k < record.textLength; ++k) {
    const uint32_t stored = reversed ? record.textLength - 1 - k : k;
    if (!IsVowelPoint(record.text[stored])) map.characters.push_back(record.textOffset + k);
  }
  to = std::min<int32_t>(to, int32_t(spoken.size()));
  while (to > from && spoken[size_t(to - 1)] == u'\n') --to;
  for (int32_t u = from; u < to; ++u) {
    if (IsMark(spoken[size_t(u)]) && !map.letters.empty()) map.letters.back().end = u + 1;
    else map.letters.push_back({u, u + 1});
  }
  // A continuation's joining space is no text of its own: it is not spoken.
  if (map.characters.size() == map.letters.size() + 1 && record.text[0] == 0x20) {
    const uint32_t space = reversed ? record.textOffset + record.textLength - 1 : record.textOffset;
    map.characters.erase(std::find(map.characters.begin(), map.characters.end(), space));
  }
  return map;
}

}  // namespace

std::vector<PlatCharacterBox> SpokenBoxes(const LessonText* lesson, std::u16string_view spoken,
                                          const std::vector<int32_t>& recordUnits,
                                          const std::vector<CharacterBox>& shown) {
  std::vector<PlatCharacterBox> out;
  if (!lesson || shown.empty()) return out;
  std::vector<LessonRecord> records;
  uint32_t at = 0;
  LessonRecord record;
  while (NextLessonRecord(lesson, &at, &record)) records.push_back(record);
  if (records.size() + 1 != recordUnits.size()) return out;
  std::map<size_t, RecordMap> maps;
  size_t r = 0;
  for (const CharacterBox& c : shown) {
    if (c.point) continue;  // in its letter's box, spoken with it
    while (r + 1 < records.size() && records[r + 1].textOffset <= c.reading) ++r;
    while (r > 0 && records[r].textOffset > c.reading) --r;
    auto it = maps.find(r);
    if (it == maps.end()) it = maps.emplace(r, MapRecord(records[r], spoken, recordUnits[r], recordUnits[r + 1])).first;
    const Span units = it->second.UnitsOf(c.reading);
    if (units.end <= units.start) continue;
    if (!out.empty() && out.back().start == units.start) continue;  // two signs spread on one letter
    out.push_back({units.start, units.end, c.box});
  }
  std::sort(out.begin(), out.end(), [](const PlatCharacterBox& a, const PlatCharacterBox& b) { return a.start < b.start; });
  return out;
}
