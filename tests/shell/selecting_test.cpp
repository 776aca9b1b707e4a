// Selecting in the running reader with the pointer and the keys, and copying
// what is selected, on the shipped book under the Unicode font.

#include <gtest/gtest.h>

#include <string>

#include "export/clipboard_export.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/heap.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"
#include "shell/bars.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "tests/shell/test_book.h"
#include "view/paint.h"
#include "view/scroll.h"
#include "view/selection.h"
#include "view/text_view.h"

namespace {

std::u16string ClipboardText() {
  const ClipboardCopy text = ReadClipboardText(0);
  std::u16string out;
  if (text.result == ClipboardRead::Copied)
    out.assign(static_cast<const char16_t*>(text.data), text.size / 2);
  PlatFree(text.data);
  return out;
}

// A visible line of the pane and the y of its middle.
struct ShownLine {
  const LineEntry* entry;
  int32_t middle;
};

// The visible text lines of the pane, top down.
std::vector<ShownLine> ShownLines(TextView* pane) {
  std::vector<ShownLine> lines;
  const VisibleStart start = FindFirstVisibleLine(pane);
  int32_t y = start.y, room = start.room;
  for (const LineEntry* entry = start.entry; entry->style != 0; ++entry) {
    if (room < entry->height) break;
    if (!IsRuleStyle(entry->style)) lines.push_back({entry, y + entry->height / 2});
    const int32_t height = (HasBlankLineAfter(entry->style) ? 2 : 1) * entry->height;
    y += height;
    room -= height;
  }
  return lines;
}

// Two lines of one record, one under the other, in the upper pane.
std::pair<ShownLine, ShownLine> TwoLinesOfAParagraph(TextView* pane) {
  const std::vector<ShownLine> lines = ShownLines(pane);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const LineEntry& a = *lines[i].entry;
    if (!HasBlankLineAfter(a.style) && a.style == lines[i + 1].entry->style && a.length > 10)
      return {lines[i], lines[i + 1]};
  }
  ADD_FAILURE() << "no paragraph of two lines in view";
  return {lines[0], lines[0]};
}

size_t WordsIn(const std::u16string& text) {
  size_t words = 0;
  bool inWord = false;
  for (char16_t u : text) {
    const bool letter = u != u' ' && u != u'\n';
    if (letter && !inWord) ++words;
    inWord = letter;
  }
  return words;
}

size_t WordsOnLine(const TextView* pane, const LineEntry& entry) {
  std::u16string run;
  for (int i = 0; i < entry.length; ++i) run += char16_t(pane->Text[entry.offset + i]);
  return WordsIn(run) + (entry.hang != 0 ? 1 : 0);
}

// The upper pane at the start of lesson 1, taps not paging, so that a step can
// tell a selection from a page.
class Selecting : public testing::Test {
 protected:
  void SetUp() override {
    StoreNumber(u"Lesson", 1);
    StoreNumber(u"LastPosition", 0);
  }
};

// From the right end of one line (where it starts) to the left end of the
// next: the words of both lines, as they are read, on one line of text.
TEST_F(Selecting, DragAcrossTwoLinesCopiesThemInReadingOrder) {
  size_t expectedWords = 0;
  RunReader({[&] {
               TextView* upper = Reader.panes.upper;
               ScrollToOffset(upper, upper->Lines[8].offset);
               PaintTextView(upper, Erase::Yes);
               const auto [first, second] = TwoLinesOfAParagraph(upper);
               expectedWords = WordsOnLine(upper, *first.entry) + WordsOnLine(upper, *second.entry);
               PlatTestDrag(upper->Left + upper->Width - 1, first.middle, upper->Left + 1,
                            second.middle, 6);
             },
             [] {
               EXPECT_TRUE(HasSelection(Reader.panes.upper));
               PlatTestCommand(CmdCopy);
             },
             [&] {
               const std::u16string copied = ClipboardText();
               EXPECT_EQ(copied.find(u'\n'), std::u16string::npos) << "one paragraph";
               EXPECT_EQ(WordsIn(copied), expectedWords);
               EXPECT_NE(copied.back(), u' ');
               EXPECT_EQ(std::u16string(PlatPrimarySelection()), copied) << "offered as the primary";
               EXPECT_EQ(PlatTestBarNote(Reader.windows.bar), u"Copied 2 lines");
               PlatTestKey(PlatVkEscape);
             },
             [] {
               EXPECT_EQ(std::u16string(PlatPrimarySelection()), u"") << "withdrawn with the selection";
             }});
}

