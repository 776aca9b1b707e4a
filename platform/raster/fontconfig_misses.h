#pragma once
// Font files in fontconfig's font folders that fontconfig does not list. A
// program that fontconfig started short of memory can write a folder's cache
// without the fonts it could not open; fontconfig trusts that cache until the
// folder changes, and the fonts seem gone. `fc-cache -f` makes the caches again.
//
//   FontFilesMissed missed = FontFilesFontconfigMisses(nullptr);   // the current configuration
//   if (missed.count > 0) ... missed.example, "run fc-cache -f"

#include <fontconfig/fontconfig.h>

#include <cstddef>
#include <string>

struct FontFilesMissed {
  size_t count = 0;
  std::string example;  // the path of one of them
};

// Font files (by their names' endings) directly in the configuration's font
// folders, and in the folders below them that it knows, that none of its fonts
// comes from.
[[nodiscard]] FontFilesMissed FontFilesFontconfigMisses(FcConfig* config);
