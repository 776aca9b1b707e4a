#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/plain_text.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/support/lesson_fixture.h"
#include "text/display_map.h"

namespace {

struct Converted {
  PlainTextResult result;
  std::u16string text;
};

// Sizes the buffer as the copy command does and converts with the export's
// reverse handling.
Converted Export(const std::vector<uint8_t>& lesson, const Reading& reading) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(lesson.data(), &size);
  EXPECT_NE(buffer, nullptr);
  if (!buffer) return {PlainTextResult::NoMemory, u""};
  Converted c{ConvertLessonForExport(lesson.data(), reading, buffer, size), buffer};
  PlatFree(buffer);
  return c;
}

// The pane's reading under a font of code base `base`; the points hidden on the
// screen, which the export keeps all the same.
Reading ReadingOf(int32_t base, bool reverse) {
  return {base, reverse ? ReadingOrder::Reversed : ReadingOrder::AsStored, PointsShown::No};
}

std::u16string Dashes(size_t n) { return std::u16string(n, u'-'); }

TEST(LessonToPlainText, RecordCases) {
  struct Case {
    const char* name;
    std::vector<FixtureRecord> records;
    std::u16string text;
  } cases[] = {
      {"text then CR LF", {{0x01, 0, "ab"}}, u"\u00E0\u00E1\n"},
      {"only the low six bits give spaces", {{0x01, 0x45, "ab"}}, u"\u00E0\u00E1     \n"},
      {"rule 0 is an empty line", {{0x07, 0, "zz"}}, u"\n"},
      {"rule 40", {{0x07, 40, ""}}, Dashes(40) + u"\n"},
      {"rule 160", {{0x0F, 160, ""}}, Dashes(160) + u"\n"},
      {"rule 170 is twice ten", {{0x07, 170, ""}}, Dashes(20) + u"\n"},
      {"rule 255", {{0x07, 255, ""}}, Dashes(190) + u"\n"},
      {"bit 0x80 adds a line, last record too",
       {{0x81, 0, "a"}, {0x01, 0, "b"}, {0x87, 2, ""}},
       u"\u00E0\n\n\u00E1\n--\n\n"},
      {"style bits beyond rule and 0x80 change nothing", {{0x7C, 0, "ab"}}, u"\u00E0\u00E1\n"},
      {"empty text record", {{0x01, 3, ""}}, u"   \n"},
      {"no records", {}, u""},
  };
  const Reading reading = ReadingOf(224, false);
  for (const Case& c : cases) {
    Converted out = Export(MakeLesson(c.records), reading);
    EXPECT_EQ(out.result, PlainTextResult::Written) << c.name;
    EXPECT_EQ(out.text, c.text) << c.name;
  }
}

TEST(ConvertLessonForExport, ReverseOptionByCodeBase) {
  struct Case {
    int32_t base;
    bool reverse;
    std::u16string text;
  } cases[] = {
      {1488, false, u"\u05D1\u05D0\n"},  // Unicode: reversed when the display is not,
      {1488, true, u"\u05D0\u05D1\n"},   // in reading order, with no indent trailing
      {224, false, u"\u00E0\u00E1  \n"},  // as on the screen
      {224, true, u"\u00E1\u00E0  \n"},
      {97, true, u"\u00E0\u00E1  \n"},  // base 97 never reverses
  };
  for (const Case& c : cases) {
    const Reading reading = ReadingOf(c.base, c.reverse);
    Converted out = Export(MakeLesson({{0x11, 2, "ab"}}), reading);
    EXPECT_EQ(out.text, c.text) << c.base << " " << c.reverse;
  }
}

// A record kept left to right (no bit 0x10: digits and signs) is in reading
// order already; turning it round copied "22 + 5 = 27" as "27 = 5 + 22".
TEST(ConvertLessonForExport, LeftToRightRecordIsNeverTurnedRound) {
  Converted out = Export(MakeLesson({{0x41, 0, "22 + 5 = 27"}, {0x11, 0, "ab"}}),
                         ReadingOf(1488, false));
  EXPECT_EQ(out.text, u"22 + 5 = 27\n\u05D1\u05D0\n");
}

// Right-to-left records keep their numbers in left-to-right order, so a copy
// that reverses a record must not turn "12.3.2024" into "4202.3.21".
TEST(ConvertLessonForExport, NumbersKeepTheirOrderWhenReversed) {
  struct Case {
    const char* stored;
    std::u16string text;
  } cases[] = {
      {"12.3.2024", u"12.3.2024\n"},                 // a date record
      {"3-4 a", u"\u05D0 3-4\n"},                   // a range inside Hebrew
      {"a 10:30, b", u"\u05D1 ,10:30 \u05D0\n"},  // the comma is no separator here
      {"a 1- b", u"\u05D1 -1 \u05D0\n"},           // nor a trailing dash
  };
  const Reading reading = ReadingOf(1488, false);
  for (const Case& c : cases) {
    Converted out = Export(MakeLesson({{0x11, 0, c.stored}}), reading);
    EXPECT_EQ(out.text, c.text) << c.stored;
  }
}

