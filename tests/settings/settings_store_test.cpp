// The settings on a registry file of the test's own: defaults, the typed accessors
// with their reading rules, LoadSettings and SaveStateAndQuit, the stored bookmark
// list, and the out-of-memory stop.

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
#include "state/alloc_or_abort.h"
#include "state/app_state.h"
#include "text/reading.h"
#include "tests/support/registry_file.h"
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

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    char piece[4];
    std::snprintf(piece, sizeof piece, "%s%02x", text.empty() ? "" : ",", b);
    text += piece;
  }
  return text;
}

class Settings : public testing::Test {
 protected:
  void TearDown() override {
    // LoadSettings loads the index icons; a test that stops before
    // SaveStateAndQuit leaves them.
    DeleteIndexIcons();
    FreeBookmarks();
    EXPECT_EQ(PlatTestLiveAllocations(), liveAtStart_);
  }
  long liveAtStart_ = PlatTestLiveAllocations();
};

TEST_F(Settings, EmptyRegistryGivesTheDefaults) {
  LoadSettings();
  EXPECT_EQ(AppState.ReadingFont.FaceName[0], 0);
  EXPECT_EQ(AppState.ReadingFont.Size, 0);
  EXPECT_EQ(AppState.ReadingFont.CodeBase, 1488);
  EXPECT_EQ(AppState.Flags, 0xD1140040u);
  EXPECT_EQ(AppState.Lesson, 0);
  EXPECT_EQ(AppState.LastPosition, 0);
  EXPECT_EQ(AppState.SearchString[0], 0);
  EXPECT_EQ(PaneState.BottomSection, 12);
  EXPECT_EQ(PaneState.BottomSectionLastPosition, 0);
  EXPECT_EQ(AppState.BookmarkList, nullptr);
  EXPECT_EQ(AppState.BookmarkCount, 0);
  EXPECT_EQ(IsBookmarked(), 0);
  SetLesson(0);
  EXPECT_EQ(AppState.Lesson, 1);
  // The shared options have their defaults too.
  EXPECT_EQ(ReadKeyDword(SharedKey, u"AllowSipInHebrewSearch", 1), 1u);
  EXPECT_EQ(ReadKeyDword(SharedKey, u"SurroundingGutter", 0), 0u);
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
}

TEST_F(Settings, IndexIconsAreLoadedAtStartAndDeletedAtTheEnd) {
  PlatSurface image = PlatCreateMemorySurface(nullptr, 16, 16);
  std::vector<uint8_t> png;
  ASSERT_TRUE(RasterEncodePng(image, nullptr, &png));
  PlatDeleteSurface(image);
  PlatTestSetResource(PlatResBitmap, 201, png.data(), uint32_t(png.size()));
  PlatTestSetResource(PlatResBitmap, 203, png.data(), uint32_t(png.size()));
  PlatTestHideResource(PlatResBitmap, 202);
  LoadSettings();
  EXPECT_NE(AppState.IndexIcons[0], nullptr);
  EXPECT_EQ(AppState.IndexIcons[1], nullptr);  // a missing bitmap stays none
  EXPECT_NE(AppState.IndexIcons[2], nullptr);
  SaveStateAndQuit();  // the fixture's leak check sees them deleted
  for (PlatBitmap icon : AppState.IndexIcons) EXPECT_EQ(icon, nullptr);
}

TEST_F(Settings, ProgramPathIsWrittenAtStart) {
  LoadSettings();
  const RegValue* path = Stored("Program Path");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->type, uint32_t(PlatRegText));
  char16_t expected[261];
  int length = PlatModuleFileName(nullptr, expected, 261);
  ASSERT_GT(length, 0);
  EXPECT_EQ(path->data.size(), size_t(length + 1) * 2);
}

