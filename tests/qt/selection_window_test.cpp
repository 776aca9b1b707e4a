// Selecting in the real window under Xvfb and reading it back with xclip: a
// drag across lines, then Ctrl+C, gives those lines in reading order on the
// clipboard, and the same text as the X primary selection. Skipped when xclip
// is missing.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "content/content_resource.h"
#include "export/plain_text.h"
#include "platform/platform.h"
#include "state/reader_types.h"
#include "tests/qt/real_window_fixture.h"

namespace {

// Lesson 1 as Copy converts it with the Unicode font and those flags, UTF-8.
std::string ExportedLesson(uint32_t flags) {
  const Reading reading = {CodeBaseUnicode,
                           (flags & FlagReverse) ? ReadingOrder::Reversed : ReadingOrder::AsStored,
                           PointsShown::Yes};
  LessonText* text = LoadLesson(1, nullptr);
  EXPECT_NE(text, nullptr);
  if (!text) return "";
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(text, &size);
  EXPECT_EQ(ConvertLessonForExport(text, reading, buffer, size), PlainTextResult::Written);
  const std::string exported = QString::fromUtf16(buffer).toUtf8().toStdString();
  PlatFree(buffer);
  PlatFree(text);
  return exported;
}

using SelectionWindow = ClipboardRealWindow;

// From near the right edge of one line (where it is read first) down to near
// the left edge of a line below: what is copied is one stretch of the lesson
// as it reads, several words long, and the primary selection holds it too.
TEST_F(SelectionWindow, DragAcrossLinesThenCtrlCGivesThemInReadingOrder) {
  ASSERT_EQ(Drive("drag:225:150:15:172 ctrl+c clip:text/plain:" + Path("copied.txt") +
                  " primary:" + Path("primary.txt")),
            0)
      << ReadFile(qtConfig_ + "/reader.log");
  const std::string copied = ReadFile(Path("copied.txt"));
  const std::string lesson = ExportedLesson(uint32_t(Stored(qtConfig_, "Flags")));
  ASSERT_GT(copied.size(), 20u) << "a few words at least: '" << copied << "'";
  EXPECT_NE(lesson.find(copied), std::string::npos) << "in reading order: " << copied;
  EXPECT_NE(copied.find(' '), std::string::npos) << "more than a word";
  EXPECT_EQ(ReadFile(Path("primary.txt")), copied);
}

// With tap paging on (as it is by default) a click without a drag still pages:
// in the lower half of the upper pane, a page on.
TEST_F(SelectionWindow, AClickWithoutADragStillPages) {
  ASSERT_EQ(Drive("click:120:110"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_GT(Stored(qtConfig_, "LastPosition"), 0);
}

// Shift+End takes the top line, the lesson's title, from where it is read.
TEST_F(SelectionWindow, ShiftEndThenCtrlCCopiesTheTopLine) {
  ASSERT_EQ(Drive("shift+End ctrl+c clip:text/plain:" + Path("copied.txt")), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(ReadFile(Path("copied.txt")), "עַל הָאוֹתִיּוֹת");
}

}  // namespace
