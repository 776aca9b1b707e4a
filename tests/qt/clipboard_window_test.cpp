// Copy and Append in the real window under Xvfb, read back by other programs:
// xclip for the text and the RTF, LibreOffice for what a word processor makes of
// the RTF. Skipped when xclip is missing; the LibreOffice part is skipped when
// soffice is.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "export/plain_text.h"
#include "export/rtf_writer.h"
#include "platform/platform.h"
#include "state/reader_types.h"
#include "tests/qt/real_window_fixture.h"

namespace {

std::string Utf8(const std::u16string& text) {
  return QString::fromStdU16String(text).toUtf8().toStdString();
}

// Lesson n as Copy converts it with the Unicode font and those flags.
std::u16string ExportedLesson(int n, uint32_t flags) {
  const Reading reading = {CodeBaseUnicode,
                           (flags & FlagReverse) ? ReadingOrder::Reversed : ReadingOrder::AsStored,
                           PointsShown::Yes};
  LessonText* text = LoadLesson(n, nullptr);
  EXPECT_NE(text, nullptr);
  if (!text) return u"";
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(text, &size);
  EXPECT_EQ(ConvertLessonForExport(text, reading, buffer, size), PlainTextResult::Written);
  std::u16string exported = buffer;
  PlatFree(buffer);
  PlatFree(text);
  return exported;
}

std::vector<std::u16string> NonEmptyLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (char16_t c : text + u'\n') {
    if (c != u'\r' && c != u'\n') {
      line += c;
    } else if (!line.empty()) {
      lines.push_back(line);
      line.clear();
    }
  }
  return lines;
}

// The text with the Hebrew presentation forms written as their letters and
// points, as RTF carries them.
std::u16string Decomposed(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (const DecompositionRow* row = FindDecomposition(c)) {
      for (char16_t r : row->replacement)
        if (r) out += r;
    } else {
      out += c;
    }
  }
  return out;
}

// "" when the line lists are equal, else the first line that differs, both ways.
std::string FirstDifference(const std::vector<std::u16string>& got,
                            const std::vector<std::u16string>& want) {
  for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    const std::u16string a = i < got.size() ? got[i] : u"(none)";
    const std::u16string b = i < want.size() ? want[i] : u"(none)";
    if (a != b) return "line " + std::to_string(i + 1) + ":\n  got  " + Utf8(a) + "\n  want " + Utf8(b);
  }
  return "";
}

// LibreOffice writes the spaces that end a line (an indent) as spaces of its own
// widths, so lines are compared without them.
std::vector<std::u16string> WithoutTrailingSpaces(std::vector<std::u16string> lines) {
  for (std::u16string& line : lines) {
    while (!line.empty() && (line.back() == u' ' || (line.back() >= 0x2000 && line.back() <= 0x200A)))
      line.pop_back();
  }
  return lines;
}

bool IsHebrewLetter(char16_t c) { return c >= 0x05D0 && c <= 0x05EA; }
std::u16string LettersOnly(const std::u16string& text) {
  std::u16string letters;
  for (char16_t c : Decomposed(text))
    if (IsHebrewLetter(c) || c == u' ') letters += c;
  return letters;
}

class ClipboardWindow : public ClipboardRealWindow {
 protected:
  // LibreOffice's reading of an RTF file as `filter`; the output's path.
  std::string Convert(const std::string& rtf, const std::string& filter, const std::string& ending) {
    Shell("timeout 120 soffice -env:UserInstallation=file://" + root_ + "/office --headless --convert-to " +
          filter + " --outdir '" + root_ + "' '" + rtf + "' >/dev/null 2>&1");
    return rtf.substr(0, rtf.rfind('.')) + ending;
  }
};

