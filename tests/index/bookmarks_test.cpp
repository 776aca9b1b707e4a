/*
 * Checks the zero-ended bookmark list in AppState and the entry group built from it for the top of
 * the index. Tests fill the list through HoldList or AddBookmark, set AppState.Lesson, because
 * adding and removing act on that lesson, and read the result back with Held. Group tests compare
 * whole entry lists byte by byte, end included. Scripted allocation failures and live allocation
 * counts cover what happens without memory and who frees what.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/content_resource.h"
#include "index/bookmarks.h"
#include "index/index_entry.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "state/app_state.h"
#include "tests/support/entry_fixture.h"

namespace {

// The block takes two bytes per number plus two for the closing 0, which BookmarkCount leaves out:
// {3, 1, 3} gives 8 bytes and a count of 3. The old block is freed first, so a test may call this
// repeatedly.
void HoldList(const std::vector<uint16_t>& numbers) {
  PlatFree(AppState.BookmarkList);
  AppState.BookmarkList = static_cast<uint16_t*>(PlatAlloc(2 * (numbers.size() + 1)));
  for (size_t i = 0; i < numbers.size(); ++i) AppState.BookmarkList[i] = numbers[i];
  AppState.BookmarkList[numbers.size()] = 0;
  AppState.BookmarkCount = uint16_t(numbers.size());
}

// The held list up to its 0, checked against the count.
std::vector<uint16_t> Held() {
  std::vector<uint16_t> out;
  if (!AppState.BookmarkList) return out;
  for (const uint16_t* b = AppState.BookmarkList; *b; ++b) out.push_back(*b);
  EXPECT_EQ(out.size(), AppState.BookmarkCount);
  return out;
}

class Bookmarks : public testing::Test {
 protected:
  // The list lives in global state and would outlast the test. Clearing the pointer keeps a later
  // HoldList from freeing the same block twice.
  void TearDown() override {
    PlatFree(AppState.BookmarkList);
    AppState.BookmarkList = nullptr;
  }
};

TEST_F(Bookmarks, AddKeepsOrderAndOnce) {
  for (uint16_t lesson : {5, 1, 5, 3}) {
    AppState.Lesson = lesson;
    AddBookmark();
  }
  EXPECT_EQ(Held(), (std::vector<uint16_t>{5, 1, 3}));
}

TEST_F(Bookmarks, AddWithoutMemoryChangesNothing) {
  HoldList({7});
  AppState.Lesson = 3;
  // Armed after HoldList, which allocates too: 0 makes the very next allocation fail, the one
  // AddBookmark needs.
  PlatTestFailAllocation(0);
  AddBookmark();
  EXPECT_EQ(Held(), (std::vector<uint16_t>{7}));
}

TEST_F(Bookmarks, RemoveDropsEveryCopyAndKeepsAnEmptyList) {
  HoldList({3, 1, 3});
  AppState.Lesson = 3;
  RemoveBookmark();
  EXPECT_EQ(Held(), (std::vector<uint16_t>{1}));
  AppState.Lesson = 1;
  RemoveBookmark();
  // Dropping the last number leaves an allocated list that holds just its closing 0, not a null
  // pointer.
  EXPECT_NE(AppState.BookmarkList, nullptr);
  EXPECT_EQ(AppState.BookmarkCount, 0);
  RemoveBookmark();  // nothing left to drop
  EXPECT_EQ(AppState.BookmarkCount, 0);
}

TEST_F(Bookmarks, ToggleAsksBeforeRemoving) {
  struct Case {
    int answer;
    std::vector<uint16_t> after;
    uint16_t skip;
  } cases[] = {
      {PlatIdYes, {}, 0},
      {PlatIdNo, {5}, 0},
      {PlatIdCancel, {}, 1},
      {PlatIdOk, {}, 1},  // the box closed any other way counts as Cancel
  };
  for (const Case& c : cases) {
    // Each answer starts afresh: the round before may have removed 5, set SkipRemoveQuestion or
    // left a recorded box.
    HoldList({5});
    AppState.Lesson = 5;
    AppState.SkipRemoveQuestion = 0;
    PlatTestResetMessageBoxes();
    PlatTestScriptAnswer(c.answer);
    ToggleBookmark(true);
    EXPECT_EQ(Held(), c.after) << c.answer;
    EXPECT_EQ(AppState.SkipRemoveQuestion, c.skip) << c.answer;
    ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
    const RecordedMessageBox& box = PlatTestMessageBoxes()[0];
    EXPECT_EQ(box.text, u"Remove Bookmark?\n\nCancel - Don't ask again");
    EXPECT_EQ(box.caption, u"Bookmark");
    EXPECT_EQ(box.buttons, unsigned(PlatMbYesNoCancel));
    EXPECT_EQ(box.icon, 0u);
    EXPECT_EQ(box.owner, AppState.MainWindow);
  }
}

TEST_F(Bookmarks, AfterCancelRemovalsAreNotAsked) {
  HoldList({5, 7});
  AppState.Lesson = 5;
  PlatTestScriptAnswer(PlatIdCancel);
  ToggleBookmark(true);
  AppState.Lesson = 7;
  ToggleBookmark(true);
  EXPECT_EQ(PlatTestMessageBoxes().size(), 1u);
  EXPECT_EQ(Held(), std::vector<uint16_t>{});
  // The argument picks the direction: true removes the current lesson, false adds it, so 7 comes
  // back here.
  ToggleBookmark(false);
  EXPECT_EQ(Held(), std::vector<uint16_t>{7});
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
  HoldList({5, 2, 1});  // 2 has no entry of its own
  uint8_t* index = MakeEntryList(Index);
  // A null target only measures, here 26 bytes. Each entry costs its title plus 5: two for the id
  // and one each for the style, the level and the title's closing 0.
  EXPECT_EQ(WriteBookmarkGroup(index, nullptr), 9u + (4 + 5) + (3 + 5));
  uint8_t* group = BuildBookmarkGroup(index);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Bytes(group), EntryBytes({Header, {0x4005, 0x81, 2, "five"}, {0x4001, 0x81, 2, "one"}}));
  PlatFree(group);
  PlatFree(index);
}

TEST_F(Bookmarks, GroupHeaderAloneWithoutIndexOrEntries) {
  HoldList({3});
  uint8_t* index = MakeEntryList(Index);
  uint8_t* empty = MakeEntryList({});
  for (const uint8_t* list : {static_cast<const uint8_t*>(index), static_cast<const uint8_t*>(empty),
                              static_cast<const uint8_t*>(nullptr)}) {
    uint8_t* group = BuildBookmarkGroup(list);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Bytes(group), EntryBytes({Header}));
    PlatFree(group);
  }
  PlatFree(index);
  PlatFree(empty);
}

TEST_F(Bookmarks, MergePutsTheGroupFirst) {
  HoldList({1});
  uint8_t* merged = MergeBookmarks(MakeEntryList(Index));
  std::vector<FixtureEntry> expected = {Header, {0x4001, 0x81, 2, "one"}};
  expected.insert(expected.end(), Index.begin(), Index.end());
  EXPECT_EQ(Bytes(merged), EntryBytes(expected));
  PlatFree(merged);

  // No index: the group alone.
  merged = MergeBookmarks(nullptr);
  EXPECT_EQ(Bytes(merged), EntryBytes({Header}));
  PlatFree(merged);
}

TEST_F(Bookmarks, MergeWithoutBookmarksOrMemoryGivesTheIndex) {
  uint8_t* index = MakeEntryList(Index);
  EXPECT_EQ(MergeBookmarks(index), index);  // no list held
  HoldList({});
  EXPECT_EQ(MergeBookmarks(index), index);  // an empty list
  EXPECT_EQ(MergeBookmarks(nullptr), nullptr);
  // Whichever allocation fails, the same index pointer comes back and still belongs to the caller,
  // so it can be passed again and is freed once at the end.
  HoldList({1});
  PlatTestFailAllocation(0);  // the group
  EXPECT_EQ(MergeBookmarks(index), index);
  PlatTestFailAllocation(1);  // the joined list: the group is dropped
  const long live = PlatTestLiveAllocations();
  EXPECT_EQ(MergeBookmarks(index), index);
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