TEST_F(Settings, StoredValuesAreReadByTheirRules) {
  StoreBookValues(
      "\"FontName\"=\"" + std::string(40, 'F') + "\"\n" +
      "\"FontSize\"=\"18\"\n"
      "\"FontAsciiBase\"=dword:000000e0\n"
      "\"LastPosition\"=dword:00010005\n"  // 65541: the low 16 bits are 5
      "\"Flags\"=dword:00000000\n"
      "\"Lesson\"=dword:00000007\n"
      "\"BottomSection\"=dword:00000017\n"
      "\"BottomSectionLastPosition\"=dword:00000028\n"
      "\"SearchString\"=hex:" + Hex(std::vector<uint8_t>(40, 'a')) + "\n");
  LoadSettings();
  EXPECT_EQ(std::u16string(AppState.ReadingFont.FaceName), std::u16string(31, u'F'));
  EXPECT_EQ(AppState.ReadingFont.Size, 18);
  EXPECT_EQ(AppState.ReadingFont.CodeBase, 224);
  EXPECT_EQ(AppState.LastPosition, 5);
  EXPECT_EQ(AppState.Flags, 0u);
  EXPECT_EQ(AppState.Lesson, 7);
  EXPECT_EQ(PaneState.BottomSection, 23);
  EXPECT_EQ(PaneState.BottomSectionLastPosition, 40);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(AppState.SearchString)), std::string(33, 'a'));
}

TEST_F(Settings, NumbersStoredAsTextAreReadAsDecimalDigitsWithoutChecks) {
  struct Case {
    const char* stored;
    uint32_t expected;
  };
  const Case cases[] = {
      {"\"12\"", 12},
      {"\"5D0\"", 700},                         // 'D' counts as 20
      {"\"\"", 0},
      {"\"-1\"", uint32_t((48 - 45) * -10 + 1)},  // '-' counts as -3
      {"\"4294967296\"", 0},                    // wraps as a 32-bit number
      {"hex:31,00,32,00", 12},                  // no terminator: up to the end of the data
      {"hex:31,00,00,00,39,00", 1},             // up to the first zero unit
      {"hex:31,00,32", 1},                      // an odd last byte is not a unit
      {"hex(4):01,02", 7},                      // a number of 2 bytes is no number: fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlatTestReset();
    StoreBookValues(std::string("\"FontSize\"=") + c.stored + "\n");
    EXPECT_EQ(ReadSettingDword(u"FontSize", 7), c.expected);
  }
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
}

TEST_F(Settings, LessonAndPositionOpenWhereTheyWereLeft) {
  StoreBookValues("\"Lesson\"=dword:00000007\n\"LastPosition\"=dword:00000028\n");
  LoadSettings();
  SetLesson(0);
  EXPECT_EQ(AppState.Lesson, 7);
  EXPECT_EQ(AppState.LastPosition, 40);

  DeleteIndexIcons();
  PlatTestReset();
  ResetAppState();
  StoreBookValues("\"LastPosition\"=dword:00000028\n");
  LoadSettings();
  SetLesson(0);
  EXPECT_EQ(AppState.Lesson, 1);
  EXPECT_EQ(AppState.LastPosition, 0);
}

