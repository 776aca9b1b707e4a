#pragma once
// How each member of StoredValues (settings/stored_values.h) is kept under the
// per-book key, described once as a row: its name, how it is stored, the member
// it fills (by offset) and when it is written. The member's default is the
// value when nothing is stored. Loading and saving both walk the table, through
// the typed accessors of settings/registry_settings.h.
//
//   StoredValues stored;
//   LoadStoredSettings(stored, module);   // "Program Path" written, the rest read
//   ... the run ...
//   SaveStoredSettings(stored, OpenPanes::Both);   // at the end, in one batch
//
// A new setting is a member of StoredValues and one row in stored_settings.cpp.

#include <cstddef>
#include <cstdint>

#include "platform/registry.h"
#include "settings/stored_values.h"

enum class SettingKind : uint8_t {
  Number,      // a 32-bit number, kept in a member of 2 or 4 bytes
  Text,        // UTF-16 text in a char16_t array; an empty stored text is not taken
  ByteString,  // zero-terminated bytes in a byte array (ReadSettingByteString rules)
  Bookmarks,   // the bookmark list, settings/stored_bookmarks.h
  ModulePath,  // the program's own path; no member, only written
};

enum class WrittenWhen : uint8_t {
  AtStart,        // by LoadStoredSettings, never read
  Always,         // at every save
  UnlessZero,     // a zero number or an empty text leaves what is stored
  UnlessDefault,  // a number that still holds its default leaves what is stored
  OnceChanged,    // once it differs from its default, and then always (so that a
                  // value set back to its default is stored too)
  WithUpperPane,  // only while the upper pane exists (its position)
  WithLowerPane,  // only while the lower pane exists (its position)
};

// The panes that exist when the values are saved; a pane's position is written
// only while it exists.
enum class OpenPanes : uint8_t { None = 0, Upper = 1, Lower = 2, Both = 3 };

struct StoredSetting {
  const char16_t* name;
  SettingKind kind;
  uint32_t offset;  // of the member in StoredValues; 0 with size 0 for ModulePath
  uint32_t size;    // of the member, in bytes
  WrittenWhen when;
  // A Number that this refuses is read as the default; none: every number is taken.
  bool (*valid)(uint32_t value) = nullptr;
};

// The table, in the order the values are written.
extern const StoredSetting StoredSettings[];
extern const size_t StoredSettingCount;

// Writes the AtStart rows (the path of `module`), then reads every other row
// into `values`. The bookmark list `values` held is freed and replaced.
void LoadStoredSettings(StoredValues& values, PlatModule module);
// Writes each row that its rule lets through, all in one batch: they reach the
// file together or not at all. False when they could not be written
// (PlatRegLastFailure says why).
[[nodiscard]] bool SaveStoredSettings(const StoredValues& values, OpenPanes panes);