TEST_F(ClipboardWindow, CtrlCAndCtrlEReachOtherProgramsAsTextAndRtf) {
  std::ofstream(Path("line.txt"), std::ios::binary) << "a line of text";
  ASSERT_EQ(Drive("ctrl+c clip:text/plain:" + Path("copied-text.txt") +
                  " clip:text/rtf:" + Path("copied.rtf") +
                  " clip:application/rtf:" + Path("copied-application.rtf") +
                  " paste:" + Path("line.txt") + " ctrl+e clip:text/plain:" +
                  Path("appended-text.txt") + " clip:text/rtf:" + Path("appended.rtf")),
            0)
      << ReadFile(qtConfig_ + "/reader.log");

  // The upper pane's lesson (1), as the reader's own conversion gives it.
  const std::u16string lesson = ExportedLesson(1, uint32_t(Stored(qtConfig_, "Flags")));
  ASSERT_FALSE(lesson.empty());
  EXPECT_EQ(ReadFile(Path("copied-text.txt")), Utf8(lesson));
  // In reading order with its points: the first line is the lesson's title as
  // the book's source spells it.
  const std::u16string title = NonEmptyLines(lesson).front();
  EXPECT_EQ(LettersOnly(title), u"\u05E2\u05DC \u05D4\u05D0\u05D5\u05EA\u05D9\u05D5\u05EA");
  EXPECT_NE(Decomposed(title).find(u'\u05B7'), std::u16string::npos) << "patah of the first word";

  const std::string rtf = ReadFile(Path("copied.rtf"));
  EXPECT_EQ(rtf.rfind(RtfDocumentHeader, 0), 0u);
  EXPECT_EQ(ReadFile(Path("copied-application.rtf")), rtf);
  // Appending onto another program's text: its line, then the lesson directly;
  // it held no RTF, so the RTF is a fresh document again.
  EXPECT_EQ(ReadFile(Path("appended-text.txt")), "a line of text" + Utf8(lesson));
  EXPECT_EQ(ReadFile(Path("appended.rtf")), rtf);

  if (!Have("soffice")) GTEST_SKIP() << "soffice is missing: the RTF was not read by a word processor";
  // UTF-8 whatever the locale: the plain "Text" filter writes the locale's
  // encoding, which under LANG=C turns every Hebrew letter into "?".
  const std::string text = ReadFile(Convert(Path("copied.rtf"), "'txt:Text (encoded):UTF8'", ".txt"));
  const std::string bom = "\xEF\xBB\xBF";
  const QString read = QString::fromUtf8(text.rfind(bom, 0) == 0 ? text.substr(bom.size()) : text);
  EXPECT_EQ(FirstDifference(WithoutTrailingSpaces(NonEmptyLines(read.toStdU16String())),
                            WithoutTrailingSpaces(NonEmptyLines(Decomposed(lesson)))),
            "");
  // Every paragraph right to left.
  const std::string html = ReadFile(Convert(Path("copied.rtf"), "html", ".html"));
  size_t paragraphs = 0, rightToLeft = 0;
  for (size_t at = html.find("<p"); at != std::string::npos; at = html.find("<p", at + 1)) {
    if (html.compare(at, 3, "<p ") != 0 && html.compare(at, 3, "<p>") != 0) continue;
    ++paragraphs;
    if (html.compare(at, 12, "<p dir=\"rtl\"") == 0) ++rightToLeft;
  }
  EXPECT_GT(paragraphs, 0u);
  EXPECT_EQ(rightToLeft, paragraphs);
}

// The clipboard of an X display empties when its owner exits; a wait after a
// scripted copy keeps the reader, and so the clipboard, there for other programs.
TEST_F(ClipboardWindow, AScriptedCopyStaysOnTheClipboardWhileTheReaderWaits) {
  const std::string script = Path("copy-and-read.sh");
  std::ofstream(script) << "'" << kReader << "' --config '" << qtConfig_
                        << "' --do cmd:40007,wait:3000 >'" << qtConfig_ << "/reader.log' 2>&1 &\n"
                        << "reader=$!\n"
                        << "for i in $(seq 600); do\n"
                        << "  timeout 5 xclip -selection clipboard -o -t text/plain >'" << Path("read.txt")
                        << "' 2>/dev/null && [ -s '" << Path("read.txt") << "' ] && break\n"
                        << "  sleep 0.05\n"
                        << "done\n"
                        << "wait $reader\n";
  ASSERT_EQ(Shell("ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR='" + runtime_ + "' timeout 120 '" +
                  kWithXvfb + "' bash '" + script + "'"),
            0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(ReadFile(Path("read.txt")), Utf8(ExportedLesson(1, uint32_t(Stored(qtConfig_, "Flags")))));
}

}  // namespace
