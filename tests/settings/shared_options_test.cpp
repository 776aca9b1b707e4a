// The maker's shared options through the real store: each row fills its own
// member, a missing value keeps the member's default, and a gutter the layout
// cannot take is refused.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "settings/registry_settings.h"
#include "settings/shared_options.h"

namespace {

void StoreShared(const char16_t* name, uint32_t value) {
  PlatRegKey key;
  ASSERT_EQ(PlatRegCreateKey(SharedKey, &key), PlatRegOk);
  PlatRegSetValue(key, name, PlatRegDword, &value, sizeof value);
  PlatRegCloseKey(key);
}

int32_t MemberOf(const SharedOptions& options, const SharedOption& row) {
  int32_t value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&options) + row.offset, sizeof value);
  return value;
}

std::string Name(const SharedOption& row) {
  std::string name;
  for (const char16_t* c = row.name; *c; ++c) name += char(*c);
  return name;
}

TEST(SharedOptions, NothingStoredGivesTheDefaults) {
  SharedOptions read = ReadSharedOptions();
  EXPECT_EQ(read.ignoreActivate, 0);
  EXPECT_EQ(read.fullScreen, 0);
  EXPECT_EQ(read.allowSipInHebrewSearch, 1);
  EXPECT_EQ(read.menuBarOnBottom, 0);
  EXPECT_EQ(read.surroundingGutter, 0);
}

TEST(SharedOptions, EveryRowFillsItsOwnMember) {
  // A distinct number under each name: a row on the wrong member shows as a
  // member holding another row's number.
  for (size_t i = 0; i < SharedOptionCount; ++i) StoreShared(SharedOptionRows[i].name, uint32_t(100 + i));
  SharedOptions read = ReadSharedOptions();
  for (size_t i = 0; i < SharedOptionCount; ++i) {
    SCOPED_TRACE(Name(SharedOptionRows[i]));
    EXPECT_EQ(MemberOf(read, SharedOptionRows[i]), int32_t(100 + i));
  }
}

TEST(SharedOptions, AGutterWiderThanTheLayoutTakesIsReadAsNone) {
  struct Case {
    uint32_t stored;
    int32_t read;
  };
  const Case cases[] = {{0, 0}, {4, 4}, {255, 255}, {256, 0}, {0x7FFFFFFF, 0}, {0xFFFFFFFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    StoreShared(u"SurroundingGutter", c.stored);
    EXPECT_EQ(ReadSharedOptions().surroundingGutter, c.read);
  }
}

}  // namespace
