#include "shell/note_announcement.h"

#include <string>

#include "content/lesson_text.h"
#include "content/reading_offset.h"
#include "export/plain_text.h"
#include "export/speakable_text.h"
#include "platform/heap.h"
#include "platform/windows.h"
#include "shell/reader_state.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

// The record at `offset` of the lesson as speech reads it: Unicode letters
// with their points in reading order, without the line end.
std::u16string SpokenRecord(const LessonText* lesson, uint16_t offset) {
  LessonRecord record{};
  if (!RecordAtOffset(lesson, offset, &record) || record.isRule) return {};
  uint32_t size = 0;
  char16_t* plain = PlainTextSize(lesson, &size);
  if (!plain) return {};
  const ReadingSpan span{record.textOffset, TextEndOf(record)};
  std::u16string spoken;
  if (SpanToPlainText(lesson, span, ExportReading(UnicodeReading), plain, size) == PlainTextResult::Written) {
    spoken = SpeakableText(plain);
  }
  PlatFree(plain);
  while (!spoken.empty() && (spoken.back() == u'\n' || spoken.back() == u' ')) spoken.pop_back();
  return spoken;
}

}  // namespace

NoteAtTop NoteAtLowerTop(const ChapterLinks& chapter) {
  const TextView* lower = Reader.panes.lower;
  if (!lower || !lower->Text) return std::nullopt;
  const auto link = PassageForPlace(chapter, TopLineOffset(lower));
  if (!link) return std::nullopt;
  return link->note;
}

void AnnounceNewNoteAtTop(const ChapterLinks& chapter, NoteAtTop before) {
  const NoteAtTop now = NoteAtLowerTop(chapter);
  if (!now || now == before) return;
  // Converting costs little, but only a listener hears it.
  if (!PlatGetSystemMetrics(PlatSmScreenReader) || !Reader.windows.main) return;
  const std::u16string spoken = SpokenRecord(Reader.panes.lower->Text, *now);
  if (!spoken.empty()) PlatAnnounce(Reader.windows.main, spoken.c_str());
}
