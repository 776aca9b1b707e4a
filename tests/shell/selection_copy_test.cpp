// Copying a selection: each case selects a stretch of a lesson of the test
// book by its place in the text as read, copies it as Copy does under the
// Unicode font, and checks the clipboard's text (letters and points in the
// reader's order, no presentation forms) and, where it tells something more,
// its RTF.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/clipboard_export.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "tests/shell/test_book.h"
#include "tools/bookc/letter_map.h"
#include "tools/bookc/utf8.h"
#include "view/selection.h"
#include "view/text_view.h"

namespace {

std::vector<uint8_t> Codes(const std::string& utf8) {
  std::u32string text;
  size_t bad = 0;
  EXPECT_TRUE(bookc::DecodeUtf8(utf8, &text, &bad));
  std::vector<uint8_t> codes;
  bookc::MapFailure failure;
  EXPECT_TRUE(bookc::TextToBookCode(text, &codes, &failure)) << failure.message;
  return codes;
}

// The text in the reader's order of points (letter, dagesh, dot, vowel), as
// UTF-8, line by line.
std::string Canonical(const std::string& utf8) {
  std::string out;
  size_t at = 0;
  for (;;) {
    const size_t end = utf8.find('\n', at);
    std::u32string text;
    size_t bad = 0;
    EXPECT_TRUE(bookc::BookCodeToText(Codes(utf8.substr(at, end - at)), &text, &bad));
    out += bookc::EncodeUtf8(text);
    if (end == std::string::npos) return out;
    out += '\n';
    at = end + 1;
  }
}

std::string Utf8(const std::u16string& text) {
  return bookc::EncodeUtf8(std::u32string(text.begin(), text.end()));
}

// The reading offset `codes` characters into record `index` (0 the first) as
// it is read.
uint32_t At(const std::vector<uint8_t>& lesson, int index, size_t codes) {
  uint32_t at = 0;
  LessonRecord record;
  for (int i = 0; i <= index; ++i) EXPECT_TRUE(NextLessonRecord(lesson.data(), &at, &record));
  return record.textOffset + uint32_t(codes);
}

// What a place in the text is given by: the record, and the text before the
// place in that record (how many book codes it takes).
struct Place {
  int record;
  const char* before;
};

struct Copied {
  std::string text;
  std::string rtf;
};

constexpr Reading UnicodeFont = {CodeBaseUnicode, ReadingOrder::AsStored, PointsShown::Yes};

Copied CopySelection(std::vector<uint8_t>& lesson, Place from, Place to, PointsCopied points,
                     uint32_t nudgeEnd = 0, Reading reading = UnicodeFont) {
  TextView view = {};
  view.Text = lesson.data();
  SelectSpan(&view, {At(lesson, from.record, Codes(from.before).size()),
                     At(lesson, to.record, Codes(to.before).size()) + nudgeEnd});
  CopyRequest request;
  request.span = SelectedSpan(&view);
  request.points = points;
  EXPECT_EQ(CopySpanToClipboard(lesson.data(), reading, request, ClipboardMode::Replace).text,
            PlainTextResult::Written);
  Copied copied;
  const ClipboardCopy text = ReadClipboardText(0);
  if (text.result == ClipboardRead::Copied)
    copied.text = Utf8(std::u16string(static_cast<const char16_t*>(text.data), text.size / 2));
  PlatFree(text.data);
  const ClipboardCopy rtf = ReadClipboardText(PlatRegisterClipboardFormat(RtfClipboardFormatName));
  if (rtf.result == ClipboardRead::Copied) copied.rtf.assign(static_cast<const char*>(rtf.data), rtf.size);
  PlatFree(rtf.data);
  return copied;
}

TEST(SelectionCopy, CopiesJustTheSelectedTextInReadingOrder) {
  struct Case {
    const char* what;
    const char* lesson;
    Place from, to;
    PointsCopied points;
    const char* text;  // UTF-8 as typed; compared in the reader's order of points
  } cases[] = {
      {"a word inside a line", "lesson01.txt", {3, ""}, {3, "בְּרֵאשִׁית"}, PointsCopied::Kept,
       "בְּרֵאשִׁית"},
      {"two words in the middle of a line", "lesson01.txt", {3, "בְּרֵאשִׁית "},
       {3, "בְּרֵאשִׁית הָיְתָה הַדֶּרֶךְ"}, PointsCopied::Kept, "הָיְתָה הַדֶּרֶךְ"},
      {"from the end of a record into the next, its line end and blank line between",
       "lesson01.txt", {1, "הַדֶּרֶךְ אֶל "}, {2, "1.1"}, PointsCopied::Kept, "הָעִיר\n\n1.1"},
      {"a left-to-right record keeps its order", "lesson01.txt", {2, ""}, {2, "1.1.2024"},
       PointsCopied::Kept, "1.1.2024"},
      {"a hanging word and the start of its continuation", "lesson02.txt",
       {1, ""}, {2, "כְּלוֹמַר"}, PointsCopied::Kept, "בְּרֵאשִׁית\nכְּלוֹמַר"},
      {"a whole continuation: its joining space is not copied", "lesson02.txt", {2, ""},
       {3, ""}, PointsCopied::Kept, "כְּלוֹמַר בַּתְּחִלָּה, לִפְנֵי הַכֹּל.\n"},
      {"with the points dropped, the bare letters", "lesson01.txt", {3, ""},
       {3, "בְּרֵאשִׁית הָיְתָה"}, PointsCopied::Dropped, "בראשית היתה"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> lesson = TestBookLesson(c.lesson);
    const Copied copied = CopySelection(lesson, c.from, c.to, c.points);
    EXPECT_EQ(copied.text, Canonical(c.text)) << c.what;
    EXPECT_FALSE(copied.rtf.empty()) << c.what << ": RTF beside the text";
  }
}

// A selection ending between a letter and the points read after it takes the
// points; one starting there takes the letter.
TEST(SelectionCopy, EndsBetweenALetterAndItsPointsMoveOutward) {
  std::vector<uint8_t> lesson = TestBookLesson("lesson01.txt");
  // "הַ" is two codes: the letter, then patah. One code in is between them.
  const Copied ending = CopySelection(lesson, {1, ""}, {1, ""}, PointsCopied::Kept, 1);
  EXPECT_EQ(ending.text, Canonical("הַ"));
  const Copied starting = CopySelection(lesson, {1, ""}, {1, "הַדֶּרֶךְ"}, PointsCopied::Kept);
  TextView view = {};
  view.Text = lesson.data();
  SelectSpan(&view, {At(lesson, 1, 1), At(lesson, 1, Codes("הַדֶּרֶךְ").size())});
  EXPECT_EQ(SelectedSpan(&view).begin, At(lesson, 1, 0)) << "back to the letter";
  EXPECT_EQ(starting.text, Canonical("הַדֶּרֶךְ"));
}

// Under a code base 224 font the copy is in the font's own letters (no points
// in it), turned round exactly when the display is: with Reverse on, as read.
TEST(SelectionCopy, UnderCodeBase224TheCopyFollowsReverse) {
  std::vector<uint8_t> lesson = TestBookLesson("lesson01.txt");
  const Place from = {3, ""}, to = {3, "בְּרֵאשִׁית"};
  const std::string asRead = "\xC3\xA1\xC3\xB8\xC3\xA0\xC3\xB9\xC3\xA9\xC3\xBA";  // U+00E1 F8 E0 F9 E9 FA
  const std::string asStored = "\xC3\xBA\xC3\xA9\xC3\xB9\xC3\xA0\xC3\xB8\xC3\xA1";
  const Copied reversed = CopySelection(lesson, from, to, PointsCopied::Kept, 0,
                                        {CodeBaseWindows1255, ReadingOrder::Reversed, PointsShown::Yes});
  EXPECT_EQ(reversed.text, asRead);
  EXPECT_TRUE(reversed.rtf.empty()) << "no RTF at 256 and below";
  const Copied stored = CopySelection(lesson, from, to, PointsCopied::Kept, 0,
                                      {CodeBaseWindows1255, ReadingOrder::AsStored, PointsShown::Yes});
  EXPECT_EQ(stored.text, asStored);
}

// Show Points hides the points on screen only: a selection copied then still
// holds them; Copy Without Points alone drops them.
TEST(SelectionCopy, WithThePointsHiddenOnScreenTheCopyKeepsThem) {
  std::vector<uint8_t> lesson = TestBookLesson("lesson01.txt");
  const Place from = {3, ""}, to = {3, "בְּרֵאשִׁית הָיְתָה"};
  constexpr Reading hidden = {CodeBaseUnicode, ReadingOrder::AsStored, PointsShown::No};
  EXPECT_EQ(CopySelection(lesson, from, to, PointsCopied::Kept, 0, hidden).text, Canonical("בְּרֵאשִׁית הָיְתָה"));
  EXPECT_EQ(CopySelection(lesson, from, to, PointsCopied::Dropped, 0, hidden).text, Canonical("בראשית היתה"));
}

// The RTF is made as a lesson's is: each record its own paragraph, escapes of
// the letters and points.
TEST(SelectionCopy, RtfKeepsRecordsApartAsParagraphs) {
  std::vector<uint8_t> lesson = TestBookLesson("lesson01.txt");
  const Copied copied = CopySelection(lesson, {1, "הַדֶּרֶךְ אֶל "}, {2, "1.1"}, PointsCopied::Kept);
  EXPECT_NE(copied.rtf.find("\\u1492\\u1464\\u1506\\u1460\\u1497\\u1512\\par\\par\r\n1.1\\par\\par"),
            std::string::npos)
      << copied.rtf;
}

}  // namespace
