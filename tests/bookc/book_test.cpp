// Whole books: build, dump, build gives the same resources; the test book
// under tests/data/book exercises every feature it is meant to.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/lesson_text.h"
#include "tools/bookc/book.h"
#include "tools/bookc/compressor.h"
#include "tools/bookc/container.h"
#include "tools/bookc/lesson_source.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const std::string TestBook = std::string(READER_SOURCE_DIR) + "/tests/data/book";

// A file that cannot be opened reads as an empty string, not as an error; the build test therefore
// checks that the first copy is not empty before the two are compared.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// A fresh directory under the system's temporary directory, removed after the test.
class BookTest : public ::testing::Test {
 protected:
  // The test name and process id keep tests that run at the same time apart; anything left by an
  // earlier process with the same id is removed before use.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("bookc-" + std::string(info->name()) + "-" +
                                         std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(BookTest, BuildDumpBuildIsByteIdentical) {
  std::vector<std::string> errors;
  std::vector<bookc::ResourceStats> stats;
  ASSERT_TRUE(bookc::BuildBook(TestBook, (root_ / "first").string(), &stats, &errors)) << Joined(errors);
  EXPECT_EQ(stats.size(), 11u);
  std::vector<std::string> notes;
  ASSERT_TRUE(bookc::DumpBook((root_ / "first").string(), (root_ / "source").string(), &errors, &notes))
      << Joined(errors);
  // Notes report resources packed differently, as in the foreign compression test below; this book
  // was packed by the same builder, so there are none.
  EXPECT_TRUE(notes.empty()) << Joined(notes);
  ASSERT_TRUE(bookc::BuildBook((root_ / "source").string(), (root_ / "second").string(), nullptr, &errors))
      << Joined(errors);
  for (int id : bookc::BookResourceIds()) {
    const std::string name = bookc::ResourceFileName(id);
    const std::string first = Read(root_ / "first" / name);
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, Read(root_ / "second" / name)) << name;
  }
}

TEST_F(BookTest, TheTestBookHoldsEveryPointedLetterAndFeature) {
  std::set<int> codes, styles, hangs;
  std::set<uint8_t> ruleParameters;
  for (int n = 1; n <= 10; ++n) {
    std::vector<std::string> errors;
    Bytes lesson;
    const std::string name = bookc::SourceFileName(1000 + n);
    ASSERT_TRUE(bookc::CompileLesson(name, Read(fs::path(TestBook) / name), &lesson, &errors))
        << Joined(errors);
    // The read position: NextLessonRecord moves it from record to record and returns false at the
    // end, so it must start at 0 for each lesson.
    uint32_t at = 0;
    for (LessonRecord r; NextLessonRecord(lesson.data(), &at, &r);) {
      styles.insert(r.style);
      if (r.isRule) {
        ruleParameters.insert(r.parameter);
        continue;
      }
      hangs.insert(HangingCountOf(r.parameter));
      for (uint32_t i = 0; i < r.textLength; ++i) codes.insert(r.text[i]);
    }
  }
  for (int code = 16; code <= 20; ++code) EXPECT_TRUE(codes.count(code)) << "code " << code;
  for (int code = 65; code <= 90; ++code) EXPECT_TRUE(codes.count(code)) << "code " << code;
  EXPECT_TRUE(styles.count(0xDC)) << "title";
  EXPECT_TRUE(styles.count(0xD1)) << "subtitle";
  // Each flag turns true once some line style in the set shows the feature. The title 0xDC and
  // subtitle 0xD1 are left out where they could satisfy a check by themselves, so that an ordinary
  // line has to show it.
  bool small = false, large = false, bold = false, blue = false, left = false, centre = false,
       right = false, blank = false, ltr = false;
  for (int s : styles) {
    if (IsRuleStyle(uint8_t(s))) continue;
    small |= (s & KeySmaller) != 0;
    large |= (s & KeyLarger) != 0;
    bold |= (s & KeyBold) != 0;
    blue |= IsBlueKey(uint8_t(s)) && s != 0xDC;
    left |= AlignmentOf(uint8_t(s)) == StyleAlignLeft;
    centre |= AlignmentOf(uint8_t(s)) == StyleAlignCentre && s != 0xDC && s != 0xD1;
    right |= AlignmentOf(uint8_t(s)) == StyleAlignRight;
    blank |= HasBlankLineAfter(uint8_t(s)) && s != 0xDC && s != 0xD1;
    ltr |= (s & KeyStoredReversed) == 0;
  }
  EXPECT_TRUE(small && large && bold && blue && left && centre && right && blank && ltr);
  for (int h = 0; h <= 3; ++h) EXPECT_TRUE(hangs.count(h)) << "hang " << h;
  bool pixels = false, percent = false;
  // The conditional picks which flag to set: a parameter of 160 sets pixels, 161 sets percent.
  for (uint8_t p : ruleParameters) (p <= 160 ? pixels : percent) = true;
  EXPECT_TRUE(pixels && percent);
}

