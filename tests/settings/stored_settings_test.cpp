// The table of stored settings through the real store: every row written by a
// save comes back by a load, every row's value can differ from its default (so a
// row added without a value here fails by name), and a file an earlier version
// of the reader wrote is read into the same values and written back unchanged.

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "settings/stored_bookmarks.h"
#include "settings/registry_settings.h"
#include "settings/stored_settings.h"
#include "settings/stored_values.h"
#include "tests/support/registry_file.h"

namespace {

const std::string kEarlierFile = READER_SOURCE_DIR "/tests/data/settings/written_by_an_earlier_run.reg";

std::string Name(const StoredSetting& row) {
  std::string name;
  for (const char16_t* c = row.name; *c; ++c) name += char(*c);
  return name;
}

// What a row holds in `values`: its member's bytes, or the bookmark numbers.
std::vector<uint8_t> Held(const StoredValues& values, const StoredSetting& row) {
  if (row.kind == SettingKind::Bookmarks) {
    const BookmarkList& list = values.bookmarks;
    if (!list.numbers) return {};
    auto* first = reinterpret_cast<const uint8_t*>(list.numbers);
    return {first, first + (list.count + 1) * sizeof(uint16_t)};
  }
  auto* first = reinterpret_cast<const uint8_t*>(&values) + row.offset;
  return {first, first + row.size};
}

// A value for every member that is none of the defaults.
StoredValues EveryValueChanged(uint16_t* bookmarks) {
  StoredValues values;
  std::memcpy(values.searchString, "\xe0\xe1 x", 5);
  std::u16string(u"David CLM").copy(values.readingFont.FaceName, 31);
  values.readingFont.Size = 19;
  values.readingFont.CodeBase = 224;
  values.lastPosition = 300;
  values.flags = 0x12345678;
  values.lesson = 6;
  values.bottomSection = BottomThreeQuarters;
  values.bottomSectionLastPosition = 7;
  values.latinTypesHebrew = 0;
  values.showPoints = 0;
  values.nightColours = 1;
  values.textMargin = 9;
  values.followText = 0;
  values.copyWithoutPoints = 1;
  std::u16string(u"%c (%b %p)").copy(values.quoteFormat, 47);
  values.finalLettersMatch = 1;
  values.fullOrDefectiveSpelling = 1;
  values.bookmarks = {bookmarks, 2};
  values.windowSize = {480, 640};
  return values;
}

TEST(StoredSettings, EveryRowComesBackFromTheStore) {
  const StoredValues defaults;
  uint16_t bookmarks[] = {2, 10, 0};
  const StoredValues saved = EveryValueChanged(bookmarks);
  ASSERT_TRUE(SaveStoredSettings(saved, OpenPanes::Both));

  StoredValues loaded;
  LoadStoredSettings(loaded, nullptr);
  for (size_t i = 0; i < StoredSettingCount; ++i) {
    const StoredSetting& row = StoredSettings[i];
    if (row.when == WrittenWhen::AtStart) continue;
    SCOPED_TRACE(Name(row));
    EXPECT_NE(Held(saved, row), Held(defaults, row)) << "the test gives this row no value of its own";
    EXPECT_EQ(Held(loaded, row), Held(saved, row));
  }
  FreeBookmarks(loaded.bookmarks);
}

// A value written once changed: files of earlier runs stay as they were until
// a person sets it, and setting it back to its default is stored too.
TEST(StoredSettings, AnOptionIsWrittenOnceChangedAndThenAlways) {
  StoredValues values;
  ASSERT_TRUE(SaveStoredSettings(values, OpenPanes::Both));
  EXPECT_EQ(ReadSettingDword(u"FinalLettersMatch", 7), 7u) << "written before it was ever set";
  values.finalLettersMatch = 1;
  ASSERT_TRUE(SaveStoredSettings(values, OpenPanes::Both));
  EXPECT_EQ(ReadSettingDword(u"FinalLettersMatch", 7), 1u);
  values.finalLettersMatch = 0;
  ASSERT_TRUE(SaveStoredSettings(values, OpenPanes::Both));
  EXPECT_EQ(ReadSettingDword(u"FinalLettersMatch", 7), 0u) << "set back, the 1 was left stored";
}

TEST(StoredSettings, RowsNameDistinctMembersWithinTheValues) {
  // Two rows on one member, or a member outside the record, would make a save
  // write one value under two names.
  std::vector<bool> taken(sizeof(StoredValues), false);
  for (size_t i = 0; i < StoredSettingCount; ++i) {
    const StoredSetting& row = StoredSettings[i];
    SCOPED_TRACE(Name(row));
    ASSERT_LE(row.offset + row.size, sizeof(StoredValues));
    for (uint32_t at = row.offset; at < row.offset + row.size; ++at) {
      EXPECT_FALSE(taken[at]) << "byte " << at << " belongs to an earlier row";
      taken[at] = true;
    }
  }
}

TEST(StoredSettings, AFileAnEarlierRunWroteIsReadIntoTheSameValuesAndWrittenBackUnchanged) {
  const std::string earlier = ReadTextFile(kEarlierFile);
  ASSERT_FALSE(earlier.empty()) << kEarlierFile;
  WriteRegistryFile(earlier);

  StoredValues loaded;
  LoadStoredSettings(loaded, nullptr);
  // What that run was left at: a face and size chosen, lesson 3 bookmarked and
  // paged down, the lower pane at a third, reversed, night colours, points off,
  // margins on, a search made, a window of 480 x 640.
  uint16_t bookmarks[] = {3, 0};
  StoredValues expected;
  std::memcpy(expected.searchString, "qz", 3);
  std::u16string(u"Caladings CLM").copy(expected.readingFont.FaceName, 31);
  expected.readingFont.Size = 16;
  expected.readingFont.CodeBase = 1488;
  expected.lastPosition = 44;
  expected.flags = 0xD1140840;
  expected.lesson = 3;
  expected.bottomSection = BottomThird;
  expected.bottomSectionLastPosition = 0;
  expected.latinTypesHebrew = 1;
  expected.showPoints = 0;
  expected.nightColours = 1;
  expected.textMargin = 6;
  expected.bookmarks = {bookmarks, 1};
  expected.windowSize = {480, 640};
  for (size_t i = 0; i < StoredSettingCount; ++i) {
    SCOPED_TRACE(Name(StoredSettings[i]));
    EXPECT_EQ(Held(loaded, StoredSettings[i]), Held(expected, StoredSettings[i]));
  }

  ASSERT_TRUE(SaveStoredSettings(loaded, OpenPanes::Both));
  FreeBookmarks(loaded.bookmarks);
  // The module path differs from one build folder to the next.
  EXPECT_EQ(std::regex_replace(RegistryFileText(), std::regex("\"Program Path\"=\"[^\"\n]*\""),
                               "\"Program Path\"=\"<this program>\""),
            earlier);
}

}  // namespace
