// Lesson and index files: what each line compiles to, and what is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bookc/index_source.h"
#include "tools/bookc/lesson_source.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Compiled {
  bool ok;
  Bytes bytes;
  std::vector<std::string> errors;
};

// The name passed here is only a label: it becomes the prefix of the messages, which the tests
// below compare as "lesson.txt:line:column".
Compiled Lesson(const std::string& contents) {
  Compiled c;
  c.ok = bookc::CompileLesson("lesson.txt", contents, &c.bytes, &c.errors);
  return c;
}

Compiled Index(const std::string& contents) {
  Compiled c;
  c.ok = bookc::CompileIndex("index.txt", contents, &c.bytes, &c.errors);
  return c;
}

// Messages are searched as one text, so a case passes wherever its message stands among the
// others.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Hebrew: alef bet gimel dalet are codes 97 98 99 100.
const std::string Alef = "\u05D0", Bet = "\u05D1", Gimel = "\u05D2", Dalet = "\u05D3";

// The styles add up from bits: small 0x02, large 0x04, bold 0x08, right 0x20, center 0x40, blank
// 0x80, with left adding none. Bit 0x10 goes with reversed storage: 0x71 stores alef bet as 98 97,
// while 0x61 keeps 97 98. The parameter packs hang above a six-bit indent, so hang=2 indent=5
// gives 2 * 64 + 5 = 0x85. A rule's parameter is its pixels, or 160 plus half its percentage: 50%
// gives 185.
TEST(LessonSource, RecordsCompileToTheirBytes) {
  const struct {
    std::string line;
    Bytes record;  // style, parameter, text, 0
  } cases[] = {
      {Alef + Bet, {0x31, 0, 98, 97, 0}},
      {"  " + Alef, {0x31, 0, 97, ' ', ' ', 0}},
      {"[ltr center] 12:30", {0x41, 0, '1', '2', ':', '3', '0', 0}},
      {"[small] " + Alef, {0x33, 0, 97, 0}},
      {"[large] " + Alef, {0x35, 0, 97, 0}},
      {"[bold] " + Alef, {0x39, 0, 97, 0}},
      {"[large bold] " + Alef, {0x3D, 0, 97, 0}},
      {"[small bold left blank] " + Alef, {0x9B, 0, 97, 0}},
      {"[center] " + Alef, {0x51, 0, 97, 0}},
      {"[indent=5 hang=2] " + Alef, {0x31, 0x85, 97, 0}},
      {"[hang=3 indent=63] " + Alef, {0x31, 0xFF, 97, 0}},
      {"[hang=1 cont] " + Alef + Bet, {0x31, 0x40, ' ', 98, 97, 0}},
      {"[rule=40]", {0x27, 40, 0}},
      {"[rule=160 left]", {0x07, 160, 0}},
      {"[rule=50% center blank]", {0xC7, 185, 0}},
      {"[rule=2%]", {0x27, 161, 0}},
      {"[rule=190%]", {0x27, 255, 0}},
      {"[style=0x71 param=0x05] " + Alef + Bet, {0x71, 5, 98, 97, 0}},
      {"[style=0x61] " + Alef + Bet, {0x61, 0, 97, 98, 0}},
      {"[right]", {0x31, 0, 0}},
      {"[right]  " + Alef, {0x31, 0, 97, ' ', 0}},
      {"[bold] [1]", {0x39, 0, '[', '1', ']', 0}},
  };
  for (const auto& c : cases) {
    // A first record to stand before the one under test.
    Compiled compiled = Lesson("[title] " + Dalet + "\n" + c.line + "\n");
    ASSERT_TRUE(compiled.ok) << c.line << ": " << Joined(compiled.errors);
    // The title record, style 0xDC with dalet as its text. It also lets the "[right]" case
    // compile, because an ordinary first record without text is refused.
    Bytes expected = {0xDC, 0, 100, 0};
    expected.insert(expected.end(), c.record.begin(), c.record.end());
    expected.push_back(0);
    EXPECT_EQ(compiled.bytes, expected) << c.line;
  }
}

