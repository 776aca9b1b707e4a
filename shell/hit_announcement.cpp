#include "shell/hit_announcement.h"

#include <string>

#include "export/plain_text.h"
#include "export/speakable_text.h"
#include "platform/heap.h"
#include "platform/windows.h"
#include "shell/reader_state.h"
#include "view/heading_box.h"
#include "view/line_geometry.h"

namespace {

// The span's text as speech reads it, on one line.
std::u16string Spoken(const LessonText* lesson, ReadingSpan span) {
  uint32_t size = 0;
  char16_t* plain = PlainTextSize(lesson, &size);
  if (!plain) return {};
  std::u16string text;
  if (SpanToPlainText(lesson, span, ExportReading(UnicodeReading), plain, size) == PlainTextResult::Written)
    text = SpeakableText(plain);
  PlatFree(plain);
  for (char16_t& unit : text) {
    if (unit == u'\n') unit = u' ';
  }
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// The reading offsets of the laid-out line that shows stored offset `last`.
bool LineOfHit(const TextView* pane, uint32_t last, ReadingSpan* span) {
  for (int i = 0; i < int(pane->LineCount) && pane->Lines[i].style != 0; ++i) {
    const StoredExtent stored = StoredExtentOf(pane, pane->Lines[i]);
    if (last < stored.begin || last >= stored.end) continue;
    const LineExtent line = LineExtentOf(pane, pane->Lines[i]);
    *span = {line.begin, line.end};
    return true;
  }
  return false;
}

}  // namespace

void AnnounceHit(TextView* pane, uint32_t last) {
  if (!PlatGetSystemMetrics(PlatSmScreenReader) || !pane || !pane->Text || !pane->Lines) return;
  HeadingRecord title{}, subtitle{};
  FindHeadingRecords(pane->Text, &title, &subtitle);
  std::u16string said;
  if (title.text) {
    const uint32_t at = uint32_t(title.text - pane->Text);
    said = Spoken(pane->Text, {at, at + uint32_t(title.length)});
  }
  ReadingSpan line{};
  if (LineOfHit(pane, last, &line)) {
    const std::u16string hit = Spoken(pane->Text, line);
    said = said.empty() ? hit : said + u": " + hit;
  }
  if (!said.empty()) PlatAnnounce(Reader.windows.main, said.c_str());
}
