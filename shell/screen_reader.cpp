#include "shell/screen_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/lesson_text.h"
#include "export/plain_text.h"
#include "export/speakable_text.h"
#include "platform/drawing.h"
#include "platform/heap.h"
#include "platform/windows.h"
#include "shell/copy_lesson.h"
#include "shell/reader_state.h"
#include "shell/spoken_boxes.h"
#include "view/character_boxes.h"
#include "view/paint.h"
#include "view/selection.h"
#include "view/text_view.h"

namespace {

// The text told for one pane, and where each of its records' lines starts in it.
struct ToldText {
  PlatWindow window = nullptr;
  const LessonText* lesson = nullptr;
  bool told = false;  // the text was given to the window
  PlatRect area{};
  std::vector<uint32_t> recordOffsets;  // each record's offset in the lesson
  std::vector<int32_t> lineStarts;      // each record's first unit, then the end
  std::u16string spoken;                // the text told
};

ToldText Told[2];

bool SameArea(const PlatRect& a, const PlatRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The record lines of the plain text: each record ends with a line feed, and
// one more where its style asks for a blank line after it.
void FindRecordLines(ToldText& told, const char16_t* plain, int32_t length) {
  told.recordOffsets.clear();
  told.lineStarts.clear();
  int32_t at = 0;
  uint32_t offset = 0;
  LessonRecord record;
  auto skipLineEnd = [&] {
    while (at < length && plain[at] != u'\n') ++at;
    at = std::min(length, at + 1);
  };
  while (NextLessonRecord(told.lesson, &offset, &record)) {
    told.recordOffsets.push_back(record.offset);
    told.lineStarts.push_back(at);
    skipLineEnd();
    if (HasBlankLineAfter(record.style)) skipLineEnd();
  }
  told.lineStarts.push_back(at);
}

void TellText(PlatWindow window, int part, const TextView* pane, const char16_t* name) {
  ToldText& told = Told[part];
  const PlatRect area = pane ? PlatRect{pane->Left, pane->Top, pane->Left + pane->Width, pane->Top + pane->Height}
                             : PlatRect{};
  const LessonText* lesson = pane ? pane->Text : nullptr;
  if (told.told && window == told.window && lesson == told.lesson && SameArea(area, told.area)) return;
  told = ToldText{window, lesson, true, area, {}, {}, {}};
  if (!lesson) {
    PlatSetAccessibleText(window, part, nullptr, nullptr, nullptr);
    return;
  }
  uint32_t size = 0;
  char16_t* plain = PlainTextSize(lesson, &size);
  if (!plain) return;
  // Speech reads the Unicode letters in reading order with every point,
  // whatever code base and order the panes draw with.
  const PlainTextResult result = LessonToPlainText(lesson, ExportReading(UnicodeReading), plain, size);
  ShowPlainTextProblem(result);
  if (result != PlainTextResult::Written) plain[0] = 0;
  told.spoken = SpeakableText(plain);
  PlatFree(plain);
  FindRecordLines(told, told.spoken.c_str(), int32_t(told.spoken.size()));
  PlatSetAccessibleText(window, part, &area, name, told.spoken.c_str());
}

// The record line that holds a text offset.
size_t RecordAt(const ToldText& told, uint32_t offset) {
  auto after = std::upper_bound(told.recordOffsets.begin(), told.recordOffsets.end(), offset);
  return after == told.recordOffsets.begin() ? 0 : size_t(after - told.recordOffsets.begin() - 1);
}

// The record lines of the text that the pane shows now, from its top line.
void TellView(PlatWindow window, int part, TextView* pane) {
  const ToldText& told = Told[part];
  if (!pane || !pane->Lines || told.lineStarts.size() < 2) return;
  const VisibleStart first = FindFirstVisibleLine(pane);
  if (first.entry->style == 0) {
    PlatSetAccessibleView(window, part, 0, 0, pane == ActivePane());
    return;
  }
  const LineEntry* last = first.entry;
  int32_t units = HasBlankLineAfter(last->style) ? 2 : 1;
  while (last[1].style != 0 && units < pane->PaintedLines) {
    ++last;
    units += HasBlankLineAfter(last->style) ? 2 : 1;
  }
  const size_t from = RecordAt(told, first.entry->offset);
  const size_t to = RecordAt(told, last->offset);
  // Where its letters are drawn, for a magnifier to follow the speech. The
  // caret stands at the first of them, also where the top line is inside a
  // paragraph that began above the pane; else at the top line's paragraph.
  const std::vector<PlatCharacterBox> boxes = SpokenBoxes(pane->Text, told.spoken, told.lineStarts, ShownCharacterBoxes(pane));
  const int32_t end = told.lineStarts[std::min(to + 1, told.lineStarts.size() - 1)];
  const int32_t caret = boxes.empty() ? told.lineStarts[from] : std::clamp(boxes.front().start, told.lineStarts[from], end);
  PlatSetAccessibleView(window, part, caret, end, pane == ActivePane());
  PlatSetAccessibleBoxes(window, part, boxes.data(), int32_t(boxes.size()));
}

// The units of the spoken text before reading offset `at`: the text of the
// lesson up to there, made as the whole is.
int32_t UnitsBefore(const LessonText* lesson, uint32_t at) {
  uint32_t size = 0;
  char16_t* plain = PlainTextSize(lesson, &size);
  if (!plain) return 0;
  int32_t units = 0;
  if (SpanToPlainText(lesson, {0, at}, ExportReading(UnicodeReading), plain, size) == PlainTextResult::Written)
    units = int32_t(SpeakableText(plain).size());
  PlatFree(plain);
  return units;
}

// The pane's selection as units of its spoken text.
void TellSelection(PlatWindow window, int part, const TextView* pane) {
  if (!pane || !pane->Text || Told[part].lesson != pane->Text) return;
  if (!HasSelection(pane)) {
    PlatSetAccessibleSelection(window, part, 0, 0);
    return;
  }
  const ReadingSpan span = SelectedSpan(pane);
  PlatSetAccessibleSelection(window, part, UnitsBefore(pane->Text, span.begin),
                             UnitsBefore(pane->Text, span.end));
}

}  // namespace

void TellScreenReader() {
  PlatWindow window = Reader.windows.main;
  if (!window) return;
  // Converting a lesson costs more than laying it out: only for a listener.
  if (!PlatGetSystemMetrics(PlatSmScreenReader)) {
    for (int part = 0; part < 2; ++part) {
      if (Told[part].window == window && Told[part].lesson) PlatSetAccessibleText(window, part, nullptr, nullptr, nullptr);
      Told[part] = ToldText{};
    }
    return;
  }
  TellText(window, 0, Reader.panes.upper, u"Upper pane");
  TellText(window, 1, Reader.panes.lower, u"Lower pane");
  TellView(window, 0, Reader.panes.upper);
  TellView(window, 1, Reader.panes.lower);
  TellSelection(window, 0, Reader.panes.upper);
  TellSelection(window, 1, Reader.panes.lower);
}
