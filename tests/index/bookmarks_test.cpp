#include <gtest/gtest.h>

#include <vector>

#include "content/content_resource.h"
#include "index/bookmarks.h"
#include "index/index_entry.h"
#include "platform/heap.h"
#include "platform/testing.h"
#include "tests/support/entry_fixture.h"

namespace {

// A list as the shell holds one: its own block, the numbers, then 0.
class Bookmarks : public testing::Test {
 protected:
  void TearDown() override { PlatFree(list.numbers); }

  void Hold(const std::vector<uint16_t>& numbers) {
    PlatFree(list.numbers);
    list.numbers = static_cast<uint16_t*>(PlatAlloc(2 * (numbers.size() + 1)));
    for (size_t i = 0; i < numbers.size(); ++i) list.numbers[i] = numbers[i];
    list.numbers[numbers.size()] = 0;
    list.count = uint16_t(numbers.size());
  }

  // The list up to its 0, checked against the count.
  std::vector<uint16_t> Held() const {
    std::vector<uint16_t> out;
    if (!list.numbers) return out;
    for (const uint16_t* b = list.numbers; *b; ++b) out.push_back(*b);
    EXPECT_EQ(out.size(), list.count);
    return out;
  }

  BookmarkList list{nullptr, 0};
};

TEST_F(Bookmarks, AddKeepsOrderAndOnce) {
  struct Step {
    uint16_t lesson;
    BookmarkChange change;
  } steps[] = {{5, BookmarkChange::Changed},
               {1, BookmarkChange::Changed},
               {5, BookmarkChange::Unchanged},
               {3, BookmarkChange::Changed}};
  for (const Step& s : steps) EXPECT_EQ(AddBookmark(&list, s.lesson), s.change) << s.lesson;
  EXPECT_EQ(Held(), (std::vector<uint16_t>{5, 1, 3}));
  EXPECT_TRUE(IsListed(list, 1));
  EXPECT_FALSE(IsListed(list, 2));
  EXPECT_FALSE(IsListed(BookmarkList{nullptr, 0}, 1));
}

TEST_F(Bookmarks, AddWithoutMemoryChangesNothing) {
  Hold({7});
  PlatTestFailAllocation(0);
  EXPECT_EQ(AddBookmark(&list, 3), BookmarkChange::Unchanged);
  EXPECT_EQ(Held(), (std::vector<uint16_t>{7}));
}

TEST_F(Bookmarks, RemoveDropsEveryCopyAndKeepsAnEmptyList) {
  Hold({3, 1, 3});
  EXPECT_EQ(RemoveBookmark(&list, 3), BookmarkChange::Changed);
  EXPECT_EQ(Held(), (std::vector<uint16_t>{1}));
  EXPECT_EQ(RemoveBookmark(&list, 1), BookmarkChange::Changed);
  EXPECT_NE(list.numbers, nullptr);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(RemoveBookmark(&list, 1), BookmarkChange::Unchanged) << "nothing left to drop";
  EXPECT_EQ(list.count, 0);
  BookmarkList none{nullptr, 0};
  EXPECT_EQ(RemoveBookmark(&none, 1), BookmarkChange::Unchanged);
}

std::vector<uint8_t> Bytes(const uint8_t* list) {
  return std::vector<uint8_t>(list, list + EntryListLength(list) + EntryListEndSize);
}

// 0x4005 stands twice to show that a bookmark takes the title of the first match, "five".
const std::vector<FixtureEntry> Index = {
    {0x8001, 0xC1, 0, "ab"},
    {0x4001, 0x81, 1, "one"},
    {0x4005, 0x81, 1, "five"},
    {0x4005, 0x81, 1, "again"},
};
const FixtureEntry Header = {0x8877, 0xC1, 1, "jiyu"};

TEST_F(Bookmarks, GroupFollowsTheListOrderWithTheIndexTitles) {
  Hold({5, 2, 1});  // 2 has no entry of its own
  uint8_t* index = MakeEntryList(Index);
  EXPECT_EQ(WriteBookmarkGroup(list, index, nullptr), 9u + (4 + 5) + (3 + 5));
  uint8_t* group = BuildBookmarkGroup(list, index);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Bytes(group), EntryBytes({Header, {0x4005, 0x81, 2, "five"}, {0x4001, 0x81, 2, "one"}}));
  PlatFree(group);
  PlatFree(index);
}

