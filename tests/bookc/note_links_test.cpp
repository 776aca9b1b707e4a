// Linking the notes of a commentary to the passages of its text: by number, by
// lead words (points ignored), by note=/anchor=, and what is reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/bookc/book.h"
#include "tools/bookc/lesson_source.h"
#include "tools/bookc/note_links.h"

namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The text: numbered passages (one with a cont record), an unnumbered
// paragraph, and a passage with an anchor.
const std::string FixtureText =
    "[title] \u05DB\u05BC\u05D5\u05B9\u05EA\u05B6\u05E8\u05B6\u05EA\n"            // line 1
    "[hang=1] 1. \u05D0\u05B8\u05DC\u05B6\u05E3 \u05D1\u05B5\u05BC\u05D9\u05EA\n"  // 2: 1. alef bet
    "[hang=1] 2. \u05D3\u05B8\u05BC\u05DC\u05B6\u05EA \u05D4\u05B5\u05D0\n"        // 3: 2. dalet he
    "[hang=1 cont] \u05D6\u05B7\u05D9\u05B4\u05DF \u05D7\u05B5\u05D9\u05EA\n"      // 4: zayin het
    "[rule=40%]\n"                                                                // 5
    "[indent=12] \u05E4\u05BC\u05B4\u05E1\u05B0\u05E7\u05B8\u05D4 \u05D8\u05B5\u05D9\u05EA "
    "\u05D9\u05D5\u05B9\u05D3\n"                                                  // 6: paragraph, tet yod
    "[anchor=7] \u05DB\u05B8\u05BC\u05E3 \u05DC\u05B8\u05DE\u05B6\u05D3\n";        // 7: kaf lamed

const std::string FixtureCommentary =
    "[title] \u05E4\u05BC\u05B5\u05E8\u05D5\u05BC\u05E9\u05C1\n"                   // 1
    "[bold hang=1] 1. \u05D0\u05B8\u05DC\u05B6\u05E3\n"                            // 2
    "[hang=1 cont] \u05E9\u05C1\u05B8\u05DD\n"                                     // 3
    "[bold hang=1] 2. \u05D8\u05B5\u05D9\u05EA\n"                                  // 4
    "[bold hang=3] - \u05D8\u05B5\u05D9\u05EA \u05D9\u05D5\u05B9\u05D3\n"          // 5
    "[bold hang=3] - \u05D8\u05D9\u05EA \u05D9\u05D5\u05D3.\n"                     // 6
    "[bold hang=3] - \u05D7\u05B5\u05D9\u05EA\n"                                   // 7
    "[bold hang=2] 9. \u05E4\u05BC\u05B4\u05E1\u05B0\u05E7\u05B8\u05D4\n"          // 8
    "[large bold center] \u05D0\u05B8\u05DC\u05B6\u05E3\n"                          // 9
    "[bold hang=3 note=7] - \u05E9\u05C1\u05B8\u05DD\n"                            // 10
    "[bold hang=3] - \u05E0\u05D5\u05BC\u05DF \u05E1\u05B8\u05DE\u05B6\u05DA\n";    // 11

bookc::CompiledLesson Compile(int number, const std::string& name, const std::string& source) {
  bookc::CompiledLesson lesson{number, name, {}, 0};
  std::vector<uint8_t> bytes;
  std::vector<std::string> errors;
  EXPECT_TRUE(bookc::CompileLesson(name, source, &bytes, &errors, &lesson.records)) << Joined(errors);
  lesson.size = uint32_t(bytes.size());
  return lesson;
}

int LineAt(const bookc::CompiledLesson& lesson, uint16_t offset) {
  for (const bookc::CompiledRecord& r : lesson.records) {
    if (r.offset == offset) return r.line;
  }
  return 0;
}

struct Linked {
  bookc::ChapterLinks chapter;
  bookc::LinkCounts counts;
  std::vector<std::string> reports, errors;
  bool ok;
};

Linked Link(const bookc::CompiledLesson& text, const bookc::CompiledLesson& commentary) {
  Linked l;
  l.ok = bookc::LinkChapter(text, commentary, &l.chapter, &l.counts, &l.reports, &l.errors);
  return l;
}

