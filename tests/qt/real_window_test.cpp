// The real window under Xvfb: the reader is started on the Qt platform, driven
// with xdotool keys and clicks, and ended as a person ends it; its settings file
// must then hold what the same inputs give on the headless platform. Each test
// has an X server of its own. Skipped when Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "index/bookmarks.h"
#include "index/index_list.h"
#include "platform/platform.h"
#include "shell/reader_state.h"

#include "shell/shell_ids.h"
#include "tests/qt/real_window_fixture.h"

namespace {

TEST_F(RealWindow, KeysAndAToolBarClickLeaveTheSameStateAsHeadless) {
  // Next Article (tool bar button 3), then Left (the lesson before), then
  // Page Down: lesson 1, one page down, after a round through lesson 3.
  ASSERT_EQ(Drive("click:157:12 Left Next"), 0) << ReadFile(qtConfig_ + "/reader.log");
  ASSERT_EQ(Shell("'" + kReader + "' --headless --config '" + headlessConfig_ +
                "' --do cmd:" + std::to_string(CmdNextLesson) + ",key:37,key:34 >/dev/null 2>&1"),
            0);
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 1);
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), Stored(headlessConfig_, "Lesson"));
  EXPECT_GT(Stored(qtConfig_, "LastPosition"), 0);
  EXPECT_EQ(Stored(qtConfig_, "LastPosition"), Stored(headlessConfig_, "LastPosition"));
  // The window as it stood when it closed.
  EXPECT_EQ(PngSize(root_ + "/window.png"), std::make_pair(240u, 294u));
}

TEST_F(RealWindow, SigtermSavesAndASecondStartHandsOverAndEnds) {
  ASSERT_EQ(Drive("click:157:12 second term"), 0) << ReadFile(qtConfig_ + "/reader.log");
  // The second copy found the first through the socket and ended at once.
  EXPECT_EQ(ReadFile(qtConfig_ + "/second.rc"), "0\n");
  // SIGTERM went through the reader's own close: the page it was on is stored.
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 3);
}

TEST_F(RealWindow, SigtermWhileAMenuIsOpenStillSavesAndEnds) {
  // An open menu runs a loop of its own; the close must not wait for it.
  ASSERT_EQ(Drive("Right menu:25:12 term"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), 3);
}

TEST_F(RealWindow, MenuChoicesReachTheReader) {
  // "Bottom" -> "1/3 Screen", then "Go" -> "Reverse", both chosen with the keys
  // a person uses in an open menu. Reverse acts (and is offered) with a face
  // kept at code base 224.
  StoreSettings(qtConfig_, "\"FontAsciiBase\"=dword:000000e0\n");
  ASSERT_EQ(Drive("menu:75:12 Down Down Return menu:25:12 Down Down Down Down Return"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "BottomSection"), 13);
  EXPECT_EQ(Stored(qtConfig_, "Flags") & 0x800, 0x800);
}

// --- the index dialog

// Where rows of the shipped index stand in the dialog on the desktop: the list
// laid out here as the reader lays it out, in the dialog's client area (the
// size of the main window, which these tests give the device's 240 x 294, less
// the scroll bar's width) with the reading font of a first run.
class DialogRows {
 public:
  explicit DialogRows(const std::vector<uint16_t>& bookmarks = {}) {
    Reader.stored.readingFont = {};
    Reader.stored.readingFont.CodeBase = 1488;
    bookmarks_ = bookmarks;
    bookmarks_.push_back(0);
    const BookmarkList list = {bookmarks_.data(), uint16_t(bookmarks.size())};
    surface_ = PlatCreateMemorySurface(nullptr, kWidth, kHeight);
    const PlatRect rect{0, 0, kWidth - PlatGetSystemMetrics(PlatSmCxVScroll), kHeight};
    list_ = CreateIndexList(surface_, &rect, Reader.stored.readingFont, UnicodeReading, 100);
    LayoutIndex(list_, MergeBookmarks(list, LoadLesson(IndexLessonNumber, nullptr)), ReplaceText::No);
    RevealLesson(list_, 1);
  }
  ~DialogRows() {
    DestroyIndexList(list_, FreeRecord::Yes);
    PlatDeleteSurface(surface_);
  }
  // The first shown row whose id passes `want`, or -1.
  template <typename Want>
  int Find(Want want) const {
    for (int i = 0; i < list_->RowCount; ++i) {
      if (IsShown(list_->Rows[i]) && want(list_->Rows[i])) return i;
    }
    return -1;
  }
  const IndexRow& Row(int i) const { return list_->Rows[i]; }
  // A click on the text of row i once the dialog is shown.
  std::string Click(int i) const {
    int y = 0;
    for (int r = 0; r < i; ++r) y += IsShown(list_->Rows[r]) ? list_->Rows[r].height : 0;
    return "shown:1 dialogclick:" + std::to_string(list_->Rows[i].x + 2) + ":" +
           std::to_string(y + list_->Rows[i].height / 2);
  }
  void Toggle(int i) { ToggleGroup(list_, i); }

