#include "shell/note_jumps.h"

#include "content/lesson_text.h"
#include "content/note_links.h"
#include "shell/follow_text.h"
#include "shell/input.h"
#include "shell/note_announcement.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "view/line_at_point.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

// Room around the hanging word that still counts as a tap on it.
constexpr int32_t TapSlack = 3;

// The record of the lesson that holds text offset `offset`.
bool RecordHolding(const LessonText* text, uint16_t offset, LessonRecord* found) {
  uint32_t at = 0;
  LessonRecord record;
  while (NextLessonRecord(text, &at, &record)) {
    if (offset >= record.offset && offset <= record.textOffset + record.textLength) {
      *found = record;
      return true;
    }
  }
  return false;
}

// The hanging word, on the first line of a record with a hanging count: the
// number of a passage. It stands right of the run when the record is stored
// reversed, left of it otherwise.
bool OnHangingWord(const LineEntry& line, const LessonRecord& record, int32_t x) {
  if (line.hang == 0) return false;
  const int32_t left = (record.style & KeyStoredReversed) ? line.x + line.width : line.x - line.hang;
  return left - TapSlack <= x && x <= left + line.hang + TapSlack;
}

TapJump JumpFromPassage(PlatWindow window, const ChapterLinks& chapter, int32_t x, int32_t y) {
  TextView* upper = Reader.panes.upper;
  const LineEntry* line = LineAtPoint(upper, y);
  LessonRecord record;
  if (!line || !RecordHolding(upper->Text, line->offset, &record)) return TapJump::NotALink;
  if (!OnHangingWord(*line, record, x)) return TapJump::NotALink;
  const auto link = NoteOfPassage(chapter, uint16_t(record.offset));
  if (!link || !Reader.panes.lower) return TapJump::NotALink;
  const NoteAtTop before = NoteAtLowerTop(chapter);
  if (const auto line = TopLineForRecord(Reader.panes.lower, link->note)) Reader.panes.lower->TopLine = *line;
  AnnounceNewNoteAtTop(chapter, before);
  RepaintPanes(window, RepaintLower);
  return TapJump::Jumped;
}

TapJump JumpFromNote(PlatWindow window, const ChapterLinks& chapter, int32_t y) {
  TextView* lower = Reader.panes.lower;
  const LineEntry* line = LineAtPoint(lower, y);
  if (!line || IsRuleStyle(line->style) || !(FontKeyOf(line->style) & KeyBold)) return TapJump::NotALink;
  LessonRecord record;
  if (!RecordHolding(lower->Text, line->offset, &record)) return TapJump::NotALink;
  const auto link = PassageForPlace(chapter, uint16_t(record.offset));
  if (!link || link->note != record.offset) return TapJump::NotALink;
  if (const auto line = TopLineForRecord(Reader.panes.upper, link->passageStart)) Reader.panes.upper->TopLine = *line;
  // The note tapped stays at hand: the upper pane's new place counts as followed.
  TakePanePlaces();
  RepaintPanes(window, RepaintUpper | EraseUpper);
  return TapJump::Jumped;
}

}  // namespace

TapJump JumpByTap(PlatWindow window, int32_t x, int32_t y) {
  if (!HasLinks(Reader.follow.links) || !Reader.panes.upper || !Reader.panes.lower) {
    return TapJump::NotALink;
  }
  const ChapterLinks* chapter = ChapterForText(Reader.follow.links, Reader.stored.lesson);
  if (!chapter) return TapJump::NotALink;
  if (HitPane(Reader.panes.upper, x, y)) return JumpFromPassage(window, *chapter, x, y);
  if (HitPane(Reader.panes.lower, x, y)) return JumpFromNote(window, *chapter, y);
  return TapJump::NotALink;
}