TEST_F(Selecting, ATapWithoutDragStillPagesAndAClickEndsASelection) {
  RunReader({[] { PlatTestCommand(CmdSelectAll); },
             [] {
               EXPECT_TRUE(HasSelection(Reader.panes.upper));
               const TextView* upper = Reader.panes.upper;
               PlatTestTap(upper->Left + upper->Width / 2, upper->Top + upper->Height - 2);
             },
             [] {
               EXPECT_FALSE(HasSelection(Reader.panes.upper)) << "the click ended it";
               EXPECT_EQ(Reader.panes.upper->TopLine, 0) << "and did not page";
               const TextView* upper = Reader.panes.upper;
               PlatTestTap(upper->Left + upper->Width / 2, upper->Top + upper->Height - 2);
             },
             [] { EXPECT_GT(Reader.panes.upper->TopLine, 0) << "a tap pages as before"; }});
}

// Shift with End from no selection takes the top line from where it is read;
// Shift with Left goes on a character; Escape ends the selection.
TEST_F(Selecting, ShiftWithTheKeysExtendsFromTheLineStart) {
  RunReader({[] { PlatTestKeyHeld(PlatVkEnd, PlatMkShift); },
             [] {
               TextView* upper = Reader.panes.upper;
               ASSERT_TRUE(HasSelection(upper));
               PlatTestCommand(CmdCopy);
             },
             [] {
               // The top line is the title, one record of one line.
               EXPECT_EQ(ClipboardText(), u"\u05E2\u05B7\u05DC \u05D4\u05B8\u05D0\u05D5\u05B9"
                                          u"\u05EA\u05B4\u05D9\u05BC\u05D5\u05B9\u05EA");
               const ReadingSpan before = SelectedSpan(Reader.panes.upper);
               PlatTestKeyHeld(PlatVkLeft, PlatMkShift);
               PlatTestPump();
               EXPECT_GT(SelectedSpan(Reader.panes.upper).end, before.end);
               PlatTestKey(PlatVkEscape);
             },
             [] { EXPECT_FALSE(HasSelection(Reader.panes.upper)); }});
}

TEST_F(Selecting, DoubleClickSelectsAWordAndShiftClickExtends) {
  RunReader({[] {
               const ShownLine title = ShownLines(Reader.panes.upper)[0];
               const LineEntry& e = *title.entry;
               // The right eighth of the title is in its first word as read.
               PlatTestDoubleClick(e.x + e.width * 7 / 8, title.middle);
             },
             [] { PlatTestCommand(CmdCopy); },
             [] {
               EXPECT_EQ(ClipboardText(), u"\u05E2\u05B7\u05DC");
               const ShownLine title = ShownLines(Reader.panes.upper)[0];
               PlatTestTapHeld(title.entry->x + 1, title.middle, PlatMkShift);
             },
             [] { PlatTestCommand(CmdCopy); },
             [] {
               EXPECT_EQ(ClipboardText(), u"\u05E2\u05B7\u05DC \u05D4\u05B8\u05D0\u05D5\u05B9"
                                          u"\u05EA\u05B4\u05D9\u05BC\u05D5\u05B9\u05EA")
                   << "the whole title, read to its end";
             }});
}