TEST_F(Bookmarks, GroupHeaderAloneWithoutIndexOrEntries) {
  Hold({3});
  uint8_t* index = MakeEntryList(Index);
  uint8_t* empty = MakeEntryList({});
  for (const uint8_t* entries : {static_cast<const uint8_t*>(index), static_cast<const uint8_t*>(empty),
                                 static_cast<const uint8_t*>(nullptr)}) {
    uint8_t* group = BuildBookmarkGroup(list, entries);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Bytes(group), EntryBytes({Header}));
    PlatFree(group);
  }
  PlatFree(index);
  PlatFree(empty);
}

TEST_F(Bookmarks, MergePutsTheGroupFirst) {
  Hold({1});
  uint8_t* merged = MergeBookmarks(list, MakeEntryList(Index));
  std::vector<FixtureEntry> expected = {Header, {0x4001, 0x81, 2, "one"}};
  expected.insert(expected.end(), Index.begin(), Index.end());
  EXPECT_EQ(Bytes(merged), EntryBytes(expected));
  PlatFree(merged);

  // No index: the group alone.
  merged = MergeBookmarks(list, nullptr);
  EXPECT_EQ(Bytes(merged), EntryBytes({Header}));
  PlatFree(merged);
}

TEST_F(Bookmarks, MergeWithoutBookmarksOrMemoryGivesTheIndex) {
  uint8_t* index = MakeEntryList(Index);
  EXPECT_EQ(MergeBookmarks(list, index), index);  // no list held
  Hold({});
  EXPECT_EQ(MergeBookmarks(list, index), index);  // an empty list
  EXPECT_EQ(MergeBookmarks(list, nullptr), nullptr);
  Hold({1});
  PlatTestFailAllocation(0);  // the group
  EXPECT_EQ(MergeBookmarks(list, index), index);
  PlatTestFailAllocation(1);  // the joined list: the group is dropped
  const long live = PlatTestLiveAllocations();
  EXPECT_EQ(MergeBookmarks(list, index), index);
  EXPECT_EQ(PlatTestLiveAllocations(), live);
  PlatFree(index);
}

TEST_F(Bookmarks, ConcatJoinsAndFrees) {
  uint8_t* a = MakeEntryList({{0x4001, 0x81, 0, "x"}});
  uint8_t* b = MakeEntryList({{0x4002, 0x81, 0, "yz"}});
  EXPECT_EQ(ConcatEntryLists(a, nullptr), a);
  EXPECT_EQ(ConcatEntryLists(nullptr, b), b);
  const long live = PlatTestLiveAllocations();
  uint8_t* joined = ConcatEntryLists(a, b);
  // One block is allocated and both inputs are freed, a net change of -1, so a and b must not be
  // used or freed after this.
  EXPECT_EQ(PlatTestLiveAllocations(), live - 1);
  EXPECT_EQ(Bytes(joined), EntryBytes({{0x4001, 0x81, 0, "x"}, {0x4002, 0x81, 0, "yz"}}));
  PlatFree(joined);
}

TEST(IndexEntryWalker, StopsInsideAListCutShort) {
  // As the loader leaves a list whose last entry ends right after its style
  // byte: no level, no title, no end entry, only the padding.
  std::vector<uint8_t> bytes = {0x01, 0x40, 0x81, 0x00, 'a', 0, 0x02, 0x40, 0x81};
  // The zero padding stands in for the missing level and title, so the second entry, which starts
  // at byte 6, is still returned before the walk stops.
  bytes.insert(bytes.end(), LessonPaddingBytes, 0);
  uint32_t at = 0;
  IndexEntry entry;
  std::vector<uint16_t> ids;
  while (NextIndexEntry(bytes.data(), &at, &entry)) ids.push_back(entry.id);
  EXPECT_EQ(ids, (std::vector<uint16_t>{0x4001, 0x4002}));
  EXPECT_LE(at + 3, bytes.size());
}

}  // namespace