TEST_F(Settings, BottomSectionOutsideTheMenuIsTakenAsOneHalf) {
  struct Case {
    uint32_t stored;
    int32_t expected;
  };
  const Case cases[] = {{1, 1},    {12, 12}, {13, 13}, {14, 14}, {23, 23}, {34, 34},
                        {0, 12},   {10, 12}, {20, 12}, {21, 12}, {32, 12}, {45, 12},
                        {99, 12},  {2, 12},  {0xFFFFFFFF, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlatTestReset();
    ResetAppState();
    char line[64];
    std::snprintf(line, sizeof line, "\"BottomSection\"=dword:%08x\n", c.stored);
    StoreBookValues(line);
    LoadSettings();
    EXPECT_EQ(PaneState.BottomSection, c.expected);
    FreeBookmarks();
    DeleteIndexIcons();
  }
}

TEST_F(Settings, QuitWritesWhatTheRunChangedAndKeepsWhatItDidNot) {
  StoreBookValues(
      "\"FontSize\"=dword:00000012\n"
      "\"SearchString\"=hex:61,62,00\n"
      "\"FontName\"=\"David\"\n"
      "\"Lesson\"=dword:00000004\n"
      "\"Flags\"=dword:00000000\n");
  LoadSettings();
  EXPECT_EQ(AppState.Flags, 0u);
  AppState.ReadingFont.Size = 0;          // zero: the stored size stays
  AppState.SearchString[0] = 0;           // empty: the stored pattern stays
  AppState.ReadingFont.FaceName[0] = 0;   // empty: the stored face stays
  AppState.Lesson = 0;                    // zero: the stored lesson stays
  PaneState.BottomSection = 34;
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

TEST_F(Settings, QuitWritesEveryValueAndTheNextStartReadsThemBack) {
  LoadSettings();
  std::u16string face = u"Frank Ruehl CLM";
  face.copy(AppState.ReadingFont.FaceName, face.size());
  AppState.ReadingFont.Size = 22;
  AppState.ReadingFont.CodeBase = 97;
  AppState.Flags = 0x80000800;
  AppState.Lesson = 9;
  std::memcpy(AppState.SearchString, "abc", 4);
  PaneState.BottomSection = 13;
  SaveStateAndQuit();
  EXPECT_EQ(StoredBytes("SearchString"), (std::vector<uint8_t>{'a', 'b', 'c', 0}));
  const RegValue* stored = Stored("FontName");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->data.size(), (face.size() + 1) * 2);

  ResetAppState();
  LoadSettings();
  EXPECT_EQ(std::u16string(AppState.ReadingFont.FaceName), face);
  EXPECT_EQ(AppState.ReadingFont.Size, 22);
  EXPECT_EQ(AppState.ReadingFont.CodeBase, 97);
  EXPECT_EQ(AppState.Flags, 0x80000800u);
  EXPECT_EQ(AppState.Lesson, 9);
  EXPECT_STREQ(reinterpret_cast<char*>(AppState.SearchString), "abc");
  EXPECT_EQ(PaneState.BottomSection, 13);
}

TEST_F(Settings, QuitWritesThePanesPositionsAndDestroysThem) {
  StoreBookValues("\"LastPosition\"=dword:00000005\n\"BottomSectionLastPosition\"=dword:00000006\n");
  LoadSettings();
  PlatSurface surface = PlatCreateMemorySurface(nullptr, 240, 300);
  PlatRect rect{0, 0, 240, 150};
  AppState.UpperView = CreateTextView(surface, &rect, AppState.ReadingFont, UnicodeReading, 100);
  PaneState.LowerView = CreateTextView(surface, &rect, AppState.ReadingFont, UnicodeReading, 100);
  ASSERT_TRUE(AppState.UpperView && PaneState.LowerView);
  AppState.UpperView->TopLine = 40;
  PaneState.LowerView->TopLine = 0;  // written even at the top
  PaneState.ActiveView = PaneState.LowerView;
  SaveStateAndQuit();
  EXPECT_EQ(StoredBytes("LastPosition"), Dword(40));
  EXPECT_EQ(StoredBytes("BottomSectionLastPosition"), Dword(0));
  EXPECT_EQ(AppState.UpperView, nullptr);
  EXPECT_EQ(PaneState.LowerView, nullptr);
  EXPECT_EQ(PaneState.ActiveView, nullptr);
  PlatDeleteSurface(surface);
}

TEST_F(Settings, SaveStateAndQuitRunsOnce) {
  LoadSettings();
  AppState.Lesson = 3;
  SaveStateAndQuit();
  // A second call (the window destroyed after a memory stop) changes nothing.
  AppState.Lesson = 8;
  SaveStateAndQuit();
  EXPECT_EQ(StoredBytes("Lesson"), Dword(3));
  EXPECT_EQ(PlatTestQuitRequests(), 1);
}

TEST_F(Settings, StoredBookmarksAreBroughtToAListEndingInZero) {
  struct Case {
    const char* what;
    std::string stored;  // the hex list, or empty for no value
    uint16_t count;
    std::vector<uint16_t> list;  // without its 0
  };
  const Case cases[] = {
      {"3, 7, 0", "03,00,07,00,00,00", 2, {3, 7}},
      {"empty list", "00,00", 0, {}},
      {"no closing 0", "03,00,07,00", 1, {3}},
      {"odd size", "03,00,07,00,00", 1, {3}},
      {"odd with its 0", "03,00,00,00,07", 1, {3}},
      {"0 in the middle", "03,00,00,00,07,00,00,00", 1, {3}},
      {"one byte", "05", 0, {}},
      {"nothing", "", 0, {}},
      {"large numbers", "0a,01,ff,ff,00,00", 2, {266, 65535}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatTestReset();
    ResetAppState();
    StoreBookValues("\"Bookmarks\"=hex:" + c.stored + "\n");
    LoadBookmarks();
    ASSERT_NE(AppState.BookmarkList, nullptr);
    EXPECT_EQ(AppState.BookmarkCount, c.count);
    std::vector<uint16_t> list(AppState.BookmarkList, AppState.BookmarkList + AppState.BookmarkCount);
    EXPECT_EQ(list, c.list);
    EXPECT_EQ(AppState.BookmarkList[AppState.BookmarkCount], 0);
    FreeBookmarks();
  }
}

TEST_F(Settings, IsBookmarkedFollowsTheList) {
  StoreBookValues("\"Bookmarks\"=hex:03,00,07,00,00,00\n");
  LoadSettings();
  EXPECT_EQ(AppState.BookmarkCount, 2);
  for (uint16_t lesson = 0; lesson <= 10; ++lesson) {
    AppState.Lesson = lesson;
    EXPECT_EQ(IsBookmarked(), lesson == 3 || lesson == 7 ? 1 : 0) << lesson;
  }
  // Saved back as it was read.
  SaveBookmarks();
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{3, 0, 7, 0, 0, 0}));
  // A list that has become empty is saved as 0, 0, as is no list at all.
  AppState.BookmarkCount = 0;
  AppState.BookmarkList[0] = 0;
  WriteSettingBytes(u"Bookmarks", "\x01\x00", 2);
  SaveBookmarks();
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{0, 0}));
  FreeBookmarks();
  EXPECT_EQ(IsBookmarked(), 0);
  WriteSettingBytes(u"Bookmarks", "\x01\x00", 2);
  SaveBookmarks();
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{0, 0}));
}

