// The table of stored settings through the real store: every row written by a
// save comes back by a load, and every row's value can differ from its default
// (so a row added without a value here fails by name).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "settings/stored_bookmarks.h"
#include "settings/stored_settings.h"
#include "state/app_state.h"
#include "text/reading.h"
#include "view/text_view.h"

namespace {

std::string Name(const StoredSetting& row) {
  std::string name;
  for (const char16_t* c = row.name; *c; ++c) name += char(*c);
  return name;
}

// What a row holds now: its field's bytes, or the bookmark numbers.
std::vector<uint8_t> Held(const StoredSetting& row) {
  if (row.kind == SettingKind::Bookmarks) {
    if (!AppState.BookmarkList) return {};
    auto* first = reinterpret_cast<const uint8_t*>(AppState.BookmarkList);
    return {first, first + (AppState.BookmarkCount + 1) * sizeof(uint16_t)};
  }
  auto* first = static_cast<const uint8_t*>(row.field.at);
  return {first, first + row.field.size};
}

std::vector<std::vector<uint8_t>> HeldByEveryRow() {
  std::vector<std::vector<uint8_t>> held;
  for (size_t i = 0; i < StoredSettingCount; ++i) held.push_back(Held(StoredSettings[i]));
  return held;
}

TEST(StoredSettings, EveryRowComesBackFromTheStore) {
  LoadStoredSettings();
  std::vector<std::vector<uint8_t>> defaults = HeldByEveryRow();
  FreeBookmarks();

  std::memcpy(AppState.SearchString, "\xe0\xe1 x", 5);
  std::u16string face = u"David CLM";
  face.copy(AppState.ReadingFont.FaceName, face.size());
  AppState.ReadingFont.Size = 19;
  AppState.ReadingFont.CodeBase = 224;
  AppState.LastPosition = 300;
  AppState.Flags = 0x12345678;
  AppState.Lesson = 6;
  PaneState.BottomSection = BottomThreeQuarters;
  PaneState.BottomSectionLastPosition = 7;
  PaneState.StoredWindowSize = {480, 640};
  LatinTypesHebrew = 0;
  ShowPoints = 0;
  NightColours = 1;
  TextMargin = 9;
  AppState.BookmarkList = static_cast<uint16_t*>(PlatAlloc(3 * sizeof(uint16_t)));
  ASSERT_NE(AppState.BookmarkList, nullptr);
  AppState.BookmarkList[0] = 2, AppState.BookmarkList[1] = 10, AppState.BookmarkList[2] = 0;
  AppState.BookmarkCount = 2;
  // The pane positions are written only while the panes exist.
  PlatSurface surface = PlatCreateMemorySurface(nullptr, 240, 300);
  PlatRect rect{0, 0, 240, 150};
  AppState.UpperView = CreateTextView(surface, &rect, AppState.ReadingFont, UnicodeReading, 100);
  PaneState.LowerView = CreateTextView(surface, &rect, AppState.ReadingFont, UnicodeReading, 100);
  ASSERT_TRUE(AppState.UpperView && PaneState.LowerView);
  std::vector<std::vector<uint8_t>> saved = HeldByEveryRow();
  SaveStoredSettings();
  DestroyTextView(AppState.UpperView, true);
  DestroyTextView(PaneState.LowerView, true);
  PlatDeleteSurface(surface);
  FreeBookmarks();

  ResetAppState();
  LoadStoredSettings();
  for (size_t i = 0; i < StoredSettingCount; ++i) {
    const StoredSetting& row = StoredSettings[i];
    if (row.when == WrittenWhen::AtStart) continue;
    SCOPED_TRACE(Name(row));
    EXPECT_NE(saved[i], defaults[i]) << "the test gives this row no value of its own";
    EXPECT_EQ(Held(row), saved[i]);
  }
  FreeBookmarks();
}

}  // namespace
