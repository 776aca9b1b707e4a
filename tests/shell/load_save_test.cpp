// The whole state at the two ends of the run, on a registry file of the test's
// own: LoadSettings and SaveStateAndQuit, what they read and write, the index
// icons and panes they take and let go of, and the out-of-memory stop.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "index/index_icons.h"
#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "platform/testing.h"
#include "settings/registry_settings.h"
#include "settings/stored_bookmarks.h"
#include "shell/load_save.h"
#include "shell/reader_state.h"
#include "state/alloc_or_abort.h"
#include "tests/support/registry_file.h"
#include "text/reading.h"
#include "view/text_view.h"

namespace {

const std::string kBook = "HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)";
const std::string kShared = "HKEY_CURRENT_USER\\Software\\Brindlewood";

// A registry file holding these lines under the per-book key.
void StoreBookValues(const std::string& lines) {
  WriteRegistryFile("Windows Registry Editor Version 5.00\n\n[" + kBook + "]\n" + lines);
}

const RegValue* Stored(const std::string& name) {
  static RegistryData data;
  data = ParsedRegistryFile();
  return FindStoredValue(data, kBook, name);
}

std::vector<uint8_t> StoredBytes(const std::string& name) {
  const RegValue* value = Stored(name);
  return value ? value->data : std::vector<uint8_t>{0xEE};
}

std::vector<uint8_t> Dword(uint32_t n) {
  return {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
}

class LoadSave : public testing::Test {
 protected:
  void TearDown() override {
    // LoadSettings loads the index icons and the bookmarks; a test that stops
    // before SaveStateAndQuit leaves them.
    ReleaseRunState();
    EXPECT_EQ(PlatTestLiveAllocations(), liveAtStart_);
  }
  long liveAtStart_ = PlatTestLiveAllocations();
};

TEST_F(LoadSave, EmptyRegistryGivesTheDefaults) {
  LoadSettings();
  EXPECT_EQ(Reader.stored.readingFont.FaceName[0], 0);
  EXPECT_EQ(Reader.stored.readingFont.Size, 0);
  EXPECT_EQ(Reader.stored.readingFont.CodeBase, 1488);
  EXPECT_EQ(Reader.stored.flags, 0xD1140040u);
  EXPECT_EQ(Reader.stored.lesson, 0);
  EXPECT_EQ(Reader.stored.lastPosition, 0);
  EXPECT_EQ(Reader.stored.searchString[0], 0);
  EXPECT_EQ(Reader.stored.bottomSection, 12);
  EXPECT_EQ(Reader.stored.bottomSectionLastPosition, 0);
  EXPECT_EQ(Reader.stored.bookmarks.numbers, nullptr);
  EXPECT_EQ(Reader.stored.bookmarks.count, 0);
  EXPECT_FALSE(IsBookmarked(Reader.stored.bookmarks, Reader.stored.lesson));
  SetLesson(0);
  EXPECT_EQ(Reader.stored.lesson, 1);
  // The shared options have their defaults too.
  EXPECT_EQ(ReadKeyDword(SharedKey, u"AllowSipInHebrewSearch", 1), 1u);
  EXPECT_EQ(ReadKeyDword(SharedKey, u"SurroundingGutter", 0), 0u);
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
}

TEST_F(LoadSave, IndexIconsAreLoadedAtStartAndDeletedAtTheEnd) {
  PlatSurface image = PlatCreateMemorySurface(nullptr, 16, 16);
  std::vector<uint8_t> png;
  ASSERT_TRUE(RasterEncodePng(image, nullptr, &png));
  PlatDeleteSurface(image);
  PlatTestSetResource(PlatResBitmap, 201, png.data(), uint32_t(png.size()));
  PlatTestSetResource(PlatResBitmap, 203, png.data(), uint32_t(png.size()));
  PlatTestHideResource(PlatResBitmap, 202);
  LoadSettings();
  EXPECT_NE(Reader.windows.indexIcons[0], nullptr);
  EXPECT_EQ(Reader.windows.indexIcons[1], nullptr);  // a missing bitmap stays none
  EXPECT_NE(Reader.windows.indexIcons[2], nullptr);
  SaveStateAndQuit();  // the fixture's leak check sees them deleted
  for (PlatBitmap icon : Reader.windows.indexIcons) EXPECT_EQ(icon, nullptr);
}

TEST_F(LoadSave, ProgramPathIsWrittenAtStart) {
  LoadSettings();
  const RegValue* path = Stored("Program Path");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->type, uint32_t(PlatRegText));
  char16_t expected[261];
  int length = PlatModuleFileName(nullptr, expected, 261);
  ASSERT_GT(length, 0);
  EXPECT_EQ(path->data.size(), size_t(length + 1) * 2);
}

TEST_F(LoadSave, LessonAndPositionOpenWhereTheyWereLeft) {
  StoreBookValues("\"Lesson\"=dword:00000007\n\"LastPosition\"=dword:00000028\n");
  LoadSettings();
  SetLesson(0);
  EXPECT_EQ(Reader.stored.lesson, 7);
  EXPECT_EQ(Reader.stored.lastPosition, 40);

  DeleteIndexIcons(Reader.windows.indexIcons);
  PlatTestReset();
  ResetReaderState();
  StoreBookValues("\"LastPosition\"=dword:00000028\n");
  LoadSettings();
  SetLesson(0);
  EXPECT_EQ(Reader.stored.lesson, 1);
  EXPECT_EQ(Reader.stored.lastPosition, 0);
}

TEST_F(LoadSave, QuitWritesWhatTheRunChangedAndKeepsWhatItDidNot) {
  StoreBookValues(
      "\"FontSize\"=dword:00000012\n"
      "\"SearchString\"=hex:61,62,00\n"
      "\"FontName\"=\"David\"\n"
      "\"Lesson\"=dword:00000004\n"
      "\"Flags\"=dword:00000000\n");
  LoadSettings();
  EXPECT_EQ(Reader.stored.flags, 0u);
  Reader.stored.readingFont.Size = 0;          // zero: the stored size stays
  Reader.stored.searchString[0] = 0;           // empty: the stored pattern stays
  Reader.stored.readingFont.FaceName[0] = 0;   // empty: the stored face stays
  Reader.stored.lesson = 0;                    // zero: the stored lesson stays
  Reader.stored.bottomSection = 34;
  SaveStateAndQuit();
  EXPECT_EQ(StoredBytes("Flags"), Dword(0));  // written even when zero
  EXPECT_EQ(StoredBytes("FontSize"), Dword(18));
  EXPECT_EQ(StoredBytes("SearchString"), (std::vector<uint8_t>{'a', 'b', 0}));
  EXPECT_EQ(StoredBytes("Lesson"), Dword(4));
  EXPECT_EQ(StoredBytes("BottomSection"), Dword(34));
  EXPECT_EQ(StoredBytes("FontAsciiBase"), Dword(1488));
  EXPECT_EQ(Stored("LastPosition"), nullptr);  // no pane, no position
  EXPECT_EQ(Stored("BottomSectionLastPosition"), nullptr);
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(PlatTestQuitRequests(), 1);
  EXPECT_EQ(PlatTestLastQuitCode(), 0);
}

TEST_F(LoadSave, QuitWritesEveryValueAndTheNextStartReadsThemBack) {
  LoadSettings();
  std::u16string face = u"Frank Ruehl CLM";
  face.copy(Reader.stored.readingFont.FaceName, face.size());
  Reader.stored.readingFont.Size = 22;
  Reader.stored.readingFont.CodeBase = 97;
  Reader.stored.flags = 0x80000800;
  Reader.stored.lesson = 9;
  std::memcpy(Reader.stored.searchString, "abc", 4);
  Reader.stored.bottomSection = 13;
  SaveStateAndQuit();
  EXPECT_EQ(StoredBytes("SearchString"), (std::vector<uint8_t>{'a', 'b', 'c', 0}));
  const RegValue* stored = Stored("FontName");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->data.size(), (face.size() + 1) * 2);