TEST_F(Settings, AccessorsWriteTheirTypesAndSizes) {
  EXPECT_TRUE(WriteSettingDword(u"N", 0x12345678));
  EXPECT_TRUE(WriteSettingString(u"T", u"\u05D0b"));
  EXPECT_TRUE(WriteSettingBytes(u"B", "\x01\x02\x03", 3));
  EXPECT_TRUE(WriteSettingByteString(u"S", reinterpret_cast<const uint8_t*>("xy")));
  ASSERT_NE(Stored("N"), nullptr);
  EXPECT_EQ(Stored("N")->type, uint32_t(PlatRegDword));
  EXPECT_EQ(StoredBytes("N"), Dword(0x12345678));
  EXPECT_EQ(Stored("T")->type, uint32_t(PlatRegText));
  EXPECT_EQ(StoredBytes("T"), (std::vector<uint8_t>{0xD0, 0x05, 'b', 0, 0, 0}));
  EXPECT_EQ(Stored("B")->type, uint32_t(PlatRegBytes));
  EXPECT_EQ(StoredBytes("B"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(StoredBytes("S"), (std::vector<uint8_t>{'x', 'y', 0}));

  char16_t* text = ReadSettingString(u"T");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"\u05D0b");
  PlatFree(text);
  uint8_t* bytes = ReadSettingBytes(u"B");
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::memcmp(bytes, "\x01\x02\x03", 3), 0);
  PlatFree(bytes);
  uint32_t size = 99;
  uint8_t fallback = 0;
  EXPECT_EQ(ReadSettingBytesSized(u"Missing", &fallback, &size), &fallback);
  EXPECT_EQ(size, 99u);
  bytes = ReadSettingBytesSized(u"B", &fallback, &size);
  EXPECT_EQ(size, 3u);
  PlatFree(bytes);
  EXPECT_EQ(ReadSettingString(u"Missing"), nullptr);
  EXPECT_EQ(ReadSettingBytes(u"Missing"), nullptr);
}

