#include "settings/stored_settings.h"

#include <cstring>

#include "platform/heap.h"
#include "platform/registry.h"
#include "settings/registry_settings.h"
#include "settings/stored_bookmarks.h"

namespace {

// Only the six codes of the Bottom menu are shares; any other (a units digit of
// 0, a lower pane taller than both) is taken as one half.
bool IsBottomSection(uint32_t code) {
  switch (int32_t(code)) {
    case BottomNone:
    case BottomHalf:
    case BottomThird:
    case BottomQuarter:
    case BottomTwoThirds:
    case BottomThreeQuarters:
      return true;
    default:
      return false;
  }
}

// A side of the window the command line would accept; any other stored value was
// not written by the reader and is not trusted to give a usable window.
bool IsWindowSide(uint32_t side) { return side >= 16 && side <= 8192; }

bool IsOnOff(uint32_t value) { return value <= 1; }

// A margin wider than this would leave a narrow window no room for a letter.
constexpr uint32_t WidestTextMargin = 64;
bool IsTextMargin(uint32_t margin) { return margin <= WidestTextMargin; }

}  // namespace

// The offset and size of a member of StoredValues, which may be a member of one
// of its records ("readingFont.Size").
#define MEMBER(member) \
  uint32_t(offsetof(StoredValues, member)), uint32_t(sizeof(static_cast<StoredValues*>(nullptr)->member))

// One row per stored value, in the order they are written. A Number is read and
// written through its member's width (2 or 4 bytes).
// clang-format off
const StoredSetting StoredSettings[] = {
  // name                         kind                     member                              written
  {u"Program Path",               SettingKind::ModulePath, 0, 0,                               WrittenWhen::AtStart},
  {u"SearchString",               SettingKind::ByteString, MEMBER(searchString),               WrittenWhen::UnlessZero},
  {u"FontName",                   SettingKind::Text,       MEMBER(readingFont.FaceName),       WrittenWhen::UnlessZero},
  {u"FontSize",                   SettingKind::Number,     MEMBER(readingFont.Size),           WrittenWhen::UnlessZero},
  {u"FontAsciiBase",              SettingKind::Number,     MEMBER(readingFont.CodeBase),       WrittenWhen::UnlessZero},
  {u"LastPosition",               SettingKind::Number,     MEMBER(lastPosition),               WrittenWhen::WithUpperPane},
  {u"Flags",                      SettingKind::Number,     MEMBER(flags),                      WrittenWhen::Always},
  {u"Lesson",                     SettingKind::Number,     MEMBER(lesson),                     WrittenWhen::UnlessZero},
  {u"BottomSection",              SettingKind::Number,     MEMBER(bottomSection),              WrittenWhen::Always, IsBottomSection},
  {u"BottomSectionLastPosition",  SettingKind::Number,     MEMBER(bottomSectionLastPosition),  WrittenWhen::WithLowerPane},
  {u"LatinTypesHebrew",           SettingKind::Number,     MEMBER(latinTypesHebrew),           WrittenWhen::Always},
  {u"ShowPoints",                 SettingKind::Number,     MEMBER(showPoints),                 WrittenWhen::Always, IsOnOff},
  {u"NightColours",               SettingKind::Number,     MEMBER(nightColours),               WrittenWhen::Always, IsOnOff},
  {u"TextMargin",                 SettingKind::Number,     MEMBER(textMargin),                 WrittenWhen::UnlessDefault, IsTextMargin},
  {u"FollowText",                 SettingKind::Number,     MEMBER(followText),                 WrittenWhen::UnlessDefault, IsOnOff},
  {u"CopyWithoutPoints",          SettingKind::Number,     MEMBER(copyWithoutPoints),          WrittenWhen::UnlessDefault, IsOnOff},
  {u"QuoteFormat",                SettingKind::Text,       MEMBER(quoteFormat),                WrittenWhen::UnlessDefault},
  {u"FinalLettersMatch",          SettingKind::Number,     MEMBER(finalLettersMatch),          WrittenWhen::OnceChanged, IsOnOff},
  {u"FullOrDefectiveSpelling",    SettingKind::Number,     MEMBER(fullOrDefectiveSpelling),    WrittenWhen::OnceChanged, IsOnOff},
  {u"Bookmarks",                  SettingKind::Bookmarks,  MEMBER(bookmarks),                  WrittenWhen::Always},
  {u"WindowWidth",                SettingKind::Number,     MEMBER(windowSize.width),           WrittenWhen::UnlessZero, IsWindowSide},
  {u"WindowHeight",               SettingKind::Number,     MEMBER(windowSize.height),          WrittenWhen::UnlessZero, IsWindowSide},
};
// clang-format on
#undef MEMBER
const size_t StoredSettingCount = sizeof StoredSettings / sizeof StoredSettings[0];