  ResetReaderState();
  LoadSettings();
  EXPECT_EQ(std::u16string(Reader.stored.readingFont.FaceName), face);
  EXPECT_EQ(Reader.stored.readingFont.Size, 22);
  EXPECT_EQ(Reader.stored.readingFont.CodeBase, 97);
  EXPECT_EQ(Reader.stored.flags, 0x80000800u);
  EXPECT_EQ(Reader.stored.lesson, 9);
  EXPECT_STREQ(reinterpret_cast<char*>(Reader.stored.searchString), "abc");
  EXPECT_EQ(Reader.stored.bottomSection, 13);
}

TEST_F(LoadSave, QuitWritesThePanesPositionsAndDestroysThem) {
  StoreBookValues("\"LastPosition\"=dword:00000005\n\"BottomSectionLastPosition\"=dword:00000006\n");
  LoadSettings();
  PlatSurface surface = PlatCreateMemorySurface(nullptr, 240, 300);
  PlatRect rect{0, 0, 240, 150};
  Reader.panes.upper = CreateTextView(surface, &rect, Reader.stored.readingFont, UnicodeReading, 100);
  Reader.panes.lower = CreateTextView(surface, &rect, Reader.stored.readingFont, UnicodeReading, 100);
  ASSERT_TRUE(Reader.panes.upper && Reader.panes.lower);
  Reader.panes.upper->TopLine = 40;
  Reader.panes.lower->TopLine = 0;  // written even at the top
  Reader.panes.active = Reader.panes.lower;
  SaveStateAndQuit();
  EXPECT_EQ(StoredBytes("LastPosition"), Dword(40));
  EXPECT_EQ(StoredBytes("BottomSectionLastPosition"), Dword(0));
  EXPECT_EQ(Reader.panes.upper, nullptr);
  EXPECT_EQ(Reader.panes.lower, nullptr);
  EXPECT_EQ(Reader.panes.active, nullptr);
  PlatDeleteSurface(surface);
}

