#pragma once
// The maker's options for every book, read once at start from the shared key
// (SharedKey, settings/registry_settings.h) and never written: one record whose
// members hold the defaults, and one row per value naming its member.
//
//   SharedOptions shared = ReadSharedOptions();
//   if (shared.fullScreen) ...
//
// A new shared option is a member here and a row in shared_options.cpp.

#include <cstddef>
#include <cstdint>

struct SharedOptions {
  int32_t ignoreActivate = 0;          // an activation asks nothing of the platform's shell
  int32_t fullScreen = 0;              // the window covers the screen, task bar hidden
  int32_t allowSipInHebrewSearch = 1;  // the search dialog shows the input panel's button
  int32_t menuBarOnBottom = 0;         // a menu bar in place of the command bar
  int32_t surroundingGutter = 0;       // pixels kept around the panes, 0..255
};

struct SharedOption {
  const char16_t* name;
  uint32_t offset;  // of the member in SharedOptions, a 32-bit number
  // A number that this refuses is read as the default; none: every number is taken.
  bool (*valid)(uint32_t value) = nullptr;
};

extern const SharedOption SharedOptionRows[];
extern const size_t SharedOptionCount;

// Each row as stored (ReadKeyDword's rules), or its default.
[[nodiscard]] SharedOptions ReadSharedOptions();