TEST(NoteLinks, EachNoteFindsItsPassage) {
  const bookc::CompiledLesson text = Compile(1, "lesson01.txt", FixtureText);
  const bookc::CompiledLesson commentary = Compile(2, "lesson02.txt", FixtureCommentary);
  const Linked l = Link(text, commentary);
  ASSERT_TRUE(l.ok) << Joined(l.errors);
  struct Case {
    const char* why;
    int noteLine, passageLine;
  };
  const Case cases[] = {
      {"a number found in both links by it", 2, 2},
      {"the number wins over lead words that stand in another passage", 4, 3},
      {"lead words with points are found in the unnumbered paragraph", 5, 6},
      {"lead words without points are found the same, the trailing dot dropped", 6, 6},
      {"lead words found in a cont record link to the passage it continues", 7, 3},
      {"a number no passage carries falls back to the lead words", 8, 6},
      {"note= links to the passage given the same anchor=", 10, 7},
  };
  ASSERT_EQ(l.chapter.links.size(), std::size(cases)) << "the heading and the unfound note have no link";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const bookc::NoteLink& link = l.chapter.links[i];
    EXPECT_EQ(LineAt(commentary, link.note), cases[i].noteLine) << cases[i].why;
    EXPECT_EQ(LineAt(text, link.passageStart), cases[i].passageLine) << cases[i].why;
  }
  // The second passage runs through its cont record up to the rule.
  EXPECT_EQ(LineAt(text, l.chapter.links[1].passageEnd), 5);
  EXPECT_EQ(l.counts.byNumber, 2);
  EXPECT_EQ(l.counts.byLeadWords, 4);
  EXPECT_EQ(l.counts.byAttribute, 1);
  EXPECT_EQ(l.counts.unlinked, 1);
  const std::string reports = Joined(l.reports);
  EXPECT_NE(reports.find("lesson02.txt:5: note linked by its lead words alone to lesson01.txt:6"),
            std::string::npos) << reports;
  EXPECT_NE(reports.find("lesson02.txt:8: note linked by its lead words alone"), std::string::npos);
  EXPECT_NE(reports.find("lesson02.txt:11: note not linked"), std::string::npos) << reports;
  EXPECT_EQ(reports.find("lesson02.txt:2:"), std::string::npos) << "links by number are not reported";
}

TEST(NoteLinks, WrongNamesAreRefusedWithTheirLine) {
  struct Case {
    const char* why;
    std::string text, commentary, error;
  };
  const std::string passage = "[hang=1] 1. \u05D0\n";
  const std::string note = "[bold hang=1] 1. \u05D0\n";
  const Case cases[] = {
      {"note= without a passage of that anchor", passage, note + "[bold hang=1 note=4] \u05D1\n",
       "lesson02.txt:2: note=4: no passage of lesson01.txt has anchor=4"},
      {"the same anchor on two passages", "[anchor=2] \u05D0\n[anchor=2] \u05D1\n", note,
       "lesson01.txt:2: anchor=2 given twice"},
      {"an anchor in the commentary", passage, note + "[anchor=1] \u05D1\n",
       "lesson02.txt:2: anchor= belongs on a passage"},
      {"a note= in the text", passage + "[note=1] \u05D1\n", note,
       "lesson01.txt:2: note= belongs on a note"},
  };
  for (const Case& c : cases) {
    const Linked l = Link(Compile(1, "lesson01.txt", c.text), Compile(2, "lesson02.txt", c.commentary));
    EXPECT_FALSE(l.ok) << c.why;
    EXPECT_NE(Joined(l.errors).find(c.error), std::string::npos) << c.why << "\n" << Joined(l.errors);
  }
  std::vector<uint8_t> bytes;
  std::vector<std::string> errors;
  EXPECT_FALSE(bookc::CompileLesson("lesson01.txt", "[rule=10 anchor=1]\n", &bytes, &errors));
  EXPECT_NE(Joined(errors).find("lesson01.txt:1:10: a rule can be neither"), std::string::npos)
      << Joined(errors);
}

TEST(NoteLinks, TheResourceDecodesToWhatWasEncoded) {
  const std::vector<bookc::ChapterLinks> chapters = {{1, 2, {{10, 40, 12}, {10, 40, 90}}},
                                                     {3, 4, {{300, 512, 7}}}};
  const std::vector<uint8_t> bytes = bookc::EncodeLinks(chapters);
  std::vector<bookc::ChapterLinks> back;
  std::string why;
  ASSERT_TRUE(bookc::DecodeLinks(bytes, &back, &why)) << why;
  EXPECT_EQ(back, chapters);
  for (size_t cut : {size_t(1), bytes.size() - 1}) {
    EXPECT_FALSE(bookc::DecodeLinks({bytes.begin(), bytes.begin() + long(cut)}, &back, &why)) << cut;
  }
}