TEST(LessonSource, HeadingsAndSkippedLines) {
  // The byte order mark has to go before the '#' is looked for, or the comment would be taken for
  // text. The input also mixes an empty line, a line of spaces, a CRLF ending and a last line with
  // no newline.
  Compiled c = Lesson("\xEF\xBB\xBF# comment\n\n   \n[title] " + Alef + "\r\n[subtitle] " + Bet +
                      "\n" + Gimel);
  ASSERT_TRUE(c.ok) << Joined(c.errors);
  EXPECT_EQ(c.bytes, (Bytes{0xDC, 0, 97, 0, 0xD1, 0, 98, 0, 0x31, 0, 99, 0, 0}));
  c = Lesson("[subtitle] " + Alef + "\n[rule=10]\n");
  ASSERT_TRUE(c.ok) << Joined(c.errors);
  EXPECT_EQ(c.bytes, (Bytes{0xD1, 0, 97, 0, 0x27, 10, 0, 0}));
  c = Lesson("[rule=10]\n" + Alef);  // a rule may open a lesson
  EXPECT_TRUE(c.ok) << Joined(c.errors);
}

TEST(LessonSource, RefusalsSayWhereAndWhy) {
  // Columns start at 1 and count characters, not bytes: in alef, bet, space, A the bad letter is
  // at column 4, although each Hebrew letter takes two bytes. Invalid UTF-8 has no characters to
  // count, so that message gives a byte position instead. The rule limits follow from the one-byte
  // parameter: 161 pixels would collide with the value for 2%, and 192% would need 160 + 96 = 256.
  const struct {
    std::string contents;
    std::string message;
  } cases[] = {
      {Alef + "\n[title] " + Bet, "lesson.txt:2:2: the title must be the lesson's first record"},
      {"[title] " + Alef + "\n" + Bet + "\n[subtitle] " + Gimel, "lesson.txt:3:2: the subtitle must"},
      {Alef + "\n[style=0x00] " + Bet, "lesson.txt:2:2: style 0x00 cannot be used"},
      {Alef + "\n[style=0x80] " + Bet, "lesson.txt:2:2: style 0x80 cannot be used"},
      {"[right]\n" + Alef, "lesson.txt:1: the first record has no text"},
      {"# nothing\n", "lesson.txt: the lesson has no records"},
      {"[cont] " + Alef, "lesson.txt:1:2: 'cont' needs a hanging count"},
      {"[small large] " + Alef, "lesson.txt:1:8: 'small' and 'large' together make a rule style"},
      {"[rule=40] " + Alef, "lesson.txt:1:11: a rule takes no text"},
      {"[rule=0]", "'rule=0': expected N pixels (1..160) or P% (P even, 2..190)"},
      {"[rule=161]", "'rule=161': expected"},
      {"[rule=3%]", "'rule=3%': expected"},
      {"[rule=192%]", "'rule=192%': expected"},
      {"[rule=40 bold]", "'rule' cannot be combined with 'bold'"},
      {"[ltr] " + Alef, "lesson.txt:1:2: an 'ltr' record is for digits and punctuation"},
      {"[bold bold] " + Alef, "lesson.txt:1:7: 'bold' given twice"},
      {"[right left] " + Alef, "lesson.txt:1:8: alignment given twice"},
      {"[foo] " + Alef, "lesson.txt:1:2: unknown attribute 'foo'"},
      {"[bold=1] " + Alef, "'bold' takes no value"},
      {"[indent] " + Alef, "'indent' needs a value"},
      {"[indent=64] " + Alef, "'indent=64': expected 0..63 pixels"},
      {"[hang=4] " + Alef, "'hang=4': expected 0..3"},
      {"[bold]" + Alef, "lesson.txt:1:7: expected one space after ']'"},
      {"[bold " + Alef, "lesson.txt:1:1: '[' without a closing ']'"},
      {"[title bold] " + Alef, "'title' cannot be combined with 'bold'"},
      {"[style=0x31 bold] " + Alef, "'style' cannot be combined with 'bold'"},
      {"[param=0x40 hang=1] " + Alef, "'param' cannot be combined with 'hang'"},
      {Alef + Bet + " A", "lesson.txt:1:4: U+0041 is not representable"},
      {"[bold] " + Alef + Bet + "A", "lesson.txt:1:10: U+0041"},
      {"[bold] " + Alef + "\u05BC", "lesson.txt:1:9: dagesh on U+05D0 (alef)"},
      {Alef + "\xFF", "lesson.txt:1: invalid UTF-8 at byte 3"},
  };
  for (const auto& c : cases) {
    Compiled compiled = Lesson(c.contents);
    EXPECT_FALSE(compiled.ok) << c.contents;
    const std::string all = Joined(compiled.errors);
    EXPECT_NE(all.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot: " << all;
  }
}

TEST(LessonSource, EveryBadLineIsReported) {
  // Good lines stand between the bad ones, so the test shows that compiling goes on after an error
  // and that line numbers stay right.
  Compiled c = Lesson(Alef + "\n[foo] " + Bet + "\n" + Gimel + "\n[bar] " + Dalet + "\n");
  EXPECT_FALSE(c.ok);
  ASSERT_EQ(c.errors.size(), 2u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(c.errors[0].rfind("lesson.txt:2:", 0), 0u);
  EXPECT_EQ(c.errors[1].rfind("lesson.txt:4:", 0), 0u);
}

TEST(LessonSource, SizeLimit) {
  // Records of 2 + 98 + 1 bytes; 648 of them and the final 0 make 65,449 bytes.
  std::string line;
  for (int i = 0; i < 98; ++i) line += Alef;
  std::string contents;
  for (int i = 0; i < 648; ++i) contents += line + "\n";
  Compiled fits = Lesson(contents);
  EXPECT_TRUE(fits.ok) << Joined(fits.errors);
  EXPECT_EQ(fits.bytes.size(), 65449u);
  // 85 more bytes: 65,534; then 65,535; then one over.
  Compiled exact = Lesson(contents + "[ltr] " + std::string(83, '1') + "\n");
  EXPECT_EQ(exact.bytes.size(), 65535u);
  EXPECT_TRUE(exact.ok) << Joined(exact.errors);
  Compiled over = Lesson(contents + "[ltr] " + std::string(84, '1') + "\n");
  EXPECT_FALSE(over.ok);
  EXPECT_NE(Joined(over.errors).find("65536 bytes, more than the 65,535"), std::string::npos)
      << Joined(over.errors);
}

TEST(LessonSource, DumpWritesWhatCompilesBack) {
  // The dump is compared as text, so this source must keep the dumper's own spelling and attribute
  // order, such as "center blank rule=50%". "[right]" is written out where the text itself begins
  // with '['. Raw styles appear where no attributes fit: 0x07 with parameter 0 would be a rule of
  // width 0, and 0x97 has bit 0x10 set, which the rule attributes leave clear.
  const std::string source =
      "[title] " + Alef + "\n[subtitle] " + Bet + "\n" + Gimel + " 12\n[ltr left] 3.5\n"
      "[bold hang=1] " + Alef + "\n[hang=1 cont] " + Bet + "\n[center blank rule=50%]\n"
      "[right] [1]\n[style=0x61 indent=3] " + Alef + Bet + "\n[style=0x07]\n[left blank rule=2%]\n[style=0x97 param=0xA1]\n";
  Compiled c = Lesson(source);
  ASSERT_TRUE(c.ok) << Joined(c.errors);
  std::string dumped;
  std::vector<std::string> errors;
  ASSERT_TRUE(bookc::DecompileLesson("lesson.txt", c.bytes, &dumped, &errors)) << Joined(errors);
  EXPECT_EQ(dumped, source);
}

TEST(LessonSource, DumpRefusesWhatTheSourceCannotHold) {
  const struct {
    // Apart from the unterminated text and the trailing byte, these are well-formed records whose
    // codes have no source spelling. The dump must fail on them rather than write a line that
    // compiles to other bytes.
    Bytes lesson;
    const char* message;
  } cases[] = {
      {{0x31, 0, 97, 5, 0, 0}, "record 1: code 5 has no character"},
      {{0x31, 0, 22, 0, 0}, "record 1: cannot be written so that it compiles back"},  // a lone point
      {{0x31, 0, 97, 98}, "record 1: the text runs to the end"},
      {{0x31, 0, 97, 0, 0, 7}, "does not end with exactly one 0"},
  };
  for (const auto& c : cases) {
    std::string dumped;
    std::vector<std::string> errors;
    EXPECT_FALSE(bookc::DecompileLesson("lesson.txt", c.lesson, &dumped, &errors));
    EXPECT_NE(Joined(errors).find(c.message), std::string::npos) << Joined(errors);
  }
}

TEST(IndexSource, EntriesCompileToTheirBytes) {
  Compiled c = Index("# index\n[group=1 shown open bold] " + Alef + "\n[lesson=3 level=1 shown] " + Alef +
                     Bet + "\n[lesson=10 level=2 small] 12\n[id=0x1234 style=0x21] " + Gimel + "\n");
  ASSERT_TRUE(c.ok) << Joined(c.errors);
  // A row is a two-byte id with the low byte first, a state, a level, then the text and its 0.
  // Groups get 0x8000 and lessons 0x4000 added to their number, so lesson 10 is 0x400A, while id=
  // is stored as given. The state adds shown 0x80 and open 0x40 to the font bits: 0x80 + 0x40 +
  // 0x08 + 0x01 = 0xC9. Five zeros close the rows.
  EXPECT_EQ(c.bytes, (Bytes{0x01, 0x80, 0xC9, 0, 97, 0,         //
                            0x03, 0x40, 0x81, 1, 98, 97, 0,     //
                            0x0A, 0x40, 0x03, 2, '1', '2', 0,   //
                            0x34, 0x12, 0x21, 0, 99, 0,         //
                            0, 0, 0, 0, 0}));
  std::string dumped;
  std::vector<std::string> errors;
  ASSERT_TRUE(bookc::DecompileIndex("index.txt", c.bytes, &dumped, &errors)) << Joined(errors);
  Compiled again = Index(dumped);
  // Only the bytes are compared, since the comment line in the source leaves no trace in them and
  // cannot come back in the dump.
  EXPECT_EQ(again.bytes, c.bytes) << dumped;
}

TEST(IndexSource, Refusals) {
  const struct {
    // As in the lesson cases, this is a fragment to be found in the joined messages. Style 0xC0
    // consists of the shown and open bits alone, so clearing both leaves 0, whereas 0x21 in the
    // test above keeps a font bit and is accepted.
    std::string contents;
    std::string message;
  } cases[] = {
      {"[lesson=11] " + Alef, "index.txt:1:2: 'lesson' needs a number in 1..10"},
      {"[lesson=1 open] " + Alef, "index.txt:1:11: 'open' is for groups only"},
      {Alef, "index.txt:1:1: an index entry needs [attributes]"},
      {"[shown] " + Alef, "needs group=N, lesson=N or id=0xNNNN"},
      {"[group=1 lesson=2] " + Alef, "give one of group=, lesson= and id="},
      {"[group=1]\n[lesson=1] " + Alef, "index.txt:1: the first entry has no title"},
      {"[group=1 style=0x00] " + Alef, "style 0x00 cannot be used"},
      // Without a font key, a hidden row's state would be 0, the end of the rows.
      {"[group=1 style=0xC0] " + Alef, "index.txt:1:10: style 0xC0 has no font key"},
      {"[group=1 small large] " + Alef, "'small' and 'large' together"},
      {"[group=1] A", "index.txt:1:11: U+0041 is not representable"},
      {"", "index.txt: the index has no entries"},
  };
  for (const auto& c : cases) {
    Compiled compiled = Index(c.contents);
    EXPECT_FALSE(compiled.ok) << c.contents;
    EXPECT_NE(Joined(compiled.errors).find(c.message), std::string::npos)
        << "expected: " << c.message << "\ngot: " << Joined(compiled.errors);
  }
}

}  // namespace
