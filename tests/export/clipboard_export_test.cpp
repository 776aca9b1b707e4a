// Copy and Append of a lesson of the test book on the in-memory clipboard: the
// text and the RTF placed, what appending keeps of each format, and failures
// that must leave the clipboard as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "export/clipboard_export.h"
#include "export/rtf_writer.h"
#include "platform/window_system/headless.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "state/alloc_or_abort.h"
#include "tools/bookc/lesson_source.h"
#include "tools/bookc/utf8.h"

namespace {

const std::string kData = std::string(READER_SOURCE_DIR) + "/tests/data";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::u16string Utf16(const std::string& utf8) {
  std::u32string text;
  size_t bad = 0;
  EXPECT_TRUE(bookc::DecodeUtf8(utf8, &text, &bad)) << "byte " << bad;
  std::u16string out;
  for (char32_t c : text) out += char16_t(c);  // the lesson has no code point above U+FFFF
  return out;
}

// Lesson 3 of the test book: a subtitle, a blank line, a rule, a number left to
// right, an indent and brackets.
std::vector<uint8_t> TestBookLesson() {
  std::vector<uint8_t> lesson;
  std::vector<std::string> errors;
  EXPECT_TRUE(bookc::CompileLesson("lesson03.txt", ReadFile(kData + "/book/lesson03.txt"),
                                   &lesson, &errors));
  return lesson;
}

// What Copy places for that lesson with the Unicode font, as a person would
// find it: the text in reading order with its points, and the RTF document.
std::u16string CopiedText() { return Utf16(ReadFile(kData + "/clipboard/lesson03.txt")); }
std::string CopiedRtf() { return ReadFile(kData + "/clipboard/lesson03.rtf"); }

unsigned RtfFormat() { return PlatRegisterClipboardFormat(RtfClipboardFormatName); }
unsigned HtmlFormat() { return PlatRegisterClipboardFormat(u"HTML Format"); }

using Contents = std::map<unsigned, std::string>;  // format -> bytes

// Replaces the clipboard's contents, as another program would.
void Hold(const Contents& contents) {
  ASSERT_TRUE(PlatOpenClipboard(nullptr));
  PlatEmptyClipboard();
  for (const auto& [format, bytes] : contents) {
    void* block = PlatClipboardAlloc(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    ASSERT_TRUE(PlatSetClipboardData(format, block));
  }
  PlatCloseClipboard();
}

std::string TextBytes(const std::u16string& text) {
  return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2);
}
std::string ZeroEnded(const std::string& bytes) { return bytes + '\0'; }

// The clipboard's contents as a program reading it sees them: Unicode text as
// placed, terminator included; byte formats up to their terminator, which must
// be there, with nothing but zeros after it.
Contents Held() {
  Contents contents;
  EXPECT_TRUE(PlatOpenClipboard(nullptr));
  for (unsigned format : {unsigned(PlatCfUnicodeText), RtfFormat(), HtmlFormat()}) {
    size_t size = 0;
    const auto* data = static_cast<const char*>(PlatGetClipboardData(format, &size));
    if (!data) continue;
    std::string bytes(data, size);
    if (format != PlatCfUnicodeText) {
      const size_t end = bytes.find('\0');
      EXPECT_NE(end, std::string::npos) << "format " << format << " has no terminator";
      EXPECT_EQ(bytes.find_first_not_of('\0', end), std::string::npos)
          << "format " << format << " has bytes after its terminator";
      bytes.resize(std::min(end, bytes.size()));
    }
    contents[format] = bytes;
  }
  PlatCloseClipboard();
  return contents;
}

class ClipboardExport : public testing::Test {
 protected:
  void SetUp() override { lesson_ = TestBookLesson(); }
  // The copy's text is made; whether the clipboard takes it is `placement`.
  void Copy(ClipboardMode mode, ClipboardPlacement placement = ClipboardPlacement::Placed) {
    const LessonCopy copy = CopyLessonTextToClipboard(lesson_.data(), reading_, mode);
    EXPECT_EQ(copy.text, PlainTextResult::Written);
    EXPECT_EQ(copy.placement, placement);
  }
  std::vector<uint8_t> lesson_;
  Reading reading_ = UnicodeReading;  // the pane's, passed to the copy
};

TEST_F(ClipboardExport, CopyPlacesTheRtfAndTheSameTextBeside) {
  Hold({{HtmlFormat(), ZeroEnded("<p>old</p>")}});
  Copy(ClipboardMode::Replace);
  EXPECT_EQ(Held(), (Contents{{PlatCfUnicodeText, TextBytes(CopiedText())},
                              {RtfFormat(), CopiedRtf()}}));
}

TEST_F(ClipboardExport, CopyAtCodeBase256OrLessIsUnicodeTextOnly) {
  reading_.codeBase = 224;
  Copy(ClipboardMode::Replace);
  Contents held = Held();
  ASSERT_EQ(held.count(PlatCfUnicodeText), 1u);
  EXPECT_EQ(held.count(RtfFormat()), 0u);
  // The letters sit at the font's own positions from 224 on.
  const std::u16string text(reinterpret_cast<const char16_t*>(held[PlatCfUnicodeText].data()));
  EXPECT_NE(text.find(u'\u00E4'), std::u16string::npos);  // he
  EXPECT_EQ(text.find(u'\u05D4'), std::u16string::npos);
}

// The body the lesson adds inside an RTF document: the copied document without
// its header and its end.
std::string CopiedBody() {
  const std::string rtf = CopiedRtf();
  const size_t header = std::strlen(RtfDocumentHeader), end = std::strlen(RtfDocumentEnd);
  return rtf.substr(header, rtf.size() - header - end);
}

TEST_F(ClipboardExport, AppendAddsToEachFormatWhatItHeld) {
  const std::u16string lessonText = CopiedText();
  const std::string lessonBody = CopiedBody();
  const std::string separatorAndBody = RtfAppendSeparator + lessonBody + RtfDocumentEnd;
  struct Case {
    const char* name;
    Contents before;
    std::u16string text;
    std::string rtf;
  } cases[] = {
      {"an empty clipboard gives what Copy gives", {}, lessonText, CopiedRtf()},
      {"only a foreign format: as Copy, the foreign data replaced",
       {{HtmlFormat(), ZeroEnded("<p>old</p>")}}, lessonText, CopiedRtf()},
      {"text of two letters: the lesson directly behind them, a fresh RTF",
       {{PlatCfUnicodeText, TextBytes(u"\u05D0\u05D1")}}, u"\u05D0\u05D1" + lessonText,
       CopiedRtf()},
      {"a text block without its terminator is read up to its end",
       {{PlatCfUnicodeText, std::string("\xD0\x05", 2)}}, u"\u05D0" + lessonText, CopiedRtf()},
      {"RTF only: spliced in before its last brace, white space and that brace dropped",
       {{RtfFormat(), ZeroEnded("{\\rtf1 x}}\r\n \t")}}, lessonText,
       "{\\rtf1 x}" + separatorAndBody},
      {"RTF of nothing but a brace and white space: a fresh document",
       {{RtfFormat(), ZeroEnded(" }\r\n")}}, lessonText, CopiedRtf()},
      {"a previous Copy: both formats grow in step",
       {{PlatCfUnicodeText, TextBytes(lessonText)}, {RtfFormat(), ZeroEnded(CopiedRtf())}},
       lessonText + lessonText,
       CopiedRtf().substr(0, CopiedRtf().size() - 3) + separatorAndBody},
  };
  for (const Case& c : cases) {
    Hold(c.before);
    Copy(ClipboardMode::Append);
    EXPECT_EQ(Held(), (Contents{{PlatCfUnicodeText, TextBytes(c.text)}, {RtfFormat(), c.rtf}}))
        << c.name;
  }
}

TEST_F(ClipboardExport, AppendAtCodeBase256OrLessAddsTextOnly) {
  reading_.codeBase = 224;
  Copy(ClipboardMode::Replace);
  const Contents copied = Held();
  Hold({{PlatCfUnicodeText, TextBytes(u"ab")}, {RtfFormat(), ZeroEnded("{\\rtf1 x}")}});
  Copy(ClipboardMode::Append);
  const std::u16string lessonText(
      reinterpret_cast<const char16_t*>(copied.at(PlatCfUnicodeText).data()));
  EXPECT_EQ(Held(), (Contents{{PlatCfUnicodeText, TextBytes(u"ab" + lessonText)}}));
}

TEST_F(ClipboardExport, FailuresLeaveTheClipboardAsItWas) {
  const Contents before = {{PlatCfUnicodeText, TextBytes(u"mine")},
                           {RtfFormat(), "{\\rtf1 mine}"}};
  auto holdBefore = [&] {
    Hold({{PlatCfUnicodeText, before.at(PlatCfUnicodeText)},
          {RtfFormat(), ZeroEnded(before.at(RtfFormat()))}});
  };
  for (ClipboardMode mode : {ClipboardMode::Replace, ClipboardMode::Append}) {
    const bool append = mode == ClipboardMode::Append;
    // No memory for the RTF document (made first), then none for the text.
    for (int successes : {0, 1}) {
      holdBefore();
      PlatTestFailClipboardAllocation(successes);
      Copy(mode, ClipboardPlacement::Refused);
      EXPECT_EQ(Held(), before) << "append " << append << ", failing block " << successes;
    }
    // Someone else has the clipboard open.
    holdBefore();
    ASSERT_TRUE(PlatOpenClipboard(nullptr));
    Copy(mode, ClipboardPlacement::Refused);
    PlatCloseClipboard();
    EXPECT_EQ(Held(), before) << "append " << append << ", clipboard not opened";
  }
}

// No memory for the copy of what the clipboard holds ends the run; the append
// is given up rather than the user's clipboard replaced by the lesson alone.
TEST_F(ClipboardExport, AppendWithoutMemoryForTheOldContentsChangesNothing) {
  const Contents before = {{PlatCfUnicodeText, TextBytes(u"mine")}, {RtfFormat(), "{\\rtf1 mine}"}};
  for (int32_t codeBase : {CodeBaseUnicode, 224}) {
    Hold({{PlatCfUnicodeText, before.at(PlatCfUnicodeText)},
          {RtfFormat(), ZeroEnded(before.at(RtfFormat()))}});
    ResetRunEnd();
    PlatTestFailAllocation(0);  // the copy of the first format read back
    EXPECT_EQ(PutTextOnClipboard(u"lesson", codeBase, ClipboardMode::Append).placement, ClipboardPlacement::Refused);
    EXPECT_TRUE(RunIsEnding());
    EXPECT_EQ(Held(), before) << "code base " << codeBase;
  }
}

}  // namespace
