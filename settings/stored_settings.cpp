#include "settings/stored_settings.h"

#include <cstring>

#include "platform/heap.h"
#include "platform/registry.h"
#include "settings/registry_settings.h"
#include "settings/stored_bookmarks.h"
#include "state/app_state.h"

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

// One row per stored value, in the order they are written. A Number is read and
// written through its field's width (2 or 4 bytes).
// clang-format off
const StoredSetting StoredSettings[] = {
  // name                         kind                     field                                fallback              written
  {u"Program Path",               SettingKind::ModulePath, {},                                  0,                    WrittenWhen::AtStart},
  {u"SearchString",               SettingKind::ByteString, AppState.SearchString,               0,                    WrittenWhen::UnlessZero},
  {u"FontName",                   SettingKind::Text,       AppState.ReadingFont.FaceName,       0,                    WrittenWhen::UnlessZero},
  {u"FontSize",                   SettingKind::Number,     AppState.ReadingFont.Size,           0,                    WrittenWhen::UnlessZero},
  {u"FontAsciiBase",              SettingKind::Number,     AppState.ReadingFont.CodeBase,       1488,                 WrittenWhen::UnlessZero},
  {u"LastPosition",               SettingKind::Number,     AppState.LastPosition,               0,                    WrittenWhen::WithUpperPane},
  {u"Flags",                      SettingKind::Number,     AppState.Flags,                      DefaultFlags,         WrittenWhen::Always},
  {u"Lesson",                     SettingKind::Number,     AppState.Lesson,                     0,                    WrittenWhen::UnlessZero},
  {u"BottomSection",              SettingKind::Number,     PaneState.BottomSection,             DefaultBottomSection, WrittenWhen::Always, IsBottomSection},
  {u"BottomSectionLastPosition",  SettingKind::Number,     PaneState.BottomSectionLastPosition, 0,                    WrittenWhen::WithLowerPane},
  {u"LatinTypesHebrew",           SettingKind::Number,     LatinTypesHebrew,                    1,                    WrittenWhen::Always},
  {u"ShowPoints",                 SettingKind::Number,     ShowPoints,                          1,                    WrittenWhen::Always, IsOnOff},
  {u"NightColours",               SettingKind::Number,     NightColours,                        0,                    WrittenWhen::Always, IsOnOff},
  {u"TextMargin",                 SettingKind::Number,     TextMargin,                          uint32_t(TextMarginFromPlatform), WrittenWhen::UnlessFallback, IsTextMargin},
  {u"Bookmarks",                  SettingKind::Bookmarks,  AppState.BookmarkList,               0,                    WrittenWhen::Always},
  {u"WindowWidth",                SettingKind::Number,     PaneState.StoredWindowSize.width,    0,                    WrittenWhen::UnlessZero, IsWindowSide},
  {u"WindowHeight",               SettingKind::Number,     PaneState.StoredWindowSize.height,   0,                    WrittenWhen::UnlessZero, IsWindowSide},
};
// clang-format on
const size_t StoredSettingCount = sizeof StoredSettings / sizeof StoredSettings[0];

namespace {

uint32_t NumberIn(const StoredSetting& row) {
  if (row.field.size == sizeof(uint16_t)) {
    uint16_t value;
    std::memcpy(&value, row.field.at, sizeof value);
    return value;
  }
  uint32_t value;
  std::memcpy(&value, row.field.at, sizeof value);
  return value;
}

// Keeps the low bytes that fit the field, as a cast to its type would.
void SetNumber(const StoredSetting& row, uint32_t value) {
  if (row.field.size == sizeof(uint16_t)) {
    uint16_t narrow = uint16_t(value);
    std::memcpy(row.field.at, &narrow, sizeof narrow);
  } else {
    std::memcpy(row.field.at, &value, sizeof value);
  }
}

void ReadText(const StoredSetting& row) {
  char16_t* stored = ReadSettingString(row.name);
  if (!stored) return;
  if (stored[0] != 0) {
    auto* field = static_cast<char16_t*>(row.field.at);
    size_t room = row.field.size / sizeof(char16_t) - 1;
    size_t units = 0;
    while (units < room && stored[units] != 0) ++units;
    std::memcpy(field, stored, units * sizeof(char16_t));
    field[units] = 0;
  }
  PlatFree(stored);
}

void Read(const StoredSetting& row) {
  switch (row.kind) {
    case SettingKind::Number: {
      uint32_t value = ReadSettingDword(row.name, row.fallback);
      SetNumber(row, !row.valid || row.valid(value) ? value : row.fallback);
      break;
    }
    case SettingKind::Text: ReadText(row); break;
    case SettingKind::ByteString:
      ReadSettingByteString(row.name, static_cast<uint8_t*>(row.field.at), row.field.size);
      break;
    case SettingKind::Bookmarks:
      FreeBookmarks();
      LoadBookmarks();
      break;
    case SettingKind::ModulePath: break;
  }
}

bool IsEmpty(const StoredSetting& row) {
  switch (row.kind) {
    case SettingKind::Number: return NumberIn(row) == 0;
    case SettingKind::Text: return static_cast<const char16_t*>(row.field.at)[0] == 0;
    case SettingKind::ByteString: return static_cast<const uint8_t*>(row.field.at)[0] == 0;
    default: return false;
  }
}

bool ShouldWrite(const StoredSetting& row) {
  switch (row.when) {
    case WrittenWhen::AtStart: return false;
    case WrittenWhen::Always: return true;
    case WrittenWhen::UnlessZero: return !IsEmpty(row);
    case WrittenWhen::UnlessFallback: return NumberIn(row) != row.fallback;
    case WrittenWhen::WithUpperPane: return AppState.UpperView != nullptr;
    case WrittenWhen::WithLowerPane: return PaneState.LowerView != nullptr;
  }
  return false;
}

void Write(const StoredSetting& row) {
  switch (row.kind) {
    case SettingKind::Number: WriteSettingDword(row.name, NumberIn(row)); break;
    case SettingKind::Text: WriteSettingString(row.name, static_cast<const char16_t*>(row.field.at)); break;
    case SettingKind::ByteString:
      WriteSettingByteString(row.name, static_cast<const uint8_t*>(row.field.at));
      break;
    case SettingKind::Bookmarks: SaveBookmarks(); break;
    case SettingKind::ModulePath: {
      char16_t path[ModulePathUnits + 1];
      if (PlatModuleFileName(AppState.Instance, path, ModulePathUnits + 1) > 0)
        WriteSettingString(row.name, path);
      break;
    }
  }
}

}  // namespace

void LoadStoredSettings() {
  for (size_t i = 0; i < StoredSettingCount; ++i)
    if (StoredSettings[i].when == WrittenWhen::AtStart) Write(StoredSettings[i]);
  for (size_t i = 0; i < StoredSettingCount; ++i)
    if (StoredSettings[i].when != WrittenWhen::AtStart) Read(StoredSettings[i]);
}

bool SaveStoredSettings() {
  // One batch: a run stopped at any instant leaves all the old values or all the
  // new ones, never some of each.
  PlatRegBeginBatch();
  for (size_t i = 0; i < StoredSettingCount; ++i)
    if (ShouldWrite(StoredSettings[i])) Write(StoredSettings[i]);
  return PlatRegEndBatch() == PlatRegOk;
}