namespace {

// What a row reads when nothing (or nothing valid) is stored.
const StoredValues Defaults{};

const uint8_t* At(const StoredValues& values, const StoredSetting& row) {
  return reinterpret_cast<const uint8_t*>(&values) + row.offset;
}
uint8_t* At(StoredValues& values, const StoredSetting& row) {
  return reinterpret_cast<uint8_t*>(&values) + row.offset;
}

uint32_t NumberIn(const StoredValues& values, const StoredSetting& row) {
  if (row.size == sizeof(uint16_t)) {
    uint16_t value;
    std::memcpy(&value, At(values, row), sizeof value);
    return value;
  }
  uint32_t value;
  std::memcpy(&value, At(values, row), sizeof value);
  return value;
}

// Keeps the low bytes that fit the member, as a cast to its type would.
void SetNumber(StoredValues& values, const StoredSetting& row, uint32_t value) {
  if (row.size == sizeof(uint16_t)) {
    uint16_t narrow = uint16_t(value);
    std::memcpy(At(values, row), &narrow, sizeof narrow);
  } else {
    std::memcpy(At(values, row), &value, sizeof value);
  }
}

void ReadNumber(StoredValues& values, const StoredSetting& row) {
  uint32_t fallback = NumberIn(Defaults, row);
  uint32_t value = ReadSettingDword(row.name, fallback);
  SetNumber(values, row, !row.valid || row.valid(value) ? value : fallback);
}

void ReadText(StoredValues& values, const StoredSetting& row) {
  char16_t* stored = ReadSettingString(row.name);
  if (!stored) return;
  if (stored[0] != 0) {
    auto* text = reinterpret_cast<char16_t*>(At(values, row));
    size_t room = row.size / sizeof(char16_t) - 1;
    size_t units = 0;
    while (units < room && stored[units] != 0) ++units;
    std::memcpy(text, stored, units * sizeof(char16_t));
    text[units] = 0;
  }
  PlatFree(stored);
}

BookmarkList& BookmarksIn(StoredValues& values, const StoredSetting& row) {
  return *reinterpret_cast<BookmarkList*>(At(values, row));
}
const BookmarkList& BookmarksIn(const StoredValues& values, const StoredSetting& row) {
  return *reinterpret_cast<const BookmarkList*>(At(values, row));
}

void Read(StoredValues& values, const StoredSetting& row) {
  switch (row.kind) {
    case SettingKind::Number: ReadNumber(values, row); break;
    case SettingKind::Text: ReadText(values, row); break;
    case SettingKind::ByteString: ReadSettingByteString(row.name, At(values, row), row.size); break;
    case SettingKind::Bookmarks: {
      BookmarkList& bookmarks = BookmarksIn(values, row);
      FreeBookmarks(bookmarks);
      bookmarks = ReadStoredBookmarks();
      break;
    }
    case SettingKind::ModulePath: break;
  }
}

bool IsEmpty(const StoredValues& values, const StoredSetting& row) {
  switch (row.kind) {
    case SettingKind::Number: return NumberIn(values, row) == 0;
    case SettingKind::Text: return reinterpret_cast<const char16_t*>(At(values, row))[0] == 0;
    case SettingKind::ByteString: return At(values, row)[0] == 0;
    default: return false;
  }
}

bool Has(OpenPanes panes, OpenPanes pane) { return (uint8_t(panes) & uint8_t(pane)) != 0; }

// Whether the store holds a number under the row's name: only a stored value
// reads the same whatever the fallback.
bool IsStored(const StoredSetting& row) { return ReadSettingDword(row.name, 1) == ReadSettingDword(row.name, 2); }

bool ShouldWrite(const StoredValues& values, const StoredSetting& row, OpenPanes panes) {
  switch (row.when) {
    case WrittenWhen::AtStart: return false;
    case WrittenWhen::Always: return true;
    case WrittenWhen::UnlessZero: return !IsEmpty(values, row);
    case WrittenWhen::UnlessDefault:
      return std::memcmp(At(values, row), At(Defaults, row), row.size) != 0;
    case WrittenWhen::OnceChanged: return NumberIn(values, row) != NumberIn(Defaults, row) || IsStored(row);
    case WrittenWhen::WithUpperPane: return Has(panes, OpenPanes::Upper);
    case WrittenWhen::WithLowerPane: return Has(panes, OpenPanes::Lower);
  }
  return false;
}

void Write(const StoredValues& values, const StoredSetting& row) {
  switch (row.kind) {
    case SettingKind::Number: WriteSettingDword(row.name, NumberIn(values, row)); break;
    case SettingKind::Text:
      WriteSettingString(row.name, reinterpret_cast<const char16_t*>(At(values, row)));
      break;
    case SettingKind::ByteString: WriteSettingByteString(row.name, At(values, row)); break;
    case SettingKind::Bookmarks: WriteStoredBookmarks(BookmarksIn(values, row)); break;
    case SettingKind::ModulePath: break;  // written at start only
  }
}

void WriteModulePath(const StoredSetting& row, PlatModule module) {
  char16_t path[ModulePathUnits + 1];
  if (PlatModuleFileName(module, path, ModulePathUnits + 1) > 0) WriteSettingString(row.name, path);
}

}  // namespace

void LoadStoredSettings(StoredValues& values, PlatModule module) {
  for (size_t i = 0; i < StoredSettingCount; ++i)
    if (StoredSettings[i].kind == SettingKind::ModulePath) WriteModulePath(StoredSettings[i], module);
  for (size_t i = 0; i < StoredSettingCount; ++i)
    if (StoredSettings[i].when != WrittenWhen::AtStart) Read(values, StoredSettings[i]);
}

bool SaveStoredSettings(const StoredValues& values, OpenPanes panes) {
  // One batch: a run stopped at any instant leaves all the old values or all the
  // new ones, never some of each.
  PlatRegBeginBatch();
  for (size_t i = 0; i < StoredSettingCount; ++i)
    if (ShouldWrite(values, StoredSettings[i], panes)) Write(values, StoredSettings[i]);
  return PlatRegEndBatch() == PlatRegOk;
}