TEST_F(LoadSave, SaveStateAndQuitRunsOnce) {
  LoadSettings();
  Reader.stored.lesson = 3;
  SaveStateAndQuit();
  // A second call (the window destroyed after a memory stop) changes nothing.
  Reader.stored.lesson = 8;
  SaveStateAndQuit();
  EXPECT_EQ(StoredBytes("Lesson"), Dword(3));
  EXPECT_EQ(PlatTestQuitRequests(), 1);
}

TEST_F(LoadSave, AllocOrAbortTellsTheUserSavesTheStateAndQuitsOnce) {
  StoreBookValues("\"Bookmarks\"=hex:03,00,00,00\n\"Lesson\"=dword:00000002\n");
  LoadSettings();
  Reader.stored.lesson = 5;
  PlatTestFailAllocation(0);
  EXPECT_EQ(AllocOrAbort(100), nullptr);
  ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
  const RecordedMessageBox& box = PlatTestMessageBoxes()[0];
  EXPECT_EQ(box.text, u"There is not enough memory, aborting");
  EXPECT_EQ(box.caption, u"Error");
  EXPECT_EQ(box.icon, unsigned(PlatMbIconStop));
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(PlatTestQuitRequests(), 1);
  EXPECT_TRUE(RunIsEnding());
  EXPECT_EQ(StoredBytes("Lesson"), Dword(5));
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{3, 0, 0, 0}));
  // Another shortage while the run ends: no second message, no second save.
  PlatTestFailAllocation(0);
  EXPECT_EQ(AllocOrAbort(100), nullptr);
  EXPECT_EQ(PlatTestMessageBoxes().size(), 1u);
  EXPECT_EQ(PlatTestQuitRequests(), 1);
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{3, 0, 0, 0}));
}

TEST_F(LoadSave, MemoryStopWhileLoadingOverwritesNothingStored) {
  StoreBookValues(
      "\"Bookmarks\"=hex:03,00,07,00,00,00\n"
      "\"BottomSection\"=dword:00000017\n"
      "\"FontName\"=\"David\"\n");
  // The second block LoadSettings takes (the first holds "Program Path"), for the
  // stored face name, fails.
  PlatTestFailAllocation(1);
  LoadSettings();
  EXPECT_EQ(PlatTestQuitRequests(), 1);
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{3, 0, 7, 0, 0, 0}));
  EXPECT_EQ(StoredBytes("BottomSection"), Dword(23));
  EXPECT_EQ(Stored("Flags"), nullptr);
}

}  // namespace