// Ten pair codes map to twenty units; sizing by one and a half units per byte
// left a valid lesson that could not be copied.
TEST(PlainTextSize, EveryLessonFitsItsBuffer) {
  const Reading reading = ReadingOf(1488, false);
  const std::string pairs(10, '\x10');
  for (const std::string& text : {pairs, pairs + "\x59\x5A" + pairs, std::string(500, '\x13')}) {
    Converted out = Export(MakeLesson({{0x01, 0x3F, text}, {0x81, 0, text}}), reading);
    EXPECT_EQ(out.result, PlainTextResult::Written);
  }
  Converted out = Export(MakeLesson({{0x11, 0, pairs}}), reading);
  EXPECT_EQ(out.text.substr(0, 4), u"\u05DA\u05B8\u05DA\u05B8");
}

TEST(PlainTextSize, SizeFollowsTheRecords) {
  // L = 5 + 4 + 4 = 13 bytes, 3 records, 1 blank line, 40 dashes, 5 spaces.
  std::vector<uint8_t> lesson = MakeLesson({{0x01, 0x45, "ab"}, {0x87, 40, "x"}, {0x01, 0, "c"}});
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(lesson.data(), &size);
  EXPECT_EQ(size, 2u * (3 * 13 + (3 + 1) + 40 + 5 + 1));
  PlatFree(buffer);
}

// The message is the shell's to show (shell/copy_lesson.h); the export only
// says the text did not fit.
TEST(LessonToPlainText, OverflowStopsAndSaysSo) {
  const Reading reading = ReadingOf(224, false);
  // Needs 3 + 3 + 1 = 7 units with the terminator.
  std::vector<uint8_t> lesson = MakeLesson({{0x01, 0, "ab"}, {0x07, 2, ""}});
  for (uint32_t units = 0; units <= 7; ++units) {
    std::vector<char16_t> buffer(units + 1, u'#');
    const PlainTextResult result =
        ConvertLessonForExport(lesson.data(), reading, buffer.data(), 2 * units + 1);
    EXPECT_EQ(buffer[units], u'#') << "wrote past the capacity at " << units;
    if (units == 7) {
      EXPECT_EQ(result, PlainTextResult::Written);
      EXPECT_EQ(std::u16string(buffer.data()), u"\u00E0\u00E1\n--\n");
      continue;
    }
    EXPECT_EQ(result, PlainTextResult::Overflow) << units;
    if (units > 0) {
      EXPECT_EQ(buffer[0], 0) << units;
    }
  }
  EXPECT_TRUE(PlatTestMessageBoxes().empty()) << "no message box below the shell";
}

TEST(LessonToPlainText, NoMemoryForTheLettersEndsWithNothingWritten) {
  const Reading reading = ReadingOf(1488, false);
  PlatFree(SharedDisplayBuffer.units);
  SharedDisplayBuffer = {nullptr, 0};
  std::vector<uint8_t> lesson = MakeLesson({{0x07, 3, ""}, {0x01, 0, "ab"}});
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(lesson.data(), &size);
  ASSERT_NE(buffer, nullptr);
  PlatTestFailAllocation(0);
  EXPECT_EQ(ConvertLessonForExport(lesson.data(), reading, buffer, size), PlainTextResult::NoMemory);
  EXPECT_EQ(buffer[0], 0);
  PlatFree(buffer);
}

TEST(LessonToPlainText, LessonCutShortStaysInside) {
  const Reading reading = ReadingOf(224, false);
  for (bool terminator : {true, false}) {
    Converted out = Export(MakeLesson({{0x01, 0, "ab"}, {0x01, 1, "c"}}, false, terminator), reading);
    EXPECT_EQ(out.result, PlainTextResult::Written);
    EXPECT_EQ(out.text, u"\u00E0\u00E1\n\u00E2 \n");
  }
}

TEST(WriteRuleDashes, WritesUpToTheLimitOnly) {
  std::vector<uint8_t> lesson = MakeLesson({{0x07, 165, ""}});
  uint32_t at = 0;
  LessonRecord rule;
  ASSERT_TRUE(NextLessonRecord(lesson.data(), &at, &rule));
  char16_t out[12] = {};
  EXPECT_EQ(WriteRuleDashes(&rule, out, out + 10), out + 10);
  EXPECT_EQ(std::u16string(out), Dashes(10));
  EXPECT_EQ(WriteRuleDashes(&rule, out + 1, out + 10), nullptr);
}

}  // namespace
