#include "shell/follow_text.h"

#include <optional>

#include "content/note_links.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "shell/bars.h"
#include "shell/note_announcement.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

const ChapterLinks* FollowedChapter() {
  if (!FollowTextOn()) return nullptr;
  return ChapterForText(Reader.follow.links, Reader.stored.lesson);
}

bool LowerPaneShown() {
  const TextView* lower = Reader.panes.lower;
  return lower && Reader.stored.bottomSection != BottomNone && lower->Height > 0 && lower->Text;
}

PanePlace UpperPlaceNow() {
  const TextView* upper = Reader.panes.upper;
  return {Reader.stored.lesson, upper->TopLine, TopLineOffset(upper)};
}

// The lower pane's top line that the upper pane's place `offset` asks for:
// the commentary's opening while the chapter's opening is at the top, else
// the first line of the passage's note (as far as the scroll limit allows);
// none without a note.
std::optional<uint16_t> FollowedTopLine(const ChapterLinks& chapter, uint16_t offset) {
  if (InChapterOpening(chapter, offset)) return 0;
  const auto link = NoteForPlace(chapter, offset);
  if (!link) return std::nullopt;
  return TopLineForRecord(Reader.panes.lower, link->note);
}

uint32_t BringLowerPaneAlong(const ChapterLinks& chapter, uint16_t offset) {
  TextView* lower = Reader.panes.lower;
  const std::optional<uint16_t> line = FollowedTopLine(chapter, offset);
  if (!line || *line == lower->TopLine) return 0;
  lower->TopLine = *line;
  return RepaintLower;
}

// The passage whose note is at the lower pane's top, marked in the upper pane.
uint32_t SetMark(const ChapterLinks* chapter) {
  TextView* upper = Reader.panes.upper;
  uint16_t start = 0, end = 0;
  if (chapter && LowerPaneShown()) {
    if (auto link = PassageForPlace(*chapter, TopLineOffset(Reader.panes.lower))) {
      start = link->passageStart;
      end = link->passageEnd;
    }
  }
  if (upper->MarkStart == start && upper->MarkEnd == end) return 0;
  upper->MarkStart = start;
  upper->MarkEnd = end;
  return RepaintUpper | EraseUpper;
}

}  // namespace

bool FollowTextOn() {
  if (!HasLinks(Reader.follow.links)) return false;
  if (Reader.stored.followText == FollowTextFromPlatform) return PlatGetSystemMetrics(PlatSmDesktop) != 0;
  return Reader.stored.followText != 0;
}

uint32_t FollowPanes() {
  if (!Reader.panes.upper || !Reader.panes.upper->Text) return 0;
  const ChapterLinks* chapter = FollowedChapter();
  uint32_t bits = 0;
  const PanePlace now = UpperPlaceNow();
  if (chapter && !(now == Reader.follow.upper)) {
    Reader.follow.upper = now;
    if (LowerPaneShown()) {
      const NoteAtTop before = NoteAtLowerTop(*chapter);
      const uint32_t moved = BringLowerPaneAlong(*chapter, now.offset);
      if (moved) AnnounceNewNoteAtTop(*chapter, before);
      bits |= moved;
    }
  }
  return bits | SetMark(chapter);
}

LowerPaneState LowerPaneStateNow() {
  const ChapterLinks* chapter = FollowedChapter();
  if (!chapter || !LowerPaneShown() || Reader.follow.upper.lesson != Reader.stored.lesson) {
    return LowerPaneState::PlacedApart;
  }
  const std::optional<uint16_t> line = FollowedTopLine(*chapter, Reader.follow.upper.offset);
  return line && *line == Reader.panes.lower->TopLine ? LowerPaneState::Following : LowerPaneState::PlacedApart;
}

uint32_t FollowAfterRelayout(LowerPaneState before) {
  if (before == LowerPaneState::Following) {
    Reader.follow.upper = PanePlace{};
    return FollowPanes();
  }
  TakePanePlaces();
  return 0;
}

void TakePanePlaces() {
  if (!Reader.panes.upper) return;
  Reader.follow.upper = UpperPlaceNow();
  (void)SetMark(FollowedChapter());
}

void MarkFollowText() {
  PlatCheckMenuItem(ViewMenu(), CmdFollowText,
                    PlatMfByCommand | (FollowTextOn() ? PlatMfChecked : PlatMfUnchecked));
}

void ToggleFollowText(PlatWindow window) {
  if (!HasLinks(Reader.follow.links)) return;
  Reader.stored.followText = FollowTextOn() ? 0 : 1;
  // Turned on, the lower pane comes along at once.
  Reader.follow.upper = PanePlace{};
  MarkFollowText();
  RepaintPanes(window, 0);
}
