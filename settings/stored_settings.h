#pragma once
// Every value the reader keeps under its per-book key, described once as a row:
// its name, how it is stored, where it lives in the state, its default and when
// it is written. Loading and saving both walk the table, through the typed
// accessors of settings/registry_settings.h.
//
//   LoadStoredSettings();   // at start: "Program Path" written, the rest read
//   ... the run ...
//   SaveStoredSettings();   // at the end, only when the load has finished
//
// A new setting is a field in state/app_state.h and one row in stored_settings.cpp.

#include <cstddef>
#include <cstdint>

enum class SettingKind : uint8_t {
  Number,      // a 32-bit number, kept in a field of 2 or 4 bytes
  Text,        // UTF-16 text in a char16_t array; an empty stored text is not taken
  ByteString,  // zero-terminated bytes in a byte array (ReadSettingByteString rules)
  Bookmarks,   // the bookmark list, settings/stored_bookmarks.h
  ModulePath,  // the program's own path; not in the state, only written
};

enum class WrittenWhen : uint8_t {
  AtStart,        // by LoadStoredSettings, never read
  Always,         // at every save
  UnlessZero,     // a zero number or an empty text leaves what is stored
  UnlessFallback, // a number that still holds its fallback leaves what is stored
  WithUpperPane,  // only while the upper pane exists (its position)
  WithLowerPane,  // only while the lower pane exists (its position)
};

// Where a setting lives in AppState or PaneState, and the field's size.
struct StoredField {
  void* at = nullptr;
  uint32_t size = 0;

  constexpr StoredField() = default;
  template <typename Field>
  constexpr StoredField(Field& field) : at(&field), size(uint32_t(sizeof field)) {}
};

struct StoredSetting {
  const char16_t* name;
  SettingKind kind;
  StoredField field;  // none for ModulePath
  uint32_t fallback;  // a Number's value when nothing is stored
  WrittenWhen when;
  // A Number that this refuses is read as the fallback; none: every number is taken.
  bool (*valid)(uint32_t value) = nullptr;
};

// The table, in the order the values are written.
extern const StoredSetting StoredSettings[];
extern const size_t StoredSettingCount;

// Writes the AtStart rows, then reads every other row into the state.
void LoadStoredSettings();
// Writes each row that its rule lets through, all in one batch: they reach the
// file together or not at all. False when they could not be written
// (PlatRegLastFailure says why). The panes' positions must have been copied into
// their fields (AppState.LastPosition, PaneState.BottomSectionLastPosition).
bool SaveStoredSettings();
