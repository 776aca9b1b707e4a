#include "view/character_boxes.h"

#include <algorithm>

#include "content/reading_offset.h"
#include "text/display_map.h"
#include "view/paint.h"

namespace {

// One stretch of stored characters drawn in one piece.
struct DrawnRun {
  const BookCode* text;
  int32_t count;
  int32_t left, right;  // the box it is drawn in
  bool fromRight;       // laid from the right edge leftwards
};

int32_t AdvanceOf(const TextView* view, BookCode code, bool fromRight) {
  if (!view->FitTable) return 0;
  // The glyph drawing measures the letter as shown (points hidden or not).
  const BookCode measured = fromRight ? ShownLetter(code, view->Letters.points) : code;
  return int32_t(view->FitTable[measured] & 0xFFFF);
}

// The boxes of a run's characters, stored order, a point sharing the box of
// the letter after it (the one it stands on).
void AddRun(const TextView* view, const LessonRecord& record, const DrawnRun& run, int32_t top, int32_t bottom,
            std::vector<CharacterBox>* out) {
  std::vector<PlatRect> boxes(size_t(std::max(0, run.count)));
  if (run.fromRight) {
    int32_t right = run.right;
    for (int32_t i = run.count - 1; i >= 0; --i) {
      const int32_t w = IsVowelPoint(run.text[i]) ? 0 : AdvanceOf(view, run.text[i], true);
      boxes[size_t(i)] = {right - w, top, right, bottom};
      right -= w;
    }
  } else {
    int32_t left = run.left;
    for (int32_t i = 0; i < run.count; ++i) {
      const int32_t w = IsVowelPoint(run.text[i]) ? 0 : AdvanceOf(view, run.text[i], false);
      boxes[size_t(i)] = {left, top, left + w, bottom};
      left += w;
    }
  }
  for (int32_t i = run.count - 1; i >= 0; --i) {
    if (IsVowelPoint(run.text[i]) && i + 1 < run.count) boxes[size_t(i)] = boxes[size_t(i + 1)];
  }
  const bool reversed = IsStoredReversed(record);
  for (int32_t i = 0; i < run.count; ++i) {
    const uint32_t stored = uint32_t(run.text + i - view->Text);
    out->push_back({reversed ? MirrorWithin(record, stored + 1) : stored, boxes[size_t(i)], IsVowelPoint(run.text[i])});
  }
}

// The runs of a text line, as PaintTextView draws them.
std::vector<DrawnRun> RunsOf(TextView* view, const LineEntry& entry) {
  const BookCode* run = view->Text + entry.offset;
  const bool glyphs = view->Letters.codeBase == CodeBaseUnicode;
  const int32_t x = entry.x;
  std::vector<DrawnRun> runs;
  if (entry.hang != 0 && (entry.style & KeyStoredReversed)) {
    const BookCode* word = HangingWordAfterRun(view->Text, entry);
    int32_t w = entry.hang;
    int32_t count = TextLength(word);
    FitByWidthTable(view->FitTable, word, &w, &count);
    const int32_t left = x + entry.width + entry.hang - w;
    runs.push_back({word, count, left, left + w, glyphs});
  } else if (entry.hang != 0) {
    int32_t w = entry.hang;
    int32_t count = WordLength(run);
    MeasureFit(view->Dc, view->Letters, run, &w, &count);
    runs.push_back({run, count, x - entry.hang, x - entry.hang + w, false});
    run += WordLength(run);
    while (*run == 0x20) ++run;
  }
  int32_t length = entry.length;
  for (int32_t n = 0; n < length; ++n) {
    if (run[n] == 0) length = n;
  }
  runs.push_back({run, length, x, x + entry.width, glyphs});
  return runs;
}

}  // namespace

std::vector<CharacterBox> ShownCharacterBoxes(TextView* view) {
  std::vector<CharacterBox> out;
  if (!view || !view->Text || !view->Lines) return out;
  const VisibleStart start = FindFirstVisibleLine(view);
  PlatFont kept = SelectStyleFont(view, IsRuleStyle(start.entry->style) ? KeyPlain : start.entry->style);
  int32_t y = start.y;
  int32_t room = start.room;
  for (const LineEntry* entry = start.entry; entry->style != 0; ++entry) {
    if (room < entry->height) break;
    LessonRecord record{};
    if (!IsRuleStyle(entry->style) && RecordAtOffset(view->Text, entry->offset, &record)) {
      SelectStyleFont(view, entry->style);
      std::vector<CharacterBox> line;
      for (const DrawnRun& run : RunsOf(view, *entry)) AddRun(view, record, run, y, y + entry->height, &line);
      std::sort(line.begin(), line.end(), [](const CharacterBox& a, const CharacterBox& b) { return a.reading < b.reading; });
      out.insert(out.end(), line.begin(), line.end());
    }
    const int32_t height = (HasBlankLineAfter(entry->style) ? 2 : 1) * entry->height;
    y += height;
    room -= height;
  }
  PlatSelectFont(view->Dc, kept);
  return out;
}