TEST_F(BookTest, ABookWithAnErrorWritesNothing) {
  fs::copy(TestBook, root_ / "book");
  // The letter A comes after the seven characters of "[bold] ", hence 1:8 in the message. The
  // second error, a missing file, shows that the build goes on after the first one and reports
  // both.
  Write(root_ / "book" / "lesson04.txt", "[bold] A\n");
  fs::remove(root_ / "book" / "lesson07.txt");
  std::vector<std::string> errors;
  EXPECT_FALSE(bookc::BuildBook((root_ / "book").string(), (root_ / "out").string(), nullptr, &errors));
  const std::string all = Joined(errors);
  EXPECT_NE(all.find("lesson04.txt:1:8: U+0041 is not representable"), std::string::npos) << all;
  EXPECT_NE(all.find("lesson07.txt: cannot be read"), std::string::npos) << all;
  // Lesson 1 has no error itself, so its absence shows that writing waits until the whole book has
  // compiled.
  EXPECT_FALSE(fs::exists(root_ / "out" / "1001.bin"));
}

TEST_F(BookTest, ContainerHeader) {
  Bytes resource;
  std::vector<std::string> errors;
  ASSERT_TRUE(bookc::CompileResource(1003, "lesson03.txt", "\u05D0\n", &resource, nullptr, &errors));
  // Lesson text 0x31 0 97 0 0: five bytes that stay literal.
  EXPECT_EQ(resource, (Bytes{0, 13, 0, 3, 0, 3, 0, 5, 0, 5, 0x31, 0, 97, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(bookc::CompileResource(32767, "index.txt", "[lesson=1] \u05D0\n", &resource, nullptr,
                                     &errors));
  // Bytes 2 and 3 form one number, 4 and 5 another, high byte first: lesson 3 has 3 and 3 there,
  // the index 1 and 0 * 256 + 255 = 255.
  EXPECT_EQ(resource[2] << 8 | resource[3], 1);
  EXPECT_EQ(resource[4] << 8 | resource[5], 255);
}

TEST_F(BookTest, DumpOfAForeignCompressionKeepsTheText) {
  std::vector<std::string> errors;
  ASSERT_TRUE(bookc::BuildBook(TestBook, (root_ / "built").string(), nullptr, &errors));
  // Lesson 1 packed greedily, as another compressor might have.
  Bytes lesson;
  ASSERT_TRUE(bookc::CompileLesson("lesson01.txt", Read(fs::path(TestBook) / "lesson01.txt"), &lesson,
                                   &errors));
  const Bytes greedy = bookc::CompressGreedy(lesson.data(), lesson.size());
  // If both packings were equal, the dump would have nothing foreign to find and the rest would
  // prove nothing.
  ASSERT_NE(greedy, bookc::CompressOptimal(lesson.data(), lesson.size()));
  Bytes resource;
  std::string why;
  ASSERT_TRUE(bookc::WrapContent(greedy, lesson.size(), 1, 1, &resource, &why));
  Write(root_ / "built" / "1001.bin", std::string(resource.begin(), resource.end()));
  std::vector<std::string> notes;
  ASSERT_TRUE(bookc::DumpBook((root_ / "built").string(), (root_ / "source").string(), &errors, &notes))
      << Joined(errors);
  // One note: the other ten resources are still as BuildBook packed them.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("1001.bin: the text is reproduced exactly"), std::string::npos);
  Bytes again;
  ASSERT_TRUE(bookc::CompileLesson("lesson01.txt", Read(root_ / "source" / "lesson01.txt"), &again, &errors));
  // The comparison is of the unpacked lessons, since the packed bytes do differ from what this
  // compressor would make.
  EXPECT_EQ(again, lesson);
}

TEST_F(BookTest, DumpRefusesABrokenResource) {
  std::vector<std::string> errors;
  ASSERT_TRUE(bookc::BuildBook(TestBook, (root_ / "built").string(), nullptr, &errors));
  // The length 11 is given because the literal holds zero bytes, at the first of which a plain
  // conversion would stop. After ten header bytes comes a single data byte, 0x41.
  Write(root_ / "built" / "1002.bin", std::string("\x00\x05\x00\x02\x00\x02\x00\x01\x00\x09\x41", 11));
  EXPECT_FALSE(bookc::DumpBook((root_ / "built").string(), (root_ / "source").string(), &errors));
  EXPECT_NE(Joined(errors).find("1002.bin: the compressed data does not decode"), std::string::npos)
      << Joined(errors);
  // Lesson 1 is intact, yet it is not written: one broken resource stops the dump before its first
  // file.
  EXPECT_FALSE(fs::exists(root_ / "source" / "lesson01.txt"));
}

}  // namespace
