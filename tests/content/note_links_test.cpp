// The links resource as the reader reads it, and its two lookups.

#include <gtest/gtest.h>

#include <vector>

#include "content/note_links.h"

namespace {

std::vector<uint8_t> Words(std::initializer_list<unsigned> words) {
  std::vector<uint8_t> bytes;
  for (unsigned w : words) {
    bytes.push_back(uint8_t(w >> 8));
    bytes.push_back(uint8_t(w));
  }
  return bytes;
}

// Chapter 1/2: passages 10..40, 40..90 (two notes, the second stored first),
// a gap, then 120..200.
const std::vector<uint8_t> Resource = Words({1, 1, 2, 4,  //
                                             10, 40, 5,   //
                                             40, 90, 300, //
                                             40, 90, 100, //
                                             120, 200, 400});

TEST(NoteLinks, ThePlaceInTheTextGivesTheNoteOfItsPassageOrTheNextOne) {
  const BookLinks links = DecodeBookLinks(Resource.data(), uint32_t(Resource.size()));
  ASSERT_TRUE(HasLinks(links));
  EXPECT_EQ(ChapterForText(links, 3), nullptr);
  const ChapterLinks& chapter = *ChapterForText(links, 1);
  struct Case {
    const char* why;
    uint16_t place;
    int note;  // -1: none
  };
  const Case cases[] = {
      {"above the first passage: its note", 2, 5},
      {"at a passage's first byte", 10, 5},
      {"inside a passage", 39, 5},
      {"a passage with two notes gives the first of them", 41, 100},
      {"in the gap between passages: the next passage's note", 95, 400},
      {"inside the last passage", 199, 400},
      {"below the last passage: none", 200, -1},
  };
  for (const Case& c : cases) {
    const auto link = NoteForPlace(chapter, c.place);
    EXPECT_EQ(link ? int(link->note) : -1, c.note) << c.why;
  }
}

TEST(NoteLinks, OnlyAPlaceAboveTheFirstPassageIsInTheChaptersOpening) {
  const BookLinks links = DecodeBookLinks(Resource.data(), uint32_t(Resource.size()));
  const ChapterLinks& chapter = *ChapterForText(links, 1);
  EXPECT_TRUE(InChapterOpening(chapter, 0));
  EXPECT_TRUE(InChapterOpening(chapter, 9));
  EXPECT_FALSE(InChapterOpening(chapter, 10)) << "the first passage's first byte";
  EXPECT_FALSE(InChapterOpening(chapter, 95)) << "a gap between later passages";
  EXPECT_FALSE(InChapterOpening(ChapterLinks{}, 0)) << "a chapter without passages has no opening of its own";
}

TEST(NoteLinks, ThePlaceInTheCommentaryGivesThePassageOfItsNote) {
  const BookLinks links = DecodeBookLinks(Resource.data(), uint32_t(Resource.size()));
  const ChapterLinks& chapter = *ChapterForText(links, 1);
  EXPECT_FALSE(PassageForPlace(chapter, 4).has_value()) << "before the first note";
  EXPECT_EQ(PassageForPlace(chapter, 5)->passageStart, 10);
  EXPECT_EQ(PassageForPlace(chapter, 250)->passageStart, 40) << "inside the note stored second";
  EXPECT_EQ(PassageForPlace(chapter, 900)->passageStart, 120);
  EXPECT_EQ(NoteOfPassage(chapter, 40)->note, 100);
  EXPECT_FALSE(NoteOfPassage(chapter, 41).has_value());
}

TEST(NoteLinks, AResourceThatDoesNotReadWholeGivesNoLinks) {
  for (size_t cut : {size_t(0), size_t(1), size_t(9), Resource.size() - 1}) {
    EXPECT_FALSE(HasLinks(DecodeBookLinks(Resource.data(), uint32_t(cut)))) << cut;
  }
  std::vector<uint8_t> longer = Resource;
  longer.push_back(0);
  EXPECT_FALSE(HasLinks(DecodeBookLinks(longer.data(), uint32_t(longer.size()))));
  const std::vector<uint8_t> huge = Words({1, 1, 2, 0xFFFF});
  EXPECT_FALSE(HasLinks(DecodeBookLinks(huge.data(), uint32_t(huge.size()))));
}

}  // namespace