TEST_F(Selecting, TripleClickSelectsTheParagraph) {
  RunReader({[] {
               const std::vector<ShownLine> lines = ShownLines(Reader.panes.upper);
               ASSERT_GE(lines.size(), 2u);
               // The subtitle, one record of its own under the title.
               PlatTestTripleClick(lines[1].entry->x + 3, lines[1].middle);
             },
             [] { PlatTestCommand(CmdCopy); },
             [] {
               const std::u16string copied = ClipboardText();
               EXPECT_EQ(copied.substr(0, 6), u"\u05E4\u05BC\u05B6\u05E8\u05B6\u05E7") << "from its first word";
               EXPECT_EQ(copied.back(), u'\u05D4') << "to its last letter";
               EXPECT_EQ(copied.find(u'\n'), std::u16string::npos);
             }});
}

// The reference line names the book, the lesson's title and the passage the
// selection starts in; without a passage number that field is left out.
TEST_F(Selecting, CopyWithSourceNamesTheChapterAndThePassage) {
  RunReader({[] { PlatTestCommand(CmdCopyWithSource); },
             [] {
               const std::u16string copied = ClipboardText();
               const std::u16string line =
                   u"\n\u05DE\u05DC\u05D0\u05DB\u05EA \u05D4\u05E7\u05E8\u05D9\u05D0\u05D4, "
                   u"\u05E2\u05DC \u05D4\u05D0\u05D5\u05EA\u05D9\u05D5\u05EA\n";
               ASSERT_GT(copied.size(), line.size());
               EXPECT_EQ(copied.substr(copied.size() - line.size()), line) << "top: no passage";
               // Passage 3's first line: double click its last word.
               TextView* upper = Reader.panes.upper;
               uint32_t at = 0;
               LessonRecord record;
               while (NextLessonRecord(upper->Text, &at, &record)) {
                 // Stored last character first, the number's digits kept: ". 3" ends it.
                 const BookCode* end = record.text + record.textLength;
                 if (record.textLength > 3 && end[-1] == '3' && end[-2] == '.' && end[-3] == ' ') break;
               }
               // "3." hangs beside the first line, whose run ends before it.
               ASSERT_EQ(ScrollToOffset(upper, uint16_t(record.textOffset + record.textLength - 4)), 1);
               PaintTextView(upper, Erase::Yes);
               const ShownLine first = ShownLines(upper)[0];
               PlatTestDoubleClick(first.entry->x + first.entry->width / 2, first.middle);
             },
             [] { PlatTestCommand(CmdCopyWithSource); },
             [] {
               const std::u16string copied = ClipboardText();
               const std::u16string line =
                   u"\n\u05DE\u05DC\u05D0\u05DB\u05EA \u05D4\u05E7\u05E8\u05D9\u05D0\u05D4, "
                   u"\u05E2\u05DC \u05D4\u05D0\u05D5\u05EA\u05D9\u05D5\u05EA, 3\n";
               ASSERT_GT(copied.size(), line.size());
               EXPECT_EQ(copied.substr(copied.size() - line.size()), line);
               EXPECT_EQ(copied.find(u'\n'), copied.size() - line.size()) << "one word, then the line";
             }});
}

TEST_F(Selecting, CopyWithoutPointsIsACheckItemThatIsStored) {
  RunReader({[] { PlatTestCommand(CmdCopyWithoutPoints); },
             [] {
               ASSERT_NE(PlatTestMenuState(CmdCopyWithoutPoints), PlatMenuItemMissing);
               EXPECT_TRUE(PlatTestMenuState(CmdCopyWithoutPoints) & PlatMfChecked);
               PlatTestCommand(CmdCopy);
             },
             [] {
               const std::u16string copied = ClipboardText();
               ASSERT_FALSE(copied.empty());
               for (char16_t u : copied) ASSERT_FALSE(u >= 0x05B0 && u <= 0x05C7) << "a point copied";
               EXPECT_EQ(copied.substr(0, 10), u"\u05E2\u05DC \u05D4\u05D0\u05D5\u05EA\u05D9\u05D5\u05EA");
             }});
  EXPECT_EQ(StoredNumber(u"CopyWithoutPoints"), 1u);
}