 private:
  static constexpr int32_t kWidth = 240, kHeight = 294;
  std::vector<uint16_t> bookmarks_;
  PlatSurface surface_ = nullptr;
  IndexList* list_ = nullptr;
};

// Go > Bookmark with the key a person uses in the open menu: its underlined
// letter (the arrows pass over a greyed Reverse, so their count depends on the font).
const char kBookmarkFromTheMenu[] = "menu:25:12 b";

TEST_F(RealWindow, ChooseALessonFromTheIndexBookmarkItAndFindItFirst) {
  // Ctrl+D; a click opens the first closed group, another chooses its first lesson.
  DialogRows index;
  const int group = index.Find([](const IndexRow& r) { return (r.id & IdGroup) && !(r.state & EntryOpen); });
  ASSERT_GE(group, 0);
  const std::string openGroup = index.Click(group);
  index.Toggle(group);
  const int lesson = index.Find([&](const IndexRow& r) {
    return (r.id & IdLesson) && &r > &index.Row(group) && r.id != index.Row(group).id;
  });
  ASSERT_GE(lesson, 0);
  const int chosen = index.Row(lesson).id & IdNumberMask;
  ASSERT_NE(chosen, 1);
  // After the bookmark and a step to the next lesson, the bookmark heads the
  // index again: its row (the one after the group's title) brings the lesson back.
  DialogRows withBookmark({uint16_t(chosen)});
  const int bookmark = withBookmark.Find([&](const IndexRow& r) { return r.id == (IdLesson | chosen); });
  ASSERT_GE(bookmark, 0);
  EXPECT_EQ(withBookmark.Row(0).id, 0x8877);

  const std::string inputs = "ctrl+d " + openGroup + " " + index.Click(lesson) + " shown:0 " +
                             kBookmarkFromTheMenu + " Right ctrl+d " + withBookmark.Click(bookmark) +
                             " shown:0";
  ASSERT_EQ(Drive(inputs), 0) << inputs << "\n" << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), chosen);
  char bytes[32];
  std::snprintf(bytes, sizeof bytes, "\"Bookmarks\"=hex:%02x,00,00,00", chosen);
  EXPECT_NE(ReadFile(qtConfig_ + "/registry.reg").find(bytes), std::string::npos)
      << ReadFile(qtConfig_ + "/registry.reg");
}

TEST_F(RealWindow, ASecondStartWithTheReaderInFrontOpensTheIndex) {
  DialogRows index;
  const int lesson = index.Find([](const IndexRow& r) { return (r.id & IdLesson) && (r.id & IdNumberMask) != 1; });
  ASSERT_GE(lesson, 0);
  const std::string inputs = "second " + index.Click(lesson) + " shown:0";
  ASSERT_EQ(Drive(inputs), 0) << inputs << "\n" << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(ReadFile(qtConfig_ + "/second.rc"), "0\n");
  EXPECT_EQ(Stored(qtConfig_, "Lesson"), index.Row(lesson).id & IdNumberMask);
}

// Regression: a bookmark was stored only when the reader ended, so a kill lost it.
TEST_F(RealWindow, ABookmarkOutlivesAKill) {
  ASSERT_EQ(Drive(std::string(kBookmarkFromTheMenu) + " kill9"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_NE(ReadFile(qtConfig_ + "/registry.reg").find("\"Bookmarks\"=hex:01,00,00,00"), std::string::npos)
      << ReadFile(qtConfig_ + "/registry.reg");
  // The next start reads it (and writes it back when it ends).
  ASSERT_EQ(Shell("'" + kReader + "' --headless --config '" + qtConfig_ + "' >/dev/null 2>&1"), 0);
  EXPECT_NE(ReadFile(qtConfig_ + "/registry.reg").find("\"Bookmarks\"=hex:01,00,00,00"), std::string::npos);
}

// Regression: Escape on "Remove Bookmark?" answered Cancel, which removed the
// bookmark and stopped the question. It only dismisses the question now.
TEST_F(RealWindow, EscapeOnTheBookmarkQuestionKeepsTheBookmark) {
  StoreSettings(qtConfig_, "\"Bookmarks\"=hex:01,00,00,00\n");
  // Asked twice: each Escape keeps it, so the question comes again.
  ASSERT_EQ(Drive(std::string(kBookmarkFromTheMenu) + " shown:1 Escape shown:0 " + kBookmarkFromTheMenu +
                  " shown:1 Escape shown:0"),
            0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(ReadFile(qtConfig_ + "/shown.log"), "1\n0\n1\n0\n") << "the question came twice";
  EXPECT_NE(ReadFile(qtConfig_ + "/registry.reg").find("\"Bookmarks\"=hex:01,00,00,00"), std::string::npos)
      << ReadFile(qtConfig_ + "/registry.reg");
}

}  // namespace