// A temporary copy of the test book with lessons 1 and 2 replaced by the fixture.
class LinkedBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("bookc-links-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(std::string(READER_SOURCE_DIR) + "/tests/data/book", root_ / "book");
    std::ofstream(root_ / "book" / "lesson01.txt", std::ios::binary) << FixtureText;
    std::ofstream(root_ / "book" / "lesson02.txt", std::ios::binary) << FixtureCommentary;
  }
  void TearDown() override { fs::remove_all(root_); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path root_;
};

TEST_F(LinkedBookTest, DumpAndBuildGiveTheSameResourcesLinksIncluded) {
  std::vector<std::string> errors;
  bookc::LinkSummary summary;
  ASSERT_TRUE(bookc::BuildBook((root_ / "book").string(), (root_ / "first").string(), nullptr,
                               &errors, &summary)) << Joined(errors);
  EXPECT_EQ(summary.counts.unlinked, 1);
  EXPECT_NE(Joined(summary.reports).find("lesson02.txt:11: note not linked"), std::string::npos);
  std::vector<std::string> notes;
  ASSERT_TRUE(bookc::DumpBook((root_ / "first").string(), (root_ / "source").string(), &errors, &notes))
      << Joined(errors);
  EXPECT_TRUE(notes.empty()) << Joined(notes);
  ASSERT_TRUE(bookc::BuildBook((root_ / "source").string(), (root_ / "second").string(), nullptr, &errors))
      << Joined(errors);
  std::vector<int> ids = bookc::BookResourceIds();
  ids.push_back(bookc::LinksResourceId);
  for (int id : ids) {
    const std::string name = bookc::ResourceFileName(id);
    EXPECT_FALSE(Read(root_ / "first" / name).empty()) << name;
    EXPECT_EQ(Read(root_ / "first" / name), Read(root_ / "second" / name)) << name;
  }
}

TEST_F(LinkedBookTest, DumpNamesALinkTheTextAloneWouldNotMake) {
  std::vector<std::string> errors;
  ASSERT_TRUE(bookc::BuildBook((root_ / "book").string(), (root_ / "first").string(), nullptr, &errors));
  // The links as another tool might have stored them: the first note on the anchored passage.
  std::vector<bookc::ChapterLinks> chapters;
  std::string why;
  const std::string stored = Read(root_ / "first" / "1100.bin");
  ASSERT_TRUE(bookc::DecodeLinks({stored.begin(), stored.end()}, &chapters, &why)) << why;
  ASSERT_FALSE(chapters.empty());
  chapters[0].links[0].passageStart = chapters[0].links.back().passageStart;
  chapters[0].links[0].passageEnd = chapters[0].links.back().passageEnd;
  const std::vector<uint8_t> changed = bookc::EncodeLinks(chapters);
  std::ofstream(root_ / "first" / "1100.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(changed.data()), std::streamsize(changed.size()));
  ASSERT_TRUE(bookc::DumpBook((root_ / "first").string(), (root_ / "source").string(), &errors))
      << Joined(errors);
  const std::string commentary = Read(root_ / "source" / "lesson02.txt");
  EXPECT_NE(commentary.find("note="), std::string::npos) << commentary;
  ASSERT_TRUE(bookc::BuildBook((root_ / "source").string(), (root_ / "second").string(), nullptr, &errors))
      << Joined(errors);
  EXPECT_EQ(Read(root_ / "second" / "1100.bin"), std::string(changed.begin(), changed.end()));
}

}  // namespace

namespace {

TEST(NoteLinks, EveryNoteOfTheShippedBookIsLinked) {
  const fs::path out = fs::temp_directory_path() / ("bookc-shipped-" + std::to_string(::getpid()));
  std::vector<std::string> errors;
  bookc::LinkSummary summary;
  ASSERT_TRUE(bookc::BuildBook(std::string(READER_SOURCE_DIR) + "/resources/book", out.string(),
                               nullptr, &errors, &summary)) << Joined(errors);
  fs::remove_all(out);
  EXPECT_EQ(summary.counts.unlinked, 0) << Joined(summary.reports);
  EXPECT_GT(summary.counts.byNumber, 100);
}

}  // namespace