// Copy Without Points is a check item wherever the menu has room for it: on
// the device's Go popup (that menu has no View popup) and on a desktop's View
// popup; its mark shows the stored choice from the start.
TEST_F(Selecting, CopyWithoutPointsIsMarkedOnTheDevicesMenuAndTheDesktops) {
  struct Case {
    const char* menu;
    bool desktop;
  } cases[] = {{"the device's Go popup", false}, {"a desktop's View popup", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    PlatHeadlessSetDesktop(c.desktop);
    StoreNumber(u"CopyWithoutPoints", 0);
    const auto state = [&c] {
      return PlatGetMenuState(c.desktop ? ViewMenu() : GoMenu(), CmdCopyWithoutPoints, PlatMfByCommand);
    };
    RunReader({[&] {
                 ASSERT_NE(state(), PlatMenuItemMissing);
                 EXPECT_FALSE(state() & PlatMfChecked);
                 PlatTestCommand(CmdCopyWithoutPoints);
               },
               [&] { EXPECT_TRUE(state() & PlatMfChecked); }});
    RunReader({[&] {
      ASSERT_NE(state(), PlatMenuItemMissing);
      EXPECT_TRUE(state() & PlatMfChecked) << "as stored";
    }});
  }
  PlatHeadlessSetDesktop(false);
}

// A screen reader is told the selection as units of the pane's text.
TEST_F(Selecting, TheScreenReaderIsToldTheSelection) {
  PlatHeadlessSetScreenReader(true);
  RunReader({[] {
               const ShownLine title = ShownLines(Reader.panes.upper)[0];
               PlatTestDoubleClick(title.entry->x + title.entry->width * 7 / 8, title.middle);
             },
             [] {
               const AccessiblePart& part = LiveWindow(Reader.windows.main)->accessible.at(0);
               EXPECT_EQ(part.text.substr(0, 3), u"\u05E2\u05B7\u05DC");
               EXPECT_EQ(part.selectionStart, 0);
               EXPECT_EQ(part.selectionEnd, 3) << "the first word";
               PlatTestKey(PlatVkEscape);
             },
             [] {
               const AccessiblePart& part = LiveWindow(Reader.windows.main)->accessible.at(0);
               EXPECT_EQ(part.selectionStart, part.selectionEnd) << "none after Escape";
             }});
  PlatHeadlessSetScreenReader(false);
}

// The note after a copy counts what was selected: the title's two words, then
// two lines (the title and part of the subtitle), then the whole lesson's
// lines, appended without points.
TEST_F(Selecting, TheNoteCountsTheWordsOrLinesCopied) {
  RunReader({[] { PlatTestKeyHeld(PlatVkEnd, PlatMkShift); },
             [] { PlatTestCommand(CmdCopy); },
             [] {
               EXPECT_EQ(PlatTestBarNote(Reader.windows.bar), u"Copied 2 words");
               PlatTestKeyHeld(PlatVkDown, PlatMkShift);
             },
             [] { PlatTestCommand(CmdCopyWithSource); },
             [] {
               EXPECT_EQ(PlatTestBarNote(Reader.windows.bar), u"Copied 2 lines with source");
               PlatTestCommand(CmdCopyWithoutPoints);
             },
             [] { PlatTestCommand(CmdSelectAll); },
             [] { PlatTestCommand(CmdAppend); },
             [] {
               const std::u16string note = PlatTestBarNote(Reader.windows.bar);
               const std::u16string tail = u" lines without points";
               ASSERT_GT(note.size(), tail.size());
               EXPECT_EQ(note.substr(0, 9), u"Appended ");
               EXPECT_EQ(note.substr(note.size() - tail.size()), tail);
               EXPECT_GT(std::stoi(std::string(note.begin() + 9, note.end() - long(tail.size()))), 20)
                   << "every line of the lesson";
             }});
}

// The selection is drawn in its own colour, apart from the search's yellow.
TEST_F(Selecting, TheSelectionIsDrawnInItsOwnColour) {
  RunReader({[] { PlatTestCommand(CmdSelectAll); },
             [] {
               const ShownLine title = ShownLines(Reader.panes.upper)[0];
               int selected = 0, yellow = 0;
               for (int32_t x = title.entry->x; x < title.entry->x + title.entry->width; ++x) {
                 const uint32_t pixel = SurfacePixel(x, title.middle - title.entry->height / 2);
                 if (pixel == 0xA0C8FF) ++selected;
                 if (pixel == 0xFFFF00) ++yellow;
               }
               EXPECT_GT(selected, title.entry->width / 2);
               EXPECT_EQ(yellow, 0);
             }});
}

// The ink drawn on the band of a shown line: every pixel of its run's rows
// that is neither the band nor the paper.
std::vector<uint32_t> InkOnBand(const ShownLine& line) {
  std::vector<uint32_t> ink;
  const LineEntry& e = *line.entry;
  const int32_t top = line.middle - e.height / 2;
  for (int32_t y = top; y < top + e.height; ++y) {
    for (int32_t x = e.x; x < e.x + e.width; ++x) {
      const uint32_t pixel = SurfacePixel(x, y);
      if (pixel != 0xA0C8FF && pixel != 0xFFFFFF) ink.push_back(pixel);
    }
  }
  return ink;
}

// Selected, a title keeps its blue and body text its black: the band changes
// the paper, not the ink. (The night palette maps both pairs readably.)
TEST_F(Selecting, ASelectedTitleStaysBlueAndBodyTextBlack) {
  RunReader({[] { PlatTestCommand(CmdSelectAll); },
             [] {
               const std::vector<ShownLine> lines = ShownLines(Reader.panes.upper);
               ASSERT_TRUE(IsBlueKey(FontKeyOf(lines[0].entry->style))) << "the top line is the title";
               const std::vector<uint32_t> title = InkOnBand(lines[0]);
               ASSERT_FALSE(title.empty());
               int fullBlue = 0;
               for (uint32_t pixel : title) {
                 ASSERT_GE(pixel & 0xFF, 0xF0u) << std::hex << pixel << ": a title's ink between blue and the band";
                 if (((pixel >> 16) & 0xFF) < 0x40) ++fullBlue;
               }
               EXPECT_GT(fullBlue, 0) << "the strokes are blue";
               const ShownLine* body = nullptr;
               for (const ShownLine& line : lines) {
                 if (!IsBlueKey(FontKeyOf(line.entry->style)) && line.entry->length > 10) body = &line;
               }
               ASSERT_NE(body, nullptr);
               int black = 0;
               for (uint32_t pixel : InkOnBand(*body)) black += (pixel & 0xFF) < 0x40 ? 1 : 0;
               EXPECT_GT(black, 0) << "body text stays black";
             }});
}

// The hanging line of the widest hanging area in the upper pane, brought to
// the top (as far as the pane scrolls) and painted.
ShownLine TopHangingLine(TextView* pane) {
  const LineEntry* widest = nullptr;
  for (const LineEntry* e = pane->Lines; e->style != 0; ++e) {
    if (e->hang != 0 && (!widest || e->hang > widest->hang)) widest = e;
  }
  EXPECT_NE(widest, nullptr) << "no hanging word in the lesson";
  if (!widest) return {pane->Lines, 0};
  ScrollToOffset(pane, widest->offset);
  PaintTextView(pane, Erase::Yes);
  for (const ShownLine& line : ShownLines(pane)) {
    if (line.entry == widest) return line;
  }
  ADD_FAILURE() << "the hanging line is not shown";
  return {widest, 0};
}

// A bold lead hung into the margin (the test book's commentary, stored right
// to left, so that it hangs right of its line): across its area the pointer
// finds every boundary between its letters, in reading order from the right,
// and Shift+click there moves the selection's end inside the word, not to its
// edge.
TEST_F(Selecting, ShiftClickInAHangingWordEndsAtALetterInsideIt) {
  InstallContent(1, TestBookLesson("lesson02.txt"));
  int32_t inside = -1;  // an x of the hanging area inside the word
  int32_t middle = 0;
  std::u16string word;
  RunReader({[&] {
               TextView* upper = Reader.panes.upper;
               const ShownLine line = TopHangingLine(upper);
               const LineEntry& e = *line.entry;
               ASSERT_TRUE(e.style & KeyStoredReversed);
               LessonRecord record;
               ASSERT_TRUE(RecordAtOffset(upper->Text, e.offset, &record));
               const ReadingSpan whole = WordAround(upper->Text, record.textOffset);
               uint32_t previous = whole.end;
               for (int32_t x = e.x + e.width; x < e.x + e.width + e.hang; ++x) {
                 const uint32_t at = OffsetAtPoint(upper, x, line.middle);
                 EXPECT_GE(at, whole.begin);
                 EXPECT_LE(at, previous) << "read from the right, at x " << x;
                 if (at > whole.begin && at < whole.end && inside < 0) inside = x;
                 previous = at;
               }
               EXPECT_EQ(previous, whole.begin) << "its right edge is where it is read from";
               ASSERT_GE(inside, 0) << "no boundary inside the word";
               middle = line.middle;
               PlatTestDoubleClick(inside, middle);
             },
             [] { PlatTestCommand(CmdCopy); },
             [&] {
               word = ClipboardText();
               // The double click selected the word from its start; Shift+click
               // moves the selection's end.
               PlatTestTapHeld(inside, middle, PlatMkShift);
             },
             [] { PlatTestCommand(CmdCopy); },
             [&] {
               const std::u16string part = ClipboardText();
               ASSERT_FALSE(part.empty());
               EXPECT_LT(part.size(), word.size()) << "part of the word";
               EXPECT_EQ(word.substr(0, part.size()), part) << "its first letters as read, with their points";
             }});
}

// A left-to-right record (digits alone) hangs its first word left of its
// line: there too the pointer finds the boundaries inside the word, in
// reading order from the left.
TEST_F(Selecting, InALeftToRightHangingWordThePointerFindsItsBoundariesFromTheLeft) {
  InstallContent(1, LessonFromSource("[title] \u05E4\u05E8\u05E7\n"
                                     "[ltr hang=3] 12345 678 90 12 34 56 78 90 12 34 56 78 90 12 34\n"));
  RunReader({[] {
    TextView* upper = Reader.panes.upper;
    const ShownLine line = TopHangingLine(upper);
    const LineEntry& e = *line.entry;
    ASSERT_FALSE(e.style & KeyStoredReversed);
    const ReadingSpan whole = WordAround(upper->Text, e.offset);
    ASSERT_EQ(whole.end - whole.begin, 5u) << "the hanging word is 12345";
    EXPECT_EQ(OffsetAtPoint(upper, e.x - e.hang, line.middle), whole.begin) << "its left edge is where it is read from";
    uint32_t previous = whole.begin;
    bool inside = false;
    for (int32_t x = e.x - e.hang; x < e.x; ++x) {
      const uint32_t at = OffsetAtPoint(upper, x, line.middle);
      EXPECT_GE(at, previous) << "read from the left, at x " << x;
      EXPECT_LE(at, whole.end);
      inside = inside || (at > whole.begin && at < whole.end);
      previous = at;
    }
    EXPECT_TRUE(inside) << "no boundary inside the word";
  }});
}

}  // namespace