TEST_F(Settings, StoredTextWithoutTerminatorIsTerminated) {
  StoreBookValues("\"FontName\"=hex(1):44,00,61,00\n\"Odd\"=hex(1):44,00,61\n");
  char16_t* text = ReadSettingString(u"FontName");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"Da");
  PlatFree(text);
  text = ReadSettingString(u"Odd");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"D");
  PlatFree(text);
}

TEST_F(Settings, ReadSettingByteStringStaysWithinCapacityAndStoredSize) {
  uint8_t destination[8];
  struct Case {
    const char* what;
    const char* stored;  // hex, or null for no value
    uint32_t capacity;
    std::string expected;
  };
  const Case cases[] = {
      {"absent", nullptr, 8, "keep"},
      {"first byte zero", "00,61", 8, "keep"},
      {"fits", "61,62,00", 8, "ab"},
      {"cut to capacity", "61,62,63,64,65,66,67,68,69,00", 4, "abc"},
      {"no terminator stored", "61,62", 8, "ab"},
      {"capacity one", "61,62,00", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatTestReset();
    StoreBookValues(c.stored ? std::string("\"S\"=hex:") + c.stored + "\n" : "");
    std::memcpy(destination, "keep", 5);
    ReadSettingByteString(u"S", destination, c.capacity);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(destination)), c.expected);
  }
}

TEST_F(Settings, AllocOrAbortTellsTheUserSavesTheStateAndQuitsOnce) {
  StoreBookValues("\"Bookmarks\"=hex:03,00,00,00\n\"Lesson\"=dword:00000002\n");
  LoadSettings();
  AppState.Lesson = 5;
  PlatTestFailAllocation(0);
  EXPECT_EQ(AllocOrAbort(100), nullptr);
  ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
  const RecordedMessageBox& box = PlatTestMessageBoxes()[0];
  EXPECT_EQ(box.text, u"There is not enough memory, aborting");
  EXPECT_EQ(box.caption, u"Error");
  EXPECT_EQ(box.icon, unsigned(PlatMbIconStop));
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(PlatTestQuitRequests(), 1);
  EXPECT_TRUE(RunEnding);
  EXPECT_EQ(StoredBytes("Lesson"), Dword(5));
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{3, 0, 0, 0}));
  // Another shortage while the run ends: no second message, no second save.
  PlatTestFailAllocation(0);
  EXPECT_EQ(AllocOrAbort(100), nullptr);
  EXPECT_EQ(PlatTestMessageBoxes().size(), 1u);
  EXPECT_EQ(PlatTestQuitRequests(), 1);
  EXPECT_EQ(StoredBytes("Bookmarks"), (std::vector<uint8_t>{3, 0, 0, 0}));
}

TEST_F(Settings, ReadsThatRunOutOfMemoryGiveUpWithoutTheBlock) {
  StoreBookValues("\"FontSize\"=\"18\"\n\"FontName\"=\"David\"\n");
  PlatTestFailAllocation(0);
  EXPECT_EQ(ReadSettingDword(u"FontSize", 7), 7u);
  EXPECT_EQ(PlatTestQuitRequests(), 1);
  PlatTestFailAllocation(0);
  EXPECT_EQ(ReadSettingString(u"FontName"), nullptr);
  EXPECT_EQ(PlatTestMessageBoxes().size(), 1u);
  // Before LoadSettings (a second copy reading the shared key) nothing is saved.
  EXPECT_EQ(Stored("Flags"), nullptr);
  EXPECT_EQ(Stored("Bookmarks"), nullptr);
}

TEST_F(Settings, MemoryStopWhileLoadingOverwritesNothingStored) {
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

TEST_F(Settings, WritesThatFailAreIgnored) {
  LoadSettings();
  PlatTestFailNextStoreWrite(PlatTestStoreDiskFull);
  EXPECT_FALSE(WriteSettingDword(u"Lesson", 3));
  EXPECT_EQ(Stored("Lesson"), nullptr);
  EXPECT_TRUE(WriteSettingDword(u"Lesson", 4));
  EXPECT_EQ(StoredBytes("Lesson"), Dword(4));
}

}  // namespace
